// TSynEdit: keyboard and mouse input, the context menu, and the key
// commands they run.
#include "ui/main/SourceEditor.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

// Enter, Tab, Backspace and Escape carry control characters, not printable ones, so they never
// count as typing.
bool TSynEdit::typesText(const QKeyEvent *e) const
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void TSynEdit::keyPressEvent(QKeyEvent *e)
{
    // While completion is open it takes every key, and the editor's bindings are not consulted.
    if (m_completion->isOpen()) {
        m_completion->handleKey(e);
        afterUserAction();
        return;
    }
    // codeOf gives -1 for keys with Meta or without a known virtual key, and no binding has that
    // code, so these fall through to typing or to ignore.
    const int code = EditorKeys::codeOf(e);
    // The completion shortcut is checked before the table, so it wins over any binding with the
    // same code.
    if (code == EditorKeys::CompletionShortcut) {
        m_completion->execute();
    } else if (const EditorKeys::Command command = EditorKeys::commandFor(code); command != EditorKeys::ecNone) {
        perform(command);
    } else if (typesText(e)) {
        // Scintilla's key map is empty, so the base class only types.
        QsciScintilla::keyPressEvent(e);
    } else {
        // An ignored key goes on to the parent widget, and nothing is flushed.
        e->ignore();
        return;
    }
    e->accept();
    // Every handled key ends with the pending change record finished and the selection settled.
    afterUserAction();
}

// Accepts ShortcutOverride for exactly the keys keyPressEvent handles, so these presses reach the
// editor instead of starting an application shortcut. All other events go to the base class.
bool TSynEdit::event(QEvent *e)
{
    // Bound keys belong to the editor even if a shortcut elsewhere wants them.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const int code = EditorKeys::codeOf(ke);
        if (m_completion->isOpen() || code == EditorKeys::CompletionShortcut ||
            EditorKeys::commandFor(code) != EditorKeys::ecNone || typesText(ke)) {
            ke->accept();
            return true;
        }
    }
    return QsciScintilla::event(e);
}

void TSynEdit::mousePressEvent(QMouseEvent *e)
{
    // The click is handled first, so the flush and selection settling see the caret where the
    // click put it.
    QsciScintilla::mousePressEvent(e);
    afterUserAction();
}

// A key event with no key code goes straight to the base class. The bindings are never looked up,
// and the change it records is finished only at the next flush point.
void TSynEdit::typeText(const QString &text)
{
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QsciScintilla::keyPressEvent(&typed);
}

void TSynEdit::contextMenuEvent(QContextMenuEvent *e)
{
    // Without a popup menu no context menu opens at all; the base class's own menu is never shown.
    if (m_popupMenu)
        m_popupMenu->popup(e->globalPos());
}

// The two messages are the extending and the plain form of one move; the mode decides which is
// sent.
void TSynEdit::selectionCommand(int streamMessage, int plainMessage)
{
    // In the column and line modes plain caret moves extend the selection in
    // that mode.
    SendScintilla(m_selectMode == SelectMode::Normal ? streamMessage : plainMessage);
}

// The entry point for commands from outside the key handler, such as the popup menu. keyPressEvent
// calls perform and afterUserAction itself.
void TSynEdit::executeCommand(EditorKeys::Command command)
{
    perform(command);
    afterUserAction();
}

void TSynEdit::perform(EditorKeys::Command command)
{
    using namespace EditorKeys;
    // Only the page top and bottom selection commands use this. They extend as a rectangle in
    // column mode, and as a stream in normal and line modes.
    const Extend selExtend = m_selectMode == SelectMode::Column ? Extend::Column : Extend::Stream;
    switch (command) {
    case ecNone: break;
    case ecUp: SendScintilla(SCI_LINEUP); break;
    case ecDown: SendScintilla(SCI_LINEDOWN); break;
    case ecLeft: SendScintilla(SCI_CHARLEFT); break;
    case ecRight: SendScintilla(SCI_CHARRIGHT); break;
    case ecSelUp: selectionCommand(SCI_LINEUPEXTEND, SCI_LINEUP); break;
    case ecSelDown: selectionCommand(SCI_LINEDOWNEXTEND, SCI_LINEDOWN); break;
    case ecSelLeft: selectionCommand(SCI_CHARLEFTEXTEND, SCI_CHARLEFT); break;
    case ecSelRight: selectionCommand(SCI_CHARRIGHTEXTEND, SCI_CHARRIGHT); break;
    case ecScrollUp: SendScintilla(SCI_LINESCROLLUP); break;
    case ecScrollDown: SendScintilla(SCI_LINESCROLLDOWN); break;
    case ecWordLeft: SendScintilla(SCI_WORDLEFT); break;
    case ecWordRight: SendScintilla(SCI_WORDRIGHT); break;
    case ecSelWordLeft: selectionCommand(SCI_WORDLEFTEXTEND, SCI_WORDLEFT); break;
    case ecSelWordRight: selectionCommand(SCI_WORDRIGHTEXTEND, SCI_WORDRIGHT); break;
    case ecPageUp: SendScintilla(SCI_PAGEUP); break;
    case ecPageDown: SendScintilla(SCI_PAGEDOWN); break;
    case ecSelPageUp: selectionCommand(SCI_PAGEUPEXTEND, SCI_PAGEUP); break;
    case ecSelPageDown: selectionCommand(SCI_PAGEDOWNEXTEND, SCI_PAGEDOWN); break;
    case ecPageTop: pageEdge(false, Extend::Move); break;
    case ecPageBottom: pageEdge(true, Extend::Move); break;
    case ecSelPageTop: pageEdge(false, selExtend); break;
    case ecSelPageBottom: pageEdge(true, selExtend); break;
    case ecLineStart: SendScintilla(SCI_HOME); break;
    case ecLineEnd: SendScintilla(SCI_LINEEND); break;
    case ecSelLineStart: selectionCommand(SCI_HOMEEXTEND, SCI_HOME); break;
    case ecSelLineEnd: selectionCommand(SCI_LINEENDEXTEND, SCI_LINEEND); break;
    case ecEditorTop: SendScintilla(SCI_DOCUMENTSTART); break;
    case ecEditorBottom: SendScintilla(SCI_DOCUMENTEND); break;
    case ecSelEditorTop: selectionCommand(SCI_DOCUMENTSTARTEXTEND, SCI_DOCUMENTSTART); break;
    case ecSelEditorBottom: selectionCommand(SCI_DOCUMENTENDEXTEND, SCI_DOCUMENTEND); break;
    case ecToggleMode: SendScintilla(SCI_EDITTOGGLEOVERTYPE); break;
    case ecCopy:
        // Whole-line selections go through copyWholeLines, so the clipboard holds the lines with
        // their line ends.
        if (wholeLinesSelected())
            copyWholeLines(false);
        else
            SendScintilla(SCI_COPY);
        break;
    case ecPaste: SendScintilla(SCI_PASTE); break;
    case ecCut:
        if (wholeLinesSelected())
            copyWholeLines(true);
        else
            SendScintilla(SCI_CUT);
        break;
    case ecDeleteChar: SendScintilla(SCI_CLEAR); break;
    case ecDeleteLastChar: SendScintilla(SCI_DELETEBACK); break;
    case ecDeleteLastWord: SendScintilla(SCI_DELWORDLEFT); break;
    case ecDeleteWord: SendScintilla(SCI_DELWORDRIGHTEND); break;
    case ecDeleteLine: SendScintilla(SCI_LINEDELETE); break;
    case ecDeleteEOL: SendScintilla(SCI_DELLINERIGHT); break;
    case ecUndo: SendScintilla(SCI_UNDO); break;
    case ecRedo: SendScintilla(SCI_REDO); break;
    case ecLineBreak: lineBreak(); break;
    case ecInsertLine: insertLine(); break;
    case ecSelectAll:
        // The caret ends at the end of the last line.
        SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(SendScintilla(SCI_GETLENGTH)), 0L);
        break;
    case ecTab: smartTab(); break;
    case ecShiftTab: shiftTab(); break;
    case ecBlockIndent: blockIndent(true); break;
    case ecBlockUnindent: blockIndent(false); break;
    case ecGotoMarker0: case ecGotoMarker1: case ecGotoMarker2: case ecGotoMarker3: case ecGotoMarker4:
    case ecGotoMarker5: case ecGotoMarker6: case ecGotoMarker7: case ecGotoMarker8: case ecGotoMarker9:
        // The ten goto commands are consecutive, as the key table's ecGotoMarker0 + i shows, so
        // this yields the bookmark index 0..9.
        gotoMarker(command - ecGotoMarker0);
        break;
    case ecSetMarker0: case ecSetMarker1: case ecSetMarker2: case ecSetMarker3: case ecSetMarker4:
    case ecSetMarker5: case ecSetMarker6: case ecSetMarker7: case ecSetMarker8: case ecSetMarker9:
        setMarker(command - ecSetMarker0);
        break;
    // Python colouring has no foldable regions: the fold commands are bound
    // but do nothing.
    case EcFoldLevel1: case EcFoldLevel2: case EcFoldLevel3: case EcFoldLevel4: case EcFoldLevel5:
    case EcFoldLevel6: case EcFoldLevel7: case EcFoldLevel8: case EcFoldLevel9: case EcFoldLevel0:
    case EcFoldCurrent: case EcUnFoldCurrent:
        break;
    case EcToggleMarkupWord: toggleMarkupWord(); break;
    case ecNormalSelect: setSelectMode(SelectMode::Normal); break;
    case ecColumnSelect: setSelectMode(SelectMode::Column); break;
    case ecLineSelect: setSelectMode(SelectMode::Lines); break;
    case ecMatchBracket: matchBracket(); break;
    case ecColSelUp: SendScintilla(SCI_LINEUPRECTEXTEND); break;
    case ecColSelDown: SendScintilla(SCI_LINEDOWNRECTEXTEND); break;
    case ecColSelLeft: SendScintilla(SCI_CHARLEFTRECTEXTEND); break;
    case ecColSelRight: SendScintilla(SCI_CHARRIGHTRECTEXTEND); break;
    case ecColSelPageUp: SendScintilla(SCI_PAGEUPRECTEXTEND); break;
    case ecColSelPageDown: SendScintilla(SCI_PAGEDOWNRECTEXTEND); break;
    case ecColSelPageTop: pageEdge(false, Extend::Column); break;
    case ecColSelPageBottom: pageEdge(true, Extend::Column); break;
    case ecColSelLineStart: SendScintilla(SCI_HOMERECTEXTEND); break;
    case ecColSelLineEnd: SendScintilla(SCI_LINEENDRECTEXTEND); break;
    // Column selection to the first or last line keeps the caret's current column.
    case ecColSelEditorTop: placeCaret(0, caretColumn(), Extend::Column); break;
    case ecColSelEditorBottom:
        placeCaret(int(SendScintilla(SCI_GETLINECOUNT)) - 1, caretColumn(), Extend::Column);
        break;
    }
}
