/*
 * Turns Qt key events into integer codes and those codes into editor commands. codeOf adds the
 * Shift, Ctrl and Alt flags to a virtual key that virtualKey finds. It tries named keys, then
 * letters and digits, then the physical key on X11 or Wayland, then the US digit under a shifted
 * symbol. commandFor looks the code up in a hash built once from bindings(), which makeBindings
 * fills on first use. Unbound codes give ecNone, and keys with Meta or no virtual key give -1.
 */
#include "ui/main/EditorKeys.h"

#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>

namespace EditorKeys {
namespace {
// Virtual key codes.
enum : int {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_EXECUTE = 43, VK_INSERT = 45, VK_DELETE = 46,
};
// A binding's code is its virtual key plus the sum of its modifier flags, the same sum codeOf
// builds from an event.
constexpr int S = Shift, C = Ctrl, A = Alt;
// A letter's character code equals both Qt's key code and the virtual key virtualKey returns for
// that letter.
constexpr int key(char c) { return c; }

QList<Binding> makeBindings()
{
    QList<Binding> t = {
        {VK_UP, ecUp}, {VK_DOWN, ecDown}, {VK_LEFT, ecLeft}, {VK_RIGHT, ecRight},
        {S + VK_UP, ecSelUp}, {S + VK_DOWN, ecSelDown}, {S + VK_LEFT, ecSelLeft}, {S + VK_RIGHT, ecSelRight},
        {C + VK_UP, ecScrollUp}, {C + VK_DOWN, ecScrollDown},
        {C + VK_LEFT, ecWordLeft}, {C + VK_RIGHT, ecWordRight},
        {S + C + VK_LEFT, ecSelWordLeft}, {S + C + VK_RIGHT, ecSelWordRight},
        {VK_PRIOR, ecPageUp}, {VK_NEXT, ecPageDown},
        {S + VK_PRIOR, ecSelPageUp}, {S + VK_NEXT, ecSelPageDown},
        {C + VK_PRIOR, ecPageTop}, {C + VK_NEXT, ecPageBottom},
        {S + C + VK_PRIOR, ecSelPageTop}, {S + C + VK_NEXT, ecSelPageBottom},
        {VK_HOME, ecLineStart}, {VK_END, ecLineEnd},
        {S + VK_HOME, ecSelLineStart}, {S + VK_END, ecSelLineEnd},
        {C + VK_HOME, ecEditorTop}, {C + VK_END, ecEditorBottom},
        {S + C + VK_HOME, ecSelEditorTop}, {S + C + VK_END, ecSelEditorBottom},
        {VK_INSERT, ecToggleMode},
        {C + VK_INSERT, ecCopy}, {C + key('C'), ecCopy},
        {S + VK_INSERT, ecPaste}, {C + key('V'), ecPaste},
        {S + VK_DELETE, ecCut}, {C + key('X'), ecCut},
        {VK_DELETE, ecDeleteChar},
        {VK_BACK, ecDeleteLastChar}, {S + VK_BACK, ecDeleteLastChar},
        {C + VK_BACK, ecDeleteLastWord},
        {C + key('T'), ecDeleteWord},
        {C + key('Y'), ecDeleteLine},
        {S + C + key('Y'), ecDeleteEOL},
        {A + VK_BACK, ecUndo}, {C + key('Z'), ecUndo},
        {S + A + VK_BACK, ecRedo}, {S + C + key('Z'), ecRedo},
        {VK_RETURN, ecLineBreak}, {C + key('M'), ecLineBreak},
        {C + key('N'), ecInsertLine},
        {C + key('A'), ecSelectAll},
        {VK_TAB, ecTab}, {S + VK_TAB, ecShiftTab},
        {S + C + key('I'), ecBlockIndent}, {S + C + key('U'), ecBlockUnindent},
        {S + A + VK_INSERT, EcFoldCurrent},
        {S + A + VK_EXECUTE, EcUnFoldCurrent},
        {A + key('M'), EcToggleMarkupWord},
        {S + C + key('N'), ecNormalSelect}, {S + C + key('C'), ecColumnSelect}, {S + C + key('L'), ecLineSelect},
        {S + C + key('B'), ecMatchBracket},
        {S + A + VK_UP, ecColSelUp}, {S + A + VK_DOWN, ecColSelDown},
        {S + A + VK_LEFT, ecColSelLeft}, {S + A + VK_RIGHT, ecColSelRight},
        {S + A + VK_PRIOR, ecColSelPageUp}, {S + A + VK_NEXT, ecColSelPageDown},
        {S + C + A + VK_PRIOR, ecColSelPageTop}, {S + C + A + VK_NEXT, ecColSelPageBottom},
        {S + A + VK_HOME, ecColSelLineStart}, {S + A + VK_END, ecColSelLineEnd},
        {S + C + A + VK_HOME, ecColSelEditorTop}, {S + C + A + VK_END, ecColSelEditorBottom},
    };
    // Ctrl+digit jumps to a bookmark and Shift+Ctrl+digit sets one. '0' + i is also Qt's key code
    // for that digit.
    for (int i = 0; i <= 9; ++i) {
        t.append({C + '0' + i, Command(ecGotoMarker0 + i)});
        t.append({S + C + '0' + i, Command(ecSetMarker0 + i)});
    }
    // Shift+Alt+1..9 map to fold levels 1..9, and Shift+Alt+0 to level 0.
    for (int i = 1; i <= 9; ++i)
        t.append({S + A + '0' + i, Command(EcFoldLevel1 + i - 1)});
    t.append({S + A + '0', EcFoldLevel0});
    return t;
}

// Keys of the X server's (and Wayland's) evdev-based key codes, so that Ctrl+C and the digit rows
// work whatever keyboard layout is active (a Cyrillic layout, or Shift
// turning "1" into "!").
int virtualKeyFromScanCode(quint32 scanCode)
{
    static const char rows[][2] = {
        {10, '1'}, {11, '2'}, {12, '3'}, {13, '4'}, {14, '5'}, {15, '6'}, {16, '7'}, {17, '8'}, {18, '9'},
        {19, '0'}, {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'}, {31, 'I'},
        {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'}, {42, 'G'}, {43, 'H'}, {44, 'J'},
        {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'}, {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
    };
    // A linear search over the pairs; key codes not listed give 0, so the caller falls back
    // further.
    for (const auto &row : rows)
        if (quint32(row[0]) == scanCode)
            return row[1];
    return 0;
}

// The digit under a shifted symbol of the common US layout.
int digitUnderSymbol(int key)
{
    switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

int virtualKey(const QKeyEvent *e)
{
    const int k = e->key();
    // Backtab is what Qt reports for Shift+Tab, so it must map to the tab key for the Shift+Tab
    // binding to match. The keypad Enter acts as Return.
    switch (k) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Execute: return VK_EXECUTE;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: break;
    }
    // Qt's codes for A..Z and 0..9 already equal their virtual keys.
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k;
    const QString platform = QGuiApplication::platformName();
    // Reached for keys outside the named ones, letters and digits. For example, a Cyrillic letter
    // under Ctrl, or Shift+1 reported as '!', resolve here through the physical key.
    if (platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland")))
        if (const int vk = virtualKeyFromScanCode(e->nativeScanCode()))
            return vk;
    // On other platforms, Shift+1 reported as Key_Exclam still gives '1'.
    if (const int digit = digitUnderSymbol(k))
        return digit;
    return 0;
}
}  // namespace

const QList<Binding> &bindings()
{
    // Built once, on the first call.
    static const QList<Binding> table = makeBindings();
    return table;
}

Command commandFor(int code)
{
    // A later binding of the same code would replace an earlier one in the hash.
    static const QHash<int, Command> byCode = [] {
        QHash<int, Command> h;
        for (const Binding &b : bindings())
            h.insert(b.code, b.command);
        return h;
    }();
    return byCode.value(code, ecNone);
}

int codeOf(const QKeyEvent *e)
{
    // Keypad and group-switch flags are dropped, so keypad keys and keys typed in another layout
    // group give the same codes as the plain keys.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (mods & Qt::MetaModifier)
        return -1;
    const int vk = virtualKey(e);
    if (vk == 0)
        return -1;
    int code = vk;
    // Example: Shift+Ctrl+Z gives 'Z' + Shift + Ctrl, the code of the redo binding.
    if (mods & Qt::ShiftModifier)
        code += Shift;
    if (mods & Qt::ControlModifier)
        code += Ctrl;
    if (mods & Qt::AltModifier)
        code += Alt;
    return code;
}

}  // namespace EditorKeys
