// Word completion: which row Ctrl+Space highlights, and what accepting does
// to the text.
#include "EditorTestKit.h"

#include <QAbstractItemView>
#include <QtTest>

using namespace EditorTestKit;

// init makes a fresh editor for every case or data row, and cleanup deletes it, so item lists,
// text and the highlight never carry over from one row to the next.
class tst_completion : public QObject {
    Q_OBJECT
private slots:
    void init() { openEditor(m_editor); }
    void cleanup() { delete m_editor; }

    void highlight_data()
    {
        QTest::addColumn<QStringList>("words");
        // In text and expected documents, "|" marks where the caret is.
        QTest::addColumn<QByteArray>("text");
        // Key strings separate keys by blanks. A leading ' types the rest as text, ^ adds Ctrl, +
        // adds Shift and ! adds Alt, as the row names show.
        QTest::addColumn<QString>("typed");    // keys pressed before Ctrl+Space
        QTest::addColumn<QString>("expected");  // the highlighted word

        const QStringList iii = {"import", "input", "int"};
        QTest::newRow("in") << iii << QByteArray("|") << "'in" << "input";
        QTest::newRow("IN ignores case") << iii << QByteArray("|") << "'IN" << "input";
        // "x" starts no word, so the highlight stays on row 0 of the freshly set list.
        QTest::newRow("no match stays on first") << iii << QByteArray("|") << "'x" << "import";
        QTest::newRow("empty prefix") << iii << QByteArray("a = |") << "" << "import";
        // Only the typed "int" counts as the prefix, not "f(int", so it matches "int" at row 2.
        QTest::newRow("prefix stops at bracket") << iii << QByteArray("f(|") << "'int" << "int";
        QTest::newRow("prefix stops at dot") << iii << QByteArray("x.|") << "'inp" << "input";
        // The prefix runs back to a blank, so "x=in" matches nothing although
        // accepting would replace only "in".
        QTest::newRow("prefix is not the identifier") << QStringList{"alpha", "input"} << QByteArray("|") << "'x=in"
                                                     << "alpha";
        // Case folding covers Cyrillic: "ПРИВ" matches "Привет" first, in list order. Without that
        // folding nothing would match and the highlight would stay on "печать".
        QTest::newRow("Cyrillic ignores case") << QStringList{"печать", "Привет", "привет"} << QByteArray("|")
                                              << "'ПРИВ" << "Привет";
        // Neither "zeta" nor "int" starts with "a", so the first match is "alpha" at row 3.
        // Sorting or removing duplicates would move it to a different row and change the row count
        // checked below.
        QTest::newRow("duplicates keep file order") << QStringList{"zeta", "int", "int", "alpha"}
                                                   << QByteArray("|") << "'a" << "alpha";
    }
    void highlight()
    {
        QFETCH(QStringList, words);
        QFETCH(QByteArray, text);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        // Items go in as UTF-8 bytes because the completion list holds QByteArray items. The
        // highlighted item is decoded back for the comparison.
        QList<QByteArray> items;
        for (const QString &w : words)
            items.append(w.toUtf8());
        m_editor->completion()->setItemList(items);
        setDocument(m_editor, text);
        press(m_editor, typed);
        press(m_editor, "^Space");
        TSynCompletion *c = m_editor->completion();
        QVERIFY(c->isOpen());
        // position() is the index of the highlighted item in itemList.
        QCOMPARE(QString::fromUtf8(c->itemList().at(c->position())), expected);
        // The list is shown whole, in file order.
        auto *view = qobject_cast<QAbstractItemView *>(c->popup());
        QVERIFY(view);
        QCOMPARE(view->model()->rowCount(), words.size());
        // The popup's current row must match position(), so what is shown and what Enter accepts
        // are the same item.
        QCOMPARE(view->currentIndex().row(), c->position());
    }

    // One editor serves several openings here. "int" puts the highlight on row 2, Esc closes the
    // popup and Enter starts a new line. Opening again with "x", which matches nothing, leaves the
    // highlight on row 2 instead of going back to 0.
    void highlightStaysWhenNothingMatches()
    {
        m_editor->completion()->setItemList({"import", "input", "int"});
        setDocument(m_editor, "|");
        press(m_editor, "'int ^Space");
        QCOMPARE(m_editor->completion()->position(), 2);
        press(m_editor, "Esc Enter 'x ^Space");
        QCOMPARE(m_editor->completion()->position(), 2);
        // A shorter list never leaves the highlight outside it.
        m_editor->completion()->setItemList({"a", "b"});
        press(m_editor, "Esc ^Space Enter");
        // Enter replaced the typed "x" with "a", not "b": once the list is down to two items, row
        // 2 falls back to row 0.
        QCOMPARE(document(m_editor), QByteArray("int\na|"));
    }

    void accept_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("expected");
        // Whether the popup is still open after all the keys.
        QTest::addColumn<bool>("open");

        const QStringList words = {"import", "print", "input"};
        // Enter replaces the whole identifier around the caret, "prnt" on both sides of it. The
        // next row shows that Shift+Enter replaces only "pr" and keeps "nt".
        QTest::newRow("Enter replaces the whole identifier") << words << QByteArray("x = pr|nt") << "^Space Enter"
                                                            << QByteArray("x = print|") << false;
        QTest::newRow("Shift+Enter replaces the part before the caret")
            << words << QByteArray("pr|nt") << "^Space +Enter" << QByteArray("print|nt") << false;
        // "(" accepts "print", and the bracket itself does not end up in the text.
        QTest::newRow("opening parenthesis accepts without itself") << words << QByteArray("pr|") << "^Space '("
                                                                   << QByteArray("print|") << false;
        QTest::newRow("blank accepts") << words << QByteArray("pr|") << "^Space Space" << QByteArray("print|") << false;
        // Letters typed while the popup is open go into the text and narrow the match: "inp"
        // highlights "input", and Enter replaces "inp" with it.
        QTest::newRow("letters type and refine") << words << QByteArray("|") << "^Space 'inp Enter"
                                                << QByteArray("input|") << false;
        // Backspace removes the "x", the prefix "pr" highlights "print", and Enter replaces "pr"
        // with it.
        QTest::newRow("Backspace shortens the prefix") << words << QByteArray("prx|") << "^Space BS Enter"
                                                      << QByteArray("print|") << false;
        // With an empty prefix, Backspace closes the popup without deleting the blank before the
        // caret.
        QTest::newRow("Backspace on empty prefix closes") << words << QByteArray("a |") << "^Space BS"
                                                         << QByteArray("a |") << false;
        // Del turns "pr|xy" into "pr|y", and Enter then replaces the whole identifier "pry" with
        // "print".
        QTest::newRow("Delete removes after the caret") << words << QByteArray("pr|xy") << "^Space Del Enter"
                                                       << QByteArray("print|") << false;
        QTest::newRow("Escape leaves the text") << words << QByteArray("pr|") << "^Space Esc" << QByteArray("pr|")
                                               << false;
        QTest::newRow("Ctrl+letter closes") << words << QByteArray("pr|") << "^Space ^A" << QByteArray("pr|") << false;
        // Down twice and Up once from row 0 end on row 1, "print".
        QTest::newRow("arrows move the highlight") << words << QByteArray("|") << "^Space Down Down Up Enter"
                                                  << QByteArray("print|") << false;
        // End goes to the last row, "input". Home, used further down, goes to row 0.
        QTest::newRow("End and Home") << words << QByteArray("|") << "^Space End Enter" << QByteArray("input|")
                                     << false;
        // These keys neither move the caret nor close the popup. This is the only row that expects
        // it to stay open.
        QTest::newRow("Left Right Tab do nothing") << words << QByteArray("pr|") << "^Space Left Right Tab"
                                                  << QByteArray("pr|") << true;
        // A list of one item is put in at once without a popup, replacing the whole identifier
        // "prt" around the caret.
        QTest::newRow("one word goes in at once") << QStringList{"print"} << QByteArray("x = p|rt") << "^Space"
                                                 << QByteArray("x = print|") << false;
        QTest::newRow("empty list does nothing") << QStringList{} << QByteArray("pr|") << "^Space"
                                                << QByteArray("pr|") << false;
        // Only plain Ctrl+Space opens the popup. Adding Shift, or Alt in the next row, leaves both
        // the text and the popup as they were.
        QTest::newRow("Shift+Ctrl+Space does not open") << words << QByteArray("pr|") << "^+Space"
                                                       << QByteArray("pr|") << false;
        QTest::newRow("Ctrl+Alt+Space does not open") << words << QByteArray("pr|") << "^!Space"
                                                     << QByteArray("pr|") << false;
        // Cyrillic letters belong to the identifier, so "печ" is replaced as a whole.
        QTest::newRow("identifier with non-ASCII letters") << QStringList{"печать", "print"}
                                                          << QByteArray("x = пе|ч") << "^Space Enter"
                                                          << QByteArray("x = печать|") << false;
        // The caret goes two columns past the end of "ab". Accepting fills the gap with two
        // blanks, and Down picks row 1, "print".
        QTest::newRow("beyond the line end") << words << QByteArray("ab|") << "Right Right ^Space Down Enter"
                                            << QByteArray("ab  print|") << false;
    }
    void accept()
    {
        QFETCH(QStringList, words);
        QFETCH(QByteArray, text);
        QFETCH(QString, keys);
        QFETCH(QByteArray, expected);
        QFETCH(bool, open);
        QList<QByteArray> items;
        for (const QString &w : words)
            items.append(w.toUtf8());
        m_editor->completion()->setItemList(items);
        setDocument(m_editor, text);
        press(m_editor, keys);
        QCOMPARE(document(m_editor), expected);
        QCOMPARE(m_editor->completion()->isOpen(), open);
    }

    // The replaced range is the identifier: ASCII letters, digits and "_",
    // and letters outside ASCII; anything else outside ASCII ends it. The
    // same range serves the single word inserted at once and the popup.
    void replacedRange_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("guillemet") << QByteArray("«pri|") << QByteArray("«print|");
        QTest::newRow("em dash") << QByteArray("a—pri|") << QByteArray("a—print|");
        QTest::newRow("curly quotes on both sides") << QByteArray("“pri|nt”") << QByteArray("“print|”");
        QTest::newRow("numero sign") << QByteArray("№pri|") << QByteArray("№print|");
        QTest::newRow("euro sign after the caret") << QByteArray("pri|nt€x") << QByteArray("print|€x");
        // The non-breaking space is not a letter, so it ends the identifier and stays in place.
        QTest::newRow("non-breaking space") << QByteArray("x\u00a0pri|") << QByteArray("x\u00a0print|");
        // A digit outside ASCII ends the identifier, although ASCII digits belong to it.
        QTest::newRow("digit outside ASCII") << QByteArray("٣pri|") << QByteArray("٣print|");
        QTest::newRow("Cyrillic letters belong to it") << QByteArray("x=пе|ч") << QByteArray("x=print|");
        QTest::newRow("Greek letter belongs to it") << QByteArray("(λpri|") << QByteArray("(print|");
        QTest::newRow("letter with a combining mark") << QByteArray("-e\u0301pri|") << QByteArray("-print|");
        // A letter outside the basic plane, a surrogate pair in UTF-16, belongs to the identifier
        // just as other letters do.
        QTest::newRow("letter outside the basic plane") << QByteArray(".\U0001D465pri|") << QByteArray(".print|");
        // A byte that is not valid UTF-8 ends the identifier and is left as it was.
        QTest::newRow("byte that is not UTF-8") << QByteArray("\xffpri|") << QByteArray("\xffprint|");
        // "_" and ASCII digits join the identifier, so "_9pri" is replaced and only "#" stays.
        QTest::newRow("ASCII digits and underscore") << QByteArray("#_9pri|") << QByteArray("#print|");
    }
    void replacedRange()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        // One word goes in at once; through the popup, "print" is the first row.
        const QList<std::pair<QList<QByteArray>, QString>> ways = {{{"print"}, "^Space"},
                                                                   {{"print", "import"}, "^Space Home Enter"}};
        // Both ways must replace exactly the same range of the same starting text, so the popup
        // and the direct insert cannot disagree.
        for (const auto &[words, keys] : ways) {
            m_editor->completion()->setItemList(words);
            setDocument(m_editor, text);
            press(m_editor, keys);
            QCOMPARE(document(m_editor), expected);
        }
    }

    void acceptanceIsOneUndoStep()
    {
        m_editor->completion()->setItemList({"import", "print"});
        setDocument(m_editor, "x = pr|nt");
        press(m_editor, "^Space Enter");
        QCOMPARE(document(m_editor), QByteArray("x = print|"));
        // One undo step brings back "x = prnt", so removing the old identifier and inserting the
        // word count as one step. Only the lines are compared because the caret's place after undo
        // is not checked.
        press(m_editor, "^Z");
        QCOMPARE(m_editor->lines(), QList<QByteArray>{"x = prnt"});
        // Shift+Ctrl+Z redoes that single step and restores the accepted text with the caret after
        // it.
        press(m_editor, "+^Z");
        QCOMPARE(document(m_editor), QByteArray("x = print|"));
    }

    void popupGeometry()
    {
        QStringList words;
        // 50 items are more than the popup shows at once, so its height is capped.
        for (int i = 0; i < 50; ++i)
            words << QStringLiteral("word%1").arg(i);
        QList<QByteArray> items;
        for (const QString &w : words)
            items.append(w.toUtf8());
        m_editor->completion()->setItemList(items);
        setDocument(m_editor, "abc\n    |");
        press(m_editor, "^Space");
        QWidget *popup = m_editor->completion()->popup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->width(), 262);
        auto *view = qobject_cast<QAbstractItemView *>(popup);
        // Counts the visible rows from the viewport height. For example, rows of 16 pixels in a
        // 159-pixel viewport give (159 + 1) / 16 = 10.
        const int rows = (view->viewport()->height() + 1) / view->sizeHintForRow(0);
        QCOMPARE(rows, 10);
        // Below the caret's line, at the caret's column.
        const long pos = m_editor->caretPosition();
        // Scintilla gives the caret's point in viewport coordinates. Mapping it to global
        // coordinates makes it comparable with the position of the popup window.
        const QPoint caret = m_editor->viewport()->mapToGlobal(
            QPoint(int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                   int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos))));
        QCOMPARE(popup->x(), caret.x());
        QVERIFY(popup->y() > caret.y());
    }

    void loadsWordFileInOrderWithDuplicates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("key_korvel.ini");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Mixed line endings: the "\r" of the first line must not end up in the first item, and
        // the repeated "print" is kept.
        f.write("print\r\nimport\nprint\n");
        f.close();
        m_editor->completion()->loadFromFile(path);
        QCOMPARE(m_editor->completion()->itemList(), (QList<QByteArray>{"print", "import", "print"}));
        // A missing file leaves the list as it was.
        QVERIFY_THROWS_EXCEPTION(std::exception, m_editor->completion()->loadFromFile(dir.filePath("missing.ini")));
        QCOMPARE(m_editor->completion()->itemList().size(), 3);
    }

private:
    // Created in init and deleted in cleanup for every case or row.
    TSynEdit *m_editor = nullptr;
};

QTEST_MAIN(tst_completion)
#include "tst_completion.moc"
