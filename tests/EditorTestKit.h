#pragma once
// Small helpers shared by the editor tests: a document is written as text
// with "|" where the caret stands.
#include "ui/main/SourceEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace EditorTestKit {

// A fresh editor in a window of its own, shown and holding the focus, the
// way keys reach it in use.
inline void openEditor(TSynEdit *&editor)
{
    editor = new TSynEdit;
    editor->resize(600, 400);
    editor->show();
    editor->activateWindow();
    editor->setFocus();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
}

inline void setDocument(TSynEdit *editor, const QByteArray &withCaret)
{
    const qsizetype caret = withCaret.indexOf('|');
    QByteArray text = withCaret;
    if (caret >= 0)
        text.remove(caret, 1);
    editor->setLines(text.isEmpty() ? QList<QByteArray>{} : text.split('\n'));
    editor->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(caret >= 0 ? caret : 0));
    editor->SendScintilla(QsciScintillaBase::SCI_CHOOSECARETX);
}

// The editor's bytes as they stand, with "|" at the caret.
inline QByteArray document(const TSynEdit *editor)
{
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const char *p = static_cast<const char *>(editor->SendScintillaPtrResult(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    QByteArray text(p, length);
    text.insert(editor->caretPosition(), '|');
    return text;
}

// Keys written as space-separated tokens: "^Space" is Ctrl+Space, "^+Y" is
// Shift+Ctrl+Y, "!M" is Alt+M, named keys (Enter, Esc, BS, Del, Up, Down,
// Home, End, PgUp, PgDn, Tab, Left, Right, Space, Ins, Exec); "'text" types text, with
// "\\ " for a blank inside it.
inline void press(QWidget *target, const QString &keys)
{
    static const QHash<QString, Qt::Key> named = {
        {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}, {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},
        {"Up", Qt::Key_Up}, {"Down", Qt::Key_Down}, {"Home", Qt::Key_Home}, {"End", Qt::Key_End},
        {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown}, {"Tab", Qt::Key_Tab}, {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right}, {"Space", Qt::Key_Space}, {"Ins", Qt::Key_Insert}, {"Exec", Qt::Key_Execute},
    };
    QString escaped = keys;
    escaped.replace(QLatin1String("\\ "), QString(QChar(1)));
    for (const QString &token : escaped.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char('\''))) {
            const QString text = token.mid(1).replace(QChar(1), QLatin1Char(' '));
            for (const QChar c : text) {
                if (c.unicode() < 128) {
                    QTest::keyClick(target, c.toLatin1());
                } else {  // what a keyboard layout outside ASCII sends
                    QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(target, &down);
                    QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(target, &up);
                }
            }
            continue;
        }
        Qt::KeyboardModifiers mods;
        int i = 0;
        for (; i < token.size() - 1; ++i) {
            if (token[i] == QLatin1Char('^'))
                mods |= Qt::ControlModifier;
            else if (token[i] == QLatin1Char('+'))
                mods |= Qt::ShiftModifier;
            else if (token[i] == QLatin1Char('!'))
                mods |= Qt::AltModifier;
            else
                break;
        }
        const QString name = token.mid(i);
        Qt::Key key;
        if (named.contains(name))
            key = named.value(name);
        else
            key = Qt::Key(name.at(0).toUpper().unicode());
        if (key == Qt::Key_Tab && (mods & Qt::ShiftModifier))
            key = Qt::Key_Backtab;
        if (key == Qt::Key_Execute)  // a key without a character, which keyClick cannot name
            QTest::sendKeyEvent(QTest::Click, target, key, QString(), mods);
        else
            QTest::keyClick(target, key, mods);
    }
}

}  // namespace EditorTestKit
