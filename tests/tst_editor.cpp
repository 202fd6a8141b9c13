// The source editor: key bindings that are easy to get wrong, change marks,
// byte fidelity, trailing blanks, the popup-menu commands and the font size.
#include "EditorTestKit.h"
#include "testsupport/TestSupport.h"
#include "ui/main/TForm1.h"

#include <QClipboard>
#include <QTemporaryDir>
#include <QtTest>

using namespace EditorTestKit;
using TestSupport::readFile;
using TestSupport::writeFile;

// init hands m_editor to openEditor before every test function and row, and cleanup deletes it
// afterwards, so no text, history, mode or bookmark carries from one row to the next.
class tst_editor : public QObject {
    Q_OBJECT
private slots:
    void init() { openEditor(m_editor); }
    void cleanup() { delete m_editor; }

    // In text and expected, "|" marks the caret. In keys, ^ means Ctrl, + Shift and ! Alt, a
    // leading ' types characters, a backslash before a blank types a blank, and plain blanks
    // separate the keystrokes.
    void keys_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("expected");

        // Ctrl+N puts the break after the caret, so the caret stays on the first line, while
        // Ctrl+M leaves it at the start of the new line.
        QTest::newRow("Ctrl+N breaks the line, caret stays") << QByteArray("ab|cd") << "^N" << QByteArray("ab|\ncd");
        QTest::newRow("Ctrl+M breaks the line") << QByteArray("ab|cd") << "^M" << QByteArray("ab\n|cd");
        QTest::newRow("Enter keeps the indentation") << QByteArray("    if x:|") << "Enter"
                                                    << QByteArray("    if x:\n    |");
        // With the caret inside the leading blanks, the new line gets only the two blanks that
        // stood before the caret, and the blanks after the caret stay in front of x.
        QTest::newRow("Enter inside the indentation") << QByteArray("  |  x") << "Enter" << QByteArray("  \n  |  x");
        // Shift+Right selects "c", and Enter replaces it with a line break plus the two-blank
        // indentation of the line.
        QTest::newRow("Enter replaces the selection") << QByteArray("  ab|cd") << "+Right Enter" << QByteArray("  ab\n  |d");
        // The middle line is left empty, yet the third line still gets the four-blank indentation
        // of "    x".
        QTest::newRow("Enter twice keeps the indentation") << QByteArray("    x|") << "Enter Enter 'y"
                                                          << QByteArray("    x\n\n    y|");
        // Types "x = 1" followed by two blanks, then Enter. One Ctrl+Z must undo the Enter
        // together with the blanks it dropped, bringing back "x = 1  " with the caret after them.
        QTest::newRow("Enter and its trimming are one undo step") << QByteArray("|") << "'x\\ =\\ 1\\ \\  Enter ^Z"
                                                                 << QByteArray("x = 1  |");
        // Leaving trailing blanks out of the text is no edit of its own: the
        // history holds only what the user did.
        QTest::newRow("one Ctrl+Z undoes typing that ends in blanks") << QByteArray("a|\nb") << "'x\\ \\  Down ^Z"
                                                                     << QByteArray("a|\nb");
        // Down leaves the line and its blanks drop out of the text, but after the undo,
        // Shift+Ctrl+Z restores "x" and both blanks, even after the caret has moved across the
        // line several times.
        QTest::newRow("redo survives moving across the line") << QByteArray("a|\nb") << "'x\\ \\  Down ^Z Down Up Down +^Z"
                                                              << QByteArray("ax  |\nb");
        QTest::newRow("Ctrl+Y deletes the line") << QByteArray("one\ntw|o\nthree") << "^Y"
                                                << QByteArray("one\n|three");
        QTest::newRow("Shift+Ctrl+Y deletes to the line end") << QByteArray("ab|cd\nef") << "^+Y"
                                                             << QByteArray("ab|\nef");
        QTest::newRow("Ctrl+T deletes to the word end") << QByteArray("x = a|bc + d") << "^T"
                                                       << QByteArray("x = a| + d");
        QTest::newRow("Ctrl+Backspace deletes the word before") << QByteArray("x = abc|") << "^BS"
                                                               << QByteArray("x = |");
        QTest::newRow("Ctrl+D is not bound") << QByteArray("ab|c") << "^D" << QByteArray("ab|c");
        QTest::newRow("Ctrl+L is not bound") << QByteArray("ab|c") << "^L" << QByteArray("ab|c");
        QTest::newRow("Ctrl+U is not bound") << QByteArray("ab|c") << "^U" << QByteArray("ab|c");
        // Shift+Ctrl+L switches to line selection, and Shift+Down extends it. The text afterwards
        // is unchanged, with only the caret moved to the end.
        QTest::newRow("Shift+Ctrl+L selects lines, deletes nothing") << QByteArray("ab|c\nd") << "^+L +Down ^+N"
                                                                    << QByteArray("abc\nd|");
        QTest::newRow("Alt+letter does not type") << QByteArray("ab|") << "!X" << QByteArray("ab|");
        QTest::newRow("characters type") << QByteArray("|") << "'a(b)_" << QByteArray("a(b)_|");
        QTest::newRow("Shift+Space types a blank") << QByteArray("a|") << "+Space 'b" << QByteArray("a b|");
        QTest::newRow("Alt+Backspace undoes, Shift+Alt+Backspace redoes") << QByteArray("|") << "'ab !BS !+BS !BS"
                                                                         << QByteArray("|");
        QTest::newRow("Ctrl+Z then Shift+Ctrl+Z") << QByteArray("x|") << "'y ^Z +^Z" << QByteArray("xy|");
        // From column 2 the caret goes to column 8, so six blanks are inserted.
        QTest::newRow("Tab to the next tab stop") << QByteArray("ab|") << "Tab" << QByteArray("ab      |");
        // Smart Tab stops at the word starts of the line above: the first Tab goes to column 4
        // under "x" and the second to column 6 under "==", giving six blanks.
        QTest::newRow("smart Tab to the word above") << QByteArray("if  x ==  y\n|") << "Tab Tab"
                                                    << QByteArray("if  x ==  y\n      |");
        // The caret sits at column 10. Shift+Tab removes blanks back to the stop at column 8,
        // which is two blanks, and leaves "y" after them.
        QTest::newRow("Shift+Tab removes blanks back to the stop") << QByteArray("x         |y") << "+Tab"
                                                                  << QByteArray("x       |y");
        // Only the caret's line moves, by two blanks, and the caret moves with its text.
        QTest::newRow("Shift+Ctrl+I indents by two") << QByteArray("a|b\ncd") << "^+I" << QByteArray("  a|b\ncd");
        QTest::newRow("Shift+Ctrl+U unindents by two") << QByteArray("    a|b") << "^+U" << QByteArray("  a|b");
        QTest::newRow("Ctrl+End and Ctrl+Home") << QByteArray("a|b\ncd") << "^End" << QByteArray("ab\ncd|");
        // Home goes to column 0 even when the line starts with blanks, not to the first non-blank.
        QTest::newRow("Home goes to column one") << QByteArray("    ab|") << "Home" << QByteArray("|    ab");
        // After Ins, typing overwrites: "xy" replaces "ab" and "c" remains.
        QTest::newRow("Insert switches to overwrite") << QByteArray("|abc") << "Ins 'xy" << QByteArray("xy|c");
        QTest::newRow("Shift+Ctrl+B goes to the matching bracket") << QByteArray("f|(a, (b))") << "^+B"
                                                                  << QByteArray("f(a, (b)|)");
        QTest::newRow("Ctrl+A then typing replaces all") << QByteArray("a|b\ncd") << "^A 'z" << QByteArray("z|");
        // Shift+Right twice selects "ab", Shift+Delete cuts it, End goes past "c", and
        // Shift+Insert pastes "ab" there.
        QTest::newRow("Shift+Delete cuts, Shift+Insert pastes") << QByteArray("|abc")
                                                               << "+Right +Right +Del End +Ins"
                                                               << QByteArray("cab|");
        QTest::newRow("Ctrl+X, Ctrl+V") << QByteArray("|abc") << "+Right ^X End ^V" << QByteArray("bca|");
        // Shift+Alt+Down and Shift+Alt+Right select a block one column wide at column 2 of both
        // lines, so Del removes "c" and "z".
        QTest::newRow("column selection with Shift+Alt") << QByteArray("ab|c\nxyz") << "!+Down !+Right Del"
                                                        << QByteArray("ab\nxy|");
        // Shift+Ctrl+C switches column mode on, so the plain Shift+arrows select the block holding
        // "b" and "y", which Del removes.
        QTest::newRow("column mode makes Shift+arrows select columns") << QByteArray("a|bc\nxyz") << "^+C +Down +Right Del"
                                                                      << QByteArray("ac\nx|z");
        // Shift+Alt+1, Shift+Alt+0 and Shift+Alt+Insert are bound to fold commands, and pressing
        // them changes neither the text nor the caret.
        QTest::newRow("fold keys do nothing") << QByteArray("a|b") << "!+1 !+0 !+Ins" << QByteArray("a|b");
    }
    // setDocument places the caret at the "|" mark, and document reads the text back with the
    // caret marked the same way.
    void keys()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, keys);
        QFETCH(QByteArray, expected);
        setDocument(m_editor, text);
        press(m_editor, keys);
        QCOMPARE(document(m_editor), expected);
    }

    // Line selection mode works on whole lines: each with its line end on
    // the clipboard, and a cut leaves no empty line where they stood.
    void lineSelection_data()
    {
        // Each row gives the starting text, the keys, the lines expected afterwards and the
        // clipboard text expected afterwards.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("clipboard");
        QTest::newRow("copy two lines") << QByteArray("a\nb|c\nd") << "^+L +Up ^C"
                                        << QList<QByteArray>{"a", "bc", "d"} << "a\nbc\n";
        QTest::newRow("copy one line") << QByteArray("ab|c\nd") << "^+L ^Ins"
                                       << QList<QByteArray>{"abc", "d"} << "abc\n";
        QTest::newRow("cut lines in the middle") << QByteArray("a\nb|\nc\nd") << "^+L +Down ^X"
                                                 << QList<QByteArray>{"a", "d"} << "b\nc\n";
        // The last line had no line end in the document, but on the clipboard it gets one like the
        // others.
        QTest::newRow("cut the last lines") << QByteArray("a\nb\n|c") << "^+L +Up +Del"
                                            << QList<QByteArray>{"a"} << "b\nc\n";
        QTest::newRow("cut every line") << QByteArray("a|\nb") << "^+L +Down ^X" << QList<QByteArray>{} << "a\nb\n";
        // Both empty lines after "a" are cut, so the clipboard holds two line ends and only "a"
        // remains.
        QTest::newRow("cut an empty last line too") << QByteArray("a\n|\n") << "^+L +Down ^X"
                                                    << QList<QByteArray>{"a"} << "\n\n";
        QTest::newRow("paste puts cut lines back") << QByteArray("a\nb|\nc") << "^+L ^X ^+N ^V"
                                                   << QList<QByteArray>{"a", "b", "c"} << "b\n";
        // After the cut the caret is at the start of "c". The second Ctrl+X, with nothing
        // selected, cuts nothing and leaves the clipboard as it was, and Del then removes "c".
        QTest::newRow("nothing is selected after a cut") << QByteArray("a\nb|\nc\nd") << "^+L ^X ^X Del"
                                                         << QList<QByteArray>{"a", "", "d"} << "b\n";
        // The first line stays whole and the clipboard keeps the text set before the keys, so
        // nothing was cut.
        QTest::newRow("typing over a column in the line mode takes no line") << QByteArray("ab|c\nd") << "^+L !+Down 'x 'y"
                                                                             << QList<QByteArray>{"abc", "d xy"} << "before";
        QTest::newRow("undo brings cut lines back") << QByteArray("a\nb|\nc") << "^+L ^X ^Z"
                                                    << QList<QByteArray>{"a", "b", "c"} << "b\n";
    }
    // The clipboard is preset to "before", so rows that must not touch it can be told apart from
    // rows that put text on it.
    void lineSelection()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, keys);
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, clipboard);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        setDocument(m_editor, text);
        press(m_editor, keys);
        QCOMPARE(m_editor->lines(), lines);
        QCOMPARE(QApplication::clipboard()->text(), clipboard);
    }

    // 200 lines fill more than one screen, so two PgDn presses scroll, and Right Right leaves the
    // caret in column 2.
    void pageTopAndBottom()
    {
        QByteArray text;
        for (int i = 0; i < 200; ++i)
            text += "line " + QByteArray::number(i) + "\n";
        setDocument(m_editor, "|" + text);
        press(m_editor, "PgDn PgDn Right Right");
        // The first visible line and the number of lines on screen are read once here. The checks
        // below expect Ctrl+PgUp and Ctrl+PgDn to move the caret within this view without
        // scrolling it.
        const long first = m_editor->SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
        const long onScreen = m_editor->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN);
        press(m_editor, "^PgUp");
        QCOMPARE(long(m_editor->caretLine()), first);
        // Ctrl+PgUp keeps the caret's column, 2, on the top line.
        QCOMPARE(m_editor->SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, static_cast<unsigned long>(m_editor->caretPosition())), 2L);
        press(m_editor, "^PgDn");
        // The bottom line is the last one fully on screen, first + onScreen - 1.
        QCOMPARE(long(m_editor->caretLine()), first + onScreen - 1);
        // With Shift the lines between are selected.
        press(m_editor, "+^PgUp");
        QCOMPARE(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                         static_cast<unsigned long>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART))),
                 first);
        QCOMPARE(m_editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                         static_cast<unsigned long>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND))),
                 first + onScreen - 1);
    }

    // Each row gives a text, a word whose first occurrence is checked, and the colour and boldness
    // every character of that word must have.
    void colours_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("word");  // its first occurrence
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("bold");
        const QColor blue(0, 0, 255), purple(128, 0, 128), black(0, 0, 0), green(0, 128, 0), red(255, 0, 0);
        QTest::newRow("special name after def") << QByteArray("def __init__(self):") << QByteArray("__init__") << purple << false;
        // After "class" a special name takes the class-name style, black and bold, while after
        // "def" it keeps the purple of special names.
        QTest::newRow("special name after class") << QByteArray("class __Meta__:") << QByteArray("__Meta__") << black << true;
        QTest::newRow("special name after a dot") << QByteArray("x = self.__init__") << QByteArray("__init__") << purple << false;
        QTest::newRow("special name alone") << QByteArray("if __name__:") << QByteArray("__name__") << purple << false;
        QTest::newRow("def") << QByteArray("def run():") << QByteArray("def") << blue << false;
        QTest::newRow("function name") << QByteArray("def run():") << QByteArray("run") << black << true;
        QTest::newRow("class") << QByteArray("class A:") << QByteArray("class") << blue << false;
        QTest::newRow("class name") << QByteArray("class A:") << QByteArray("A") << black << true;
        QTest::newRow("reserved word") << QByteArray("import os") << QByteArray("import") << blue << false;
        QTest::newRow("built-in name") << QByteArray("x = None") << QByteArray("None") << blue << false;
        QTest::newRow("identifier") << QByteArray("x = 1") << QByteArray("x") << black << true;
        QTest::newRow("number") << QByteArray("x = 0x1F") << QByteArray("0x1F") << red << false;
        QTest::newRow("string") << QByteArray("x = '__main__'") << QByteArray("'__main__'") << green << false;
        QTest::newRow("comment") << QByteArray("# def __init__") << QByteArray("# def") << green << false;
    }
    void colours()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, word);
        QFETCH(QColor, colour);
        QFETCH(bool, bold);
        setDocument(m_editor, text);
        // Styling the whole text at once, from 0 to -1, makes the styles independent of which part
        // of the editor has been painted.
        m_editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        const qsizetype at = text.indexOf(word);
        QVERIFY(at >= 0);
        for (qsizetype i = at; i < at + word.size(); ++i) {
            // Styles from 128 on come back as negative bytes.
            const long style = m_editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i)) & 0xff;
            // Scintilla keeps colours as 0xBBGGRR, with red in the low byte, so blue (0, 0, 255)
            // comes back as 0xFF0000 and is unpacked in reverse order.
            const long bgr = m_editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, static_cast<unsigned long>(style));
            QCOMPARE(QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff)), colour);
            // The weight is the font's own, stored negated.
            const long weight = m_editor->SendScintilla(QsciScintillaBase::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(style));
            // Anything from DemiBold (600) up counts as bold.
            QCOMPARE(std::abs(weight) >= QFont::DemiBold, bold);
        }
    }

    // Alt+M marks, with indicator 8, each whole-word occurrence of the word at the caret, and a
    // second Alt+M clears them again.
    void markupWordToggles()
    {
        setDocument(m_editor, "count = 1\nco|unt += count\ncounter = 2");
        press(m_editor, "!M");
        QVERIFY(m_editor->markupWordActive());
        const long length = m_editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        QList<long> marked;
        for (long pos = 0; pos < length; ++pos)
            if (m_editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, 8UL, pos))
                marked.append(pos);
        // Three whole-word occurrences of "count", five characters each; not "counter".
        QCOMPARE(marked.size(), 15);
        press(m_editor, "!M");
        QVERIFY(!m_editor->markupWordActive());
        for (long pos = 0; pos < length; ++pos)
            QCOMPARE(m_editor->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, 8UL, pos), 0L);
    }

    // Each key code may appear only once among the bindings. The codes add modifier bits to a key
    // value: 16384 is Ctrl, as in 16384 + 'D', and 24649 = 16384 + 8192 + 'I', which the comment
    // names Shift+Ctrl+I.
    void everyBindingIsUniqueAndHasItsModifiers()
    {
        QSet<int> seen;
        for (const EditorKeys::Binding &b : EditorKeys::bindings()) {
            QVERIFY2(!seen.contains(b.code), qPrintable(QString::number(b.code)));
            seen.insert(b.code);
        }
        QCOMPARE(EditorKeys::commandFor(24649), EditorKeys::ecBlockIndent);   // Shift+Ctrl+I
        QCOMPARE(EditorKeys::commandFor(41005), EditorKeys::EcFoldCurrent);   // Shift+Alt+Insert
        QCOMPARE(EditorKeys::commandFor(16384 + 'D'), EditorKeys::ecNone);
        // The completion shortcut is kept out of the binding table, so it cannot clash with any
        // bound key.
        QVERIFY(!seen.contains(EditorKeys::CompletionShortcut));
    }

    // Shift+Ctrl+digit sets that numbered bookmark on the caret's line, Ctrl+digit jumps to it,
    // and bookmarkLine gives -1 for a bookmark that is not set.
    void bookmarks()
    {
        setDocument(m_editor, "zero\none\ntw|o\nthree");
        press(m_editor, "^+3");
        QCOMPARE(m_editor->bookmarkLine(3), 2);
        press(m_editor, "^Home ^3");
        // The jump restores the column as well as the line.
        QCOMPARE(document(m_editor), QByteArray("zero\none\ntw|o\nthree"));
        // The bookmark follows its line when lines are inserted above.
        press(m_editor, "^Home Enter ^3");
        QCOMPARE(m_editor->bookmarkLine(3), 3);
        QCOMPARE(m_editor->caretLine(), 3);
        // The same key on the same line clears it; Ctrl+3 then does nothing.
        press(m_editor, "^+3 ^Home ^3");
        QCOMPARE(m_editor->bookmarkLine(3), -1);
        QCOMPARE(m_editor->caretLine(), 0);
        // Shift turns the digit key into a symbol on a real keyboard.
        press(m_editor, "Down");
        QTest::keyClick(m_editor, Qt::Key_NumberSign, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(m_editor->bookmarkLine(3), 1);
        // Setting it elsewhere moves it.
        press(m_editor, "Down ^+3");
        QCOMPARE(m_editor->bookmarkLine(3), 2);
    }

    // After loading, every line is None, a typed line becomes Modified, and a successful save
    // turns Modified lines into Saved.
    void changeMarks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.py");
        writeFile(path, "a\nb\nc\n");
        m_editor->loadLinesFromFile(path);
        for (int line = 0; line < 3; ++line)
            QCOMPARE(m_editor->lineChange(line), TSynEdit::LineChange::None);

        press(m_editor, "Down 'x");
        QCOMPARE(m_editor->lineChange(0), TSynEdit::LineChange::None);
        QCOMPARE(m_editor->lineChange(1), TSynEdit::LineChange::Modified);
        QCOMPARE(m_editor->lineChange(2), TSynEdit::LineChange::None);

        m_editor->saveLinesToFile(path);
        QCOMPARE(readFile(path), QByteArray("a\nxb\nc\n"));
        QCOMPARE(m_editor->lineChange(1), TSynEdit::LineChange::Saved);

        // A failed save leaves the marks as they were.
        press(m_editor, "Down 'y");
        QCOMPARE(m_editor->lineChange(2), TSynEdit::LineChange::Modified);
        // The folders in this path do not exist, so the save throws.
        QVERIFY_THROWS_EXCEPTION(std::exception, m_editor->saveLinesToFile(dir.filePath("missing/dir/a.py")));
        QCOMPARE(m_editor->lineChange(1), TSynEdit::LineChange::Saved);
        QCOMPARE(m_editor->lineChange(2), TSynEdit::LineChange::Modified);

        // Loading starts without marks.
        m_editor->loadLinesFromFile(path);
        QCOMPARE(m_editor->lineChange(1), TSynEdit::LineChange::None);
    }

    // Each row checks which lines carry the Modified mark after the keys, one letter per line of
    // the result.
    void changedLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("marks");  // one letter per line: m modified, - none
        QTest::newRow("typing") << QByteArray("a\nb|\nc") << "'x" << "-m-";
        // Enter at the end of "a" leaves "a" unmarked and marks only the new empty line.
        QTest::newRow("Enter at the line end marks the new line") << QByteArray("a|\nb") << "Enter" << "-m-";
        QTest::newRow("Enter inside a line marks both halves") << QByteArray("a|b\nc") << "Enter" << "mm-";
        QTest::newRow("Ctrl+N at the line start") << QByteArray("a\n|b") << "^N" << "-m-";
        // Deleting "b" leaves "a" and "c", and neither of them takes over the mark of the deleted
        // line, even when "b" had been edited first.
        QTest::newRow("Ctrl+Y leaves the next line unmarked") << QByteArray("a\n|b\nc") << "^Y" << "--";
        QTest::newRow("Ctrl+Y of a changed line leaves the next one unmarked") << QByteArray("a\n|b\nc") << "'x ^Y"
                                                                              << "--";
        // Backspace at the start of "b" joins it into "ab", and only that joined line is marked.
        QTest::newRow("joining lines marks the joined one") << QByteArray("a\n|b\nc") << "BS" << "m-";
        // Shift+Down selects "xy" with its line end. The first Ctrl+V replaces it with the same
        // text and the second inserts it again before "z", so both "xy" lines are marked.
        QTest::newRow("paste of two lines") << QByteArray("|xy\nz") << "+Down ^C ^V ^V" << "mm-";
    }
    void changedLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, keys);
        QFETCH(QString, marks);
        setDocument(m_editor, text);
        press(m_editor, keys);
        QString actual;
        for (int line = 0; line < m_editor->lines().size(); ++line)
            actual += m_editor->lineChange(line) == TSynEdit::LineChange::Modified ? 'm' : '-';
        QCOMPARE(actual, marks);
    }

    void bytesRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("invalid UTF-8") << QByteArray("x = '\xff\xfe\xc3'\n") << QByteArray("x = '\xff\xfe\xc3'\n");
        QTest::newRow("NUL byte") << QByteArray("a\0b\n", 4) << QByteArray("a\0b\n", 4);
        QTest::newRow("Latin-1") << QByteArray("# caf\xe9 na\xefve\n") << QByteArray("# caf\xe9 na\xefve\n");
        QTest::newRow("CR LF and CR become LF") << QByteArray("a\r\nb\rc") << QByteArray("a\nb\nc\n");
        QTest::newRow("trailing blanks from the file stay") << QByteArray("a  \n\t\n") << QByteArray("a  \n\t\n");
        QTest::newRow("empty file") << QByteArray() << QByteArray();
    }
    // Each row loads a file, moves the caret through the document and saves. Bytes that are not
    // valid UTF-8, NUL bytes and the file's own trailing blanks come back unchanged, and only the
    // line ends change.
    void bytesRoundTrip()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, saved);
        QTemporaryDir dir;
        writeFile(dir.filePath("in.py"), file);
        m_editor->loadLinesFromFile(dir.filePath("in.py"));
        // Walk through every line so that the caret leaves each one.
        press(m_editor, "^End ^Home");
        m_editor->saveLinesToFile(dir.filePath("out.py"));
        QCOMPARE(readFile(dir.filePath("out.py")), saved);
    }

    // The 0xE9 bytes are not valid UTF-8. Typing on that line and on the next one must still leave
    // them byte for byte as they were.
    void editingKeepsForeignBytes()
    {
        QTemporaryDir dir;
        const QByteArray file("s = '\xe9t\xe9'\nx\n");
        writeFile(dir.filePath("in.py"), file);
        m_editor->loadLinesFromFile(dir.filePath("in.py"));
        press(m_editor, "Down End '1 Up End 'z");
        m_editor->saveLinesToFile(dir.filePath("out.py"));
        QCOMPARE(readFile(dir.filePath("out.py")), QByteArray("s = '\xe9t\xe9'z\nx1\n"));
    }

    // After the keys, the blanks typed at the end of "b" are gone, the line left empty between "
    // y" and "    z" has no indentation, and the blank typed after "z" is dropped, while "a  "
    // keeps its own blanks.
    void trailingBlanksTheUserLeaves()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("in.py"), "a  \nb\n    if x:\n");
        m_editor->loadLinesFromFile(dir.filePath("in.py"));
        // Blanks typed at a line end, and the indentation of a line left
        // empty, are not saved; the file's own blanks on a line nobody
        // touched are.
        press(m_editor, "Down End '\\ \\  Down End Enter 'y Enter Enter 'z\\ ");
        QCOMPARE(m_editor->lines(), (QList<QByteArray>{"a  ", "b", "    if x:", "    y", "", "    z"}));
        m_editor->saveLinesToFile(dir.filePath("out.py"));
        QCOMPARE(readFile(dir.filePath("out.py")), QByteArray("a  \nb\n    if x:\n    y\n\n    z\n"));
    }

    void loadFailureKeepsText()
    {
        setDocument(m_editor, "keep|");
        // The load of a missing path throws and leaves both the text and the caret as they were.
        QVERIFY_THROWS_EXCEPTION(std::exception, m_editor->loadLinesFromFile(QStringLiteral("/nonexistent/x.py")));
        QCOMPARE(document(m_editor), QByteArray("keep|"));
    }

    // clearAll empties the text and the undo history together, so the Ctrl+Z after it brings
    // nothing back.
    void clearAllEmptiesHistory()
    {
        setDocument(m_editor, "|");
        press(m_editor, "'abc");
        m_editor->clearAll();
        QCOMPARE(m_editor->lines(), QList<QByteArray>{});
        press(m_editor, "^Z");
        QCOMPARE(document(m_editor), QByteArray("|"));
    }

    // With nothing selected, Ctrl+C, Ctrl+Insert, Ctrl+X and Shift+Delete leave the clipboard and
    // the text alone.
    void copyWithoutSelectionKeepsClipboard()
    {
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        setDocument(m_editor, "ab|c");
        press(m_editor, "^C ^Ins");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        press(m_editor, "^X +Del");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(document(m_editor), QByteArray("ab|c"));
    }

private:
    TSynEdit *m_editor = nullptr;
};

// The commands of the main window that act on the editor.
class tst_editor_commands : public QObject {
    Q_OBJECT
private slots:
    // MenuItem7 adds the note line and "input()" after the last line. An empty last line is kept,
    // and a second call adds the pair again.
    void keepOpenLines_data()
    {
        QTest::addColumn<QList<QByteArray>>("before");
        QTest::addColumn<int>("times");
        QTest::addColumn<QList<QByteArray>>("after");
        const QByteArray note = "#Остановка закрытия окна";
        QTest::newRow("empty document") << QList<QByteArray>{} << 1 << QList<QByteArray>{note, "input()"};
        QTest::newRow("empty last line stays") << QList<QByteArray>{"x", ""} << 1
                                              << QList<QByteArray>{"x", "", note, "input()"};
        QTest::newRow("one empty line") << QList<QByteArray>{""} << 1
                                        << QList<QByteArray>{"", note, "input()"};
        QTest::newRow("indented last line") << QList<QByteArray>{"    y"} << 1
                                           << QList<QByteArray>{"    y", note, "input()"};
        QTest::newRow("twice") << QList<QByteArray>{"x"} << 2
                              << QList<QByteArray>{"x", note, "input()", note, "input()"};
    }
    void keepOpenLines()
    {
        QFETCH(QList<QByteArray>, before);
        QFETCH(int, times);
        QFETCH(QList<QByteArray>, after);
        // Each test builds the whole main window and works on its SynEdit1.
        TForm1 form;
        form.SynEdit1->setLines(before);
        // The caret is placed at position 0 and checked again at the end, so the command has to
        // add its lines without moving it.
        form.SynEdit1->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        for (int i = 0; i < times; ++i)
            form.MenuItem7Click(nullptr);
        QCOMPARE(form.SynEdit1->lines(), after);
        QCOMPARE(form.SynEdit1->caretPosition(), 0L);
    }

    // The size starts at 11. SpeedButton9 adds one point and SpeedButton8 takes one away, with no
    // lower limit: 12 - 14 = -2.
    void fontSizeStepsWithoutLimit()
    {
        TForm1 form;
        QCOMPARE(form.SynEdit1->fontSize(), 11);
        form.SpeedButton9Click(nullptr);
        QCOMPARE(form.SynEdit1->fontSize(), 12);
        for (int i = 0; i < 14; ++i) {
            form.SpeedButton8Click(nullptr);
            // Painting at each size, through zero and below, must not fail, and the drawn font
            // stays at least one pixel high.
            form.SynEdit1->grab();  // draws at every size, down to below zero
        }
        QCOMPARE(form.SynEdit1->fontSize(), -2);
        QVERIFY(form.SynEdit1->drawnFontPixels() >= 1);
        form.SynEdit1->setLines({"print(1)"});
        // Typing while the size is below zero must still work.
        QTest::keyClicks(form.SynEdit1, "x");
        // 13 steps up from -2 return to 11.
        for (int i = 0; i < 13; ++i)
            form.SpeedButton9Click(nullptr);
        QCOMPARE(form.SynEdit1->fontSize(), 11);
        const double dpi = form.SynEdit1->logicalDpiY();
        // The drawn pixel height is the point size scaled by dpi / 72 and rounded; at 96 dpi, 11 *
        // 96 / 72 = 14.67 gives 15.
        QCOMPARE(form.SynEdit1->drawnFontPixels(), int(std::lround(11 * dpi / 72)));
    }

    // MenuItem6 undoes the typed "b", MenuItem5 redoes it, and MenuItem4 selects the whole text, 0
    // to 2, with the caret at its end.
    void undoRedoPairing()
    {
        TForm1 form;
        form.SynEdit1->setLines({"a"});
        form.SynEdit1->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClicks(form.SynEdit1, "b");
        form.MenuItem6Click(nullptr);  // "Отменить"
        QCOMPARE(form.SynEdit1->lines(), QList<QByteArray>{"a"});
        form.MenuItem5Click(nullptr);  // "Повторить"
        QCOMPARE(form.SynEdit1->lines(), QList<QByteArray>{"ab"});
        form.MenuItem4Click(nullptr);
        QCOMPARE(form.SynEdit1->caretPosition(), 2L);
        QCOMPARE(form.SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 0L);
        QCOMPARE(form.SynEdit1->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND), 2L);
    }
};

int main(int argc, char **argv)
{
    // One QApplication serves both test objects, since the tests need widgets and the clipboard.
    QApplication app(argc, argv);
    // Each object lives in its own block, so it is destroyed before the next one runs. The results
    // are OR-ed, so the exit status is non-zero if either object has a failure.
    int status = 0;
    {
        tst_editor t;
        status |= QTest::qExec(&t, argc, argv);
    }
    {
        tst_editor_commands t;
        status |= QTest::qExec(&t, argc, argv);
    }
    return status;
}

#include "tst_editor.moc"
