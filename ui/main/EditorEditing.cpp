// TSynEdit: commands that change the text: completion's identifier
// replacement, tabs and indents, line break, insert line.
#include "ui/main/SourceEditor.h"

#include "ui/main/EditorInternals.h"
#include "ui/main/Identifier.h"

#include <algorithm>

using namespace EditorInternals;

namespace {
// Gives the display column reached after bytes [from, to) when starting at `startColumn`. A tab
// jumps to the next multiple of kTabWidth, and UTF-8 continuation bytes add nothing. For example,
// a tab from column 3 gives (3 / 8 + 1) * 8 = 8, and the two bytes of "é" add 1.
int displayColumnsOf(const QByteArray &bytes, int from, int to, int startColumn)
{
    int column = startColumn;
    for (int i = from; i < to; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\t')
            column = (column / kTabWidth + 1) * kTabWidth;
        else if ((c & 0xC0) != 0x80)  // one column per character, not per byte
            ++column;
    }
    return column;
}
}  // namespace

// Replaces the identifier part before the caret with `word`, and with `wholeIdentifier` also the
// part after it, as one undo step, leaving the caret just after the word. When the caret stands in
// virtual space past the line end, no identifier is looked up: that space is first filled with
// real blanks, so the word lands at the caret's visible column.
void TSynEdit::replaceIdentifierAtCaret(const QByteArray &word, bool wholeIdentifier)
{
    const long pos = caretPosition();
    const long virtualSpace = caretVirtualSpace();
    long start = pos, end = pos;
    if (virtualSpace == 0) {
        const int line = caretLine();
        const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const QByteArray text = lineBytes(line);
        // `pos - lineStart` is the caret's byte offset in the line; the results are added back to
        // lineStart, so they are byte offsets within `text`.
        start = lineStart + Identifier::startBefore(text, pos - lineStart);
        if (wholeIdentifier)
            end = lineStart + Identifier::endAfter(text, pos - lineStart);
    }
    SendScintilla(SCI_BEGINUNDOACTION);
    // Example: the caret is 3 columns past a line end at position 40. Three blanks go in at 40,
    // and the target becomes the empty range 43..43, so the word is inserted rather than replacing
    // anything.
    if (virtualSpace > 0) {
        const QByteArray blanks(virtualSpace, ' ');
        SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(pos), blanks.constData());
        start = end = pos + virtualSpace;
    }
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(word.size()), word.constData());
    // CHOOSECARETX makes later up and down moves keep the column the caret now has.
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + word.size()));
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_ENDUNDOACTION);
}

// Any selection is deleted first. Then only blanks, never a tab character, are inserted at the
// caret up to the target column.
void TSynEdit::smartTab()
{
    if (!SendScintilla(SCI_GETSELECTIONEMPTY))
        SendScintilla(SCI_REPLACESEL, static_cast<uintptr_t>(0), "");
    const int line = caretLine();
    const int column = caretColumn();
    // Smart tabs: the next start of a word on the nearest non-blank line
    // above; without one, the next tab stop.
    int target = -1;
    // Only the nearest non-blank line counts, searched at most 200 lines up. The `break` at the
    // loop's end stops the search after that line, whether or not a word start was found on it.
    for (int above = line - 1; above >= 0 && above >= line - 200; --above) {
        const QByteArray text = lineBytes(above);
        if (text.trimmed().isEmpty())
            continue;
        // `col` is the display column of byte i. A word start is a non-blank byte after a blank,
        // so text at column 0 never counts. Example: above "x = foo(1)" with the caret at column
        // 1, the '=' at column 2 is the target.
        int col = 0;
        for (int i = 0; i < text.size(); ++i) {
            const bool blank = text[i] == ' ' || text[i] == '\t';
            const bool prevBlank = i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t');
            if (!blank && prevBlank && col > column) {
                target = col;
                break;
            }
            col = displayColumnsOf(text, i, i + 1, col);
        }
        break;
    }
    // Example: with no word start found, column 5 goes to 8 and column 8 goes to 16.
    if (target < 0)
        target = (column / kTabWidth + 1) * kTabWidth;
    const long pos = caretPosition();
    // `pos` is the real position, which is the line end when the caret is in virtual space. The
    // blanks therefore fill that virtual space as well as the distance to the target.
    const QByteArray blanks(caretVirtualSpace() + (target - column), ' ');
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(pos), blanks.constData());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos + blanks.size()));
    SendScintilla(SCI_CHOOSECARETX);
}

// Moves back to the previous tab stop. Column 0 does nothing; column 9 gives 8, column 8 gives 0
// and column 3 gives 0.
void TSynEdit::shiftTab()
{
    const int line = caretLine();
    const int column = caretColumn();
    if (column == 0)
        return;
    const int target = ((column - 1) / kTabWidth) * kTabWidth;
    const long pos = caretPosition();
    // For a caret in virtual space, the column of its real position is where the line's text ends.
    // A target beyond that is only a caret move.
    const long lineEndColumn = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
    if (caretVirtualSpace() == 0 || target < lineEndColumn) {
        const long from = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), static_cast<long>(target));
        const QByteArray text = lineBytes(line);
        const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        // The bytes from the target column up to the caret.
        const QByteArray between = text.mid(from - lineStart, pos - from);
        // Blanks back to the tab stop go; anything else only moves the caret.
        if (caretVirtualSpace() == 0 && !between.isEmpty() && between.count(' ') == between.size()) {
            SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), static_cast<long>(between.size()));
            SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(from));
            SendScintilla(SCI_CHOOSECARETX);
            return;
        }
    }
    placeCaret(line, target, Extend::Move);
}

// Works on every line the selection touches, as one undo step. Indenting adds kBlockIndent blanks
// to each non-empty line; unindenting removes one leading tab or up to kBlockIndent leading
// spaces.
void TSynEdit::blockIndent(bool indent)
{
    const long selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selEnd = SendScintilla(SCI_GETSELECTIONEND);
    const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selStart));
    long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selEnd));
    if (last > first && selEnd == SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last)))
        --last;
    SendScintilla(SCI_BEGINUNDOACTION);
    for (long line = first; line <= last; ++line) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const QByteArray text = lineBytes(int(line));
        if (indent) {
            if (!text.isEmpty())
                SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(start), QByteArray(kBlockIndent, ' ').constData());
        } else {
            int n = 0;
            if (!text.isEmpty() && text[0] == '\t')
                n = 1;
            else
                while (n < kBlockIndent && n < text.size() && text[n] == ' ')
                    ++n;
            if (n > 0)
                SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start), static_cast<long>(n));
        }
    }
    SendScintilla(SCI_ENDUNDOACTION);
}

void TSynEdit::lineBreak()
{
    // One undo step: the break, the blanks the user left before it and the
    // indentation of the new line.
    SendScintilla(SCI_BEGINUNDOACTION);
    if (!SendScintilla(SCI_GETSELECTIONEMPTY))
        SendScintilla(SCI_REPLACESEL, static_cast<uintptr_t>(0), "");
    const int line = caretLine();
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const QByteArray text = lineBytes(line);
    // The caret's byte offset in the line, never past the line's last byte.
    const qsizetype column = std::min<qsizetype>(caretPosition() - lineStart, text.size());
    auto blank = [&text](qsizetype i) { return text[i] == ' ' || text[i] == '\t'; };
    qsizetype indentLength = 0;
    while (indentLength < text.size() && blank(indentLength))
        ++indentLength;
    // Auto indent: the new line starts with the indentation of this one,
    // also when the caret stood inside it.
    const QByteArray indent = text.left(std::min(indentLength, column));
    // Blanks before the break on a line the user changed would not be saved;
    // they go here, in the same undo step.
    qsizetype keep = column;
    // lineChange flushes pending changes first, so the deletion of a selection above already marks
    // this line. Unchanged lines keep their trailing blanks because their file bytes are saved as
    // they were. Example: in "x = 1   |" keep moves back to just after '1'.
    if (lineChange(line) != LineChange::None)
        while (keep > 0 && blank(keep - 1))
            --keep;
    if (keep < column)
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(lineStart + keep), static_cast<long>(column - keep));
    const QByteArray inserted = "\n" + indent;
    // Text after the caret moves to the new line, after the indent.
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(lineStart + keep), inserted.constData());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(lineStart + keep + inserted.size()));
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_ENDUNDOACTION);
}

// Setting an empty selection drops any virtual space, so it is set again afterwards and the caret
// keeps its visible column.
void TSynEdit::insertLine()
{
    // A line break at the caret; the caret stays where it is.
    const long pos = caretPosition();
    const long virtualSpace = caretVirtualSpace();
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(pos), "\n");
    if (virtualSpace > 0)
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace),
            SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virtualSpace);
}

// The clipboard text always ends with a line end.
void TSynEdit::copyWholeLines(bool cut)
{
    // Whole lines go to the clipboard each with its line end, and cutting
    // takes the lines away without leaving an empty one behind.
    const long lineCount = SendScintilla(SCI_GETLINECOUNT);
    const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETSELECTIONSTART)));
    const long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(SendScintilla(SCI_GETSELECTIONEND)));
    const long length = SendScintilla(SCI_GETLENGTH);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(first));
    // `end` is the start of the line after `last`, or the document end when `last` is the final
    // line.
    const long end = last + 1 < lineCount ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last + 1)) : length;
    QByteArray text(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, text.data());
    text.truncate(end - start);
    if (end == length)  // the last line's end is not in the text
        text += '\n';
    SendScintilla(SCI_COPYTEXT, static_cast<uintptr_t>(text.size()), text.constData());
    if (!cut)
        return;
    // The last lines of the text take the line break before them along.
    const long from = end == length && first > 0 ? SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(first - 1)) : start;
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(from));
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), end - from);
    // The caret goes to the start of `first`, or to the last line when the document became shorter
    // than that.
    const long line = std::min(first, SendScintilla(SCI_GETLINECOUNT) - 1);
    const long caret = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(caret));
    SendScintilla(SCI_CHOOSECARETX);
    keepSelectMode();
}
