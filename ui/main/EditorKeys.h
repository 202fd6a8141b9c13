#pragma once
#include <QList>

class QKeyEvent;

// The editor's key bindings. A binding is stored as a virtual key code plus
// 8192 for Shift, 16384 for Ctrl and 32768 for Alt; a key matches only with
// exactly those modifiers held.
namespace EditorKeys {

enum Command {
    ecNone,
    ecUp, ecDown, ecLeft, ecRight,
    ecSelUp, ecSelDown, ecSelLeft, ecSelRight,
    ecScrollUp, ecScrollDown,
    ecWordLeft, ecWordRight, ecSelWordLeft, ecSelWordRight,
    ecPageUp, ecPageDown, ecSelPageUp, ecSelPageDown,
    ecPageTop, ecPageBottom, ecSelPageTop, ecSelPageBottom,
    ecLineStart, ecLineEnd, ecSelLineStart, ecSelLineEnd,
    ecEditorTop, ecEditorBottom, ecSelEditorTop, ecSelEditorBottom,
    ecToggleMode,
    ecCopy, ecPaste, ecCut,
    ecDeleteChar, ecDeleteLastChar, ecDeleteLastWord, ecDeleteWord, ecDeleteLine, ecDeleteEOL,
    ecUndo, ecRedo,
    ecLineBreak, ecInsertLine,
    ecSelectAll,
    ecTab, ecShiftTab,
    ecBlockIndent, ecBlockUnindent,
    ecGotoMarker0, ecGotoMarker1, ecGotoMarker2, ecGotoMarker3, ecGotoMarker4,
    ecGotoMarker5, ecGotoMarker6, ecGotoMarker7, ecGotoMarker8, ecGotoMarker9,
    ecSetMarker0, ecSetMarker1, ecSetMarker2, ecSetMarker3, ecSetMarker4,
    ecSetMarker5, ecSetMarker6, ecSetMarker7, ecSetMarker8, ecSetMarker9,
    EcFoldLevel1, EcFoldLevel2, EcFoldLevel3, EcFoldLevel4, EcFoldLevel5,
    EcFoldLevel6, EcFoldLevel7, EcFoldLevel8, EcFoldLevel9, EcFoldLevel0,
    EcFoldCurrent, EcUnFoldCurrent,
    EcToggleMarkupWord,
    ecNormalSelect, ecColumnSelect, ecLineSelect,
    ecMatchBracket,
    ecColSelUp, ecColSelDown, ecColSelLeft, ecColSelRight,
    ecColSelPageUp, ecColSelPageDown, ecColSelPageTop, ecColSelPageBottom,
    ecColSelLineStart, ecColSelLineEnd, ecColSelEditorTop, ecColSelEditorBottom,
};

constexpr int Shift = 8192;
constexpr int Ctrl = 16384;
constexpr int Alt = 32768;
// Opens word completion; it belongs to the completion popup, not to the table.
constexpr int CompletionShortcut = Ctrl + 32;

struct Binding {
    int code;
    Command command;
};

// The whole set of bound keys.
const QList<Binding> &bindings();
// The command bound to a stored code, or ecNone.
Command commandFor(int code);
// The stored code of a key press; -1 when it cannot match any binding (a
// modifier the table does not know, such as the Meta key, is held).
int codeOf(const QKeyEvent *e);

}  // namespace EditorKeys
