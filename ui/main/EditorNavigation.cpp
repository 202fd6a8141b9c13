// TSynEdit: commands that move the caret or mark text without changing it:
// caret placement, page edges, bookmarks, word markup, matching bracket,
// selection modes.
#include "ui/main/SourceEditor.h"

#include "ui/main/EditorInternals.h"

#include <Qsci/qscilexerpython.h>
#include <algorithm>
#include <cstring>

using namespace EditorInternals;

long TSynEdit::caretPosition() const
{
    // The main selection's caret, which the component keeps in step with
    // every edit (the corners of a column selection it may not).
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    const long caret = SendScintilla(SCI_GETSELECTIONNCARET, static_cast<unsigned long>(main));
    return std::clamp(caret, 0L, SendScintilla(SCI_GETLENGTH));
}

long TSynEdit::anchorPosition() const
{
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    const long anchor = SendScintilla(SCI_GETSELECTIONNANCHOR, static_cast<unsigned long>(main));
    return std::clamp(anchor, 0L, SendScintilla(SCI_GETLENGTH));
}

long TSynEdit::caretVirtualSpace() const
{
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    return SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main));
}

int TSynEdit::caretLine() const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caretPosition())));
}

int TSynEdit::caretColumn() const
{
    return int(SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(caretPosition())) + caretVirtualSpace());
}

void TSynEdit::placeCaret(int line, int column, Extend extend)
{
    const long lineCount = SendScintilla(SCI_GETLINECOUNT);
    line = std::clamp<long>(line, 0, lineCount - 1);
    column = std::max(0, column);
    const long pos = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), static_cast<long>(column));
    const long reached = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const long virtualSpace = pos == lineEnd ? std::max<long>(0, column - reached) : 0;
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    switch (extend) {
    case Extend::Move:
        SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(pos), pos);
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace);
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virtualSpace);
        break;
    case Extend::Stream: {
        const long anchor = anchorPosition();
        const long anchorSpace = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, static_cast<unsigned long>(main));
        SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(pos), anchor);
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace);
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, anchorSpace);
        break;
    }
    case Extend::Column:
        if (!SendScintilla(SCI_SELECTIONISRECTANGLE)) {
            const long anchor = anchorPosition();
            const long anchorSpace = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, static_cast<unsigned long>(main));
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor));
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, static_cast<unsigned long>(anchorSpace));
        }
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(pos));
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, static_cast<unsigned long>(virtualSpace));
        break;
    }
    SendScintilla(SCI_SCROLLCARET);
    SendScintilla(SCI_CHOOSECARETX);
}

void TSynEdit::pageEdge(bool bottom, Extend extend)
{
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long onScreen = std::max(1L, SendScintilla(SCI_LINESONSCREEN));
    const long display = bottom ? first + onScreen - 1 : first;
    const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(display));
    placeCaret(int(line), caretColumn(), extend);
}

void TSynEdit::setMarker(int index)
{
    const int line = caretLine();
    const long mask = SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line));
    if (mask & (1 << index)) {
        SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(index));
        m_bookmarkHandle[index] = -1;
        return;
    }
    if (m_bookmarkHandle[index] >= 0)
        SendScintilla(SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(m_bookmarkHandle[index]));
    m_bookmarkHandle[index] = int(SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(index)));
    m_bookmarkColumn[index] = caretColumn();
}

void TSynEdit::gotoMarker(int index)
{
    const int line = bookmarkLine(index);
    if (line < 0) {
        m_bookmarkHandle[index] = -1;
        return;
    }
    placeCaret(line, m_bookmarkColumn[index], Extend::Move);
}

void TSynEdit::toggleMarkupWord()
{
    const long length = SendScintilla(SCI_GETLENGTH);
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kMarkupIndicator));
    if (m_markupWord) {
        SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, length);
        m_markupWord = false;
        return;
    }
    const long pos = caretPosition();
    const long start = SendScintilla(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(pos), 1L);
    const long end = SendScintilla(SCI_WORDENDPOSITION, static_cast<unsigned long>(pos), 1L);
    if (end <= start)
        return;
    QByteArray word(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, word.data());
    word.truncate(end - start);
    SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(SCFIND_MATCHCASE | SCFIND_WHOLEWORD));
    long from = 0;
    while (from < length) {
        SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
        SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(length));
        const long found = SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(word.size()), word.constData());
        if (found < 0)
            break;
        const long foundEnd = SendScintilla(SCI_GETTARGETEND);
        SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(found), foundEnd - found);
        from = std::max(foundEnd, found + 1);
    }
    m_markupWord = true;
}

void TSynEdit::matchBracket()
{
    // Only brackets of the code count; styling is otherwise done lazily.
    SendScintilla(SCI_COLOURISE, 0UL, -1L);
    const long pos = caretPosition();
    auto isBracket = [this](long at) {
        if (at < 0 || at >= SendScintilla(SCI_GETLENGTH))
            return false;
        const char c = char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(at)));
        return std::strchr("()[]{}", c) && c != 0 &&
               SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(at)) == QsciLexerPython::Operator;
    };
    // The bracket right of the caret first, then the one left of it; the
    // caret keeps the same side of the partner.
    for (const long at : {pos, pos - 1}) {
        if (!isBracket(at))
            continue;
        const long match = SendScintilla(SCI_BRACEMATCH, static_cast<unsigned long>(at), 0L);
        if (match < 0)
            return;
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(at == pos ? match : match + 1));
        SendScintilla(SCI_CHOOSECARETX);
        return;
    }
}

void TSynEdit::setSelectMode(SelectMode mode)
{
    // Back to a plain stream selection where caret moves do not extend.
    SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_STREAM));
    SendScintilla(SCI_CANCEL);
    if (mode == SelectMode::Column)
        SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_RECTANGLE));
    else if (mode == SelectMode::Lines)
        SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_LINES));
    m_selectMode = mode;
}

void TSynEdit::keepSelectMode()
{
    // After an edit that left an empty selection: the mode stays, with
    // nothing selected (the line mode on its own would take the caret's
    // line, and the next key would replace it).
    if (m_selectMode == SelectMode::Normal)
        return;
    const long caret = caretPosition();
    setSelectMode(m_selectMode);
    if (m_selectMode == SelectMode::Lines) {
        SendScintilla(SCI_SETSELECTIONNANCHOR, 0UL, caret);
        SendScintilla(SCI_SETSELECTIONNCARET, 0UL, caret);
    }
}

void TSynEdit::settleSelection()
{
    // After a column selection is cut or typed over, the component leaves a
    // "thin" selection whose corners it does not move with later edits: the
    // next command would find the caret where the text had been, and an
    // insertion there aborts the program. The carets themselves do move, so
    // the selection is set up again from them, as a column selection of no
    // width (several lines) or a plain caret.
    if (SendScintilla(SCI_GETSELECTIONMODE) != SC_SEL_THIN)
        return;
    const long length = SendScintilla(SCI_GETLENGTH);
    const long count = SendScintilla(SCI_GETSELECTIONS);
    auto caretOf = [this, length](long i) {
        return std::make_pair(std::clamp(SendScintilla(SCI_GETSELECTIONNCARET, static_cast<unsigned long>(i)), 0L, length),
                              SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(i)));
    };
    const auto [anchor, anchorSpace] = caretOf(0);
    const auto [caret, caretSpace] = caretOf(count - 1);
    if (count == 1) {
        SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(caret));
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, caretSpace);
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, caretSpace);
        keepSelectMode();
        return;
    }
    // Each step keeps both corners inside the document. Choosing the column
    // mode puts both corners on the caret and switches whether plain caret
    // moves extend, which they do only in the column and line modes; the
    // same mode again switches that back.
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(anchor));
    SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_RECTANGLE));
    if (bool(SendScintilla(SCI_GETMOVEEXTENDSSELECTION)) != (m_selectMode != SelectMode::Normal))
        SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_RECTANGLE));
    SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, static_cast<unsigned long>(anchorSpace));
    SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(caret));
    SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, static_cast<unsigned long>(caretSpace));
}

bool TSynEdit::wholeLinesSelected() const
{
    return SendScintilla(SCI_GETSELECTIONMODE) == SC_SEL_LINES && !SendScintilla(SCI_GETSELECTIONEMPTY);
}
