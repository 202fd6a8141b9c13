// The keyword list dialog: loading on every showing, search, add, delete,
// sort, save with the file's byte-order mark, and the exit that reloads the
// editor's completion words.
#include "tst_dialog_support.h"

#include "testsupport/TestSupport.h"
#include "ui/main/SourceEditor.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace DialogTest;
using TestSupport::ErrorCapture;

// Each test starts from a new dialog and a deleted word file, so neither the sorted flag nor the
// file's contents carry over between tests.
class KeywordListTest : public QObject {
    Q_OBJECT

    QString wordFile() const { return inProgramDir(QStringLiteral("key_korvel.ini")); }
    // Returns -1 when nothing is selected, otherwise the row of the first selected item.
    int selectedRow() const
    {
        const QList<QListWidgetItem *> selected = Form4->ListBox1->selectedItems();
        return selected.isEmpty() ? -1 : Form4->ListBox1->row(selected.first());
    }
    // A fresh dialog each time: the sorted flag lives as long as the dialog.
    void freshDialog()
    {
        // The old dialog is deleted and a new one is made with Form1 as its parent, which resets
        // its sorted flag.
        delete Form4;
        Form4 = new TForm4(Form1);
    }
    // Writes the file, shows the dialog, then waits until the list holds as many items as the file
    // has lines; the lines are counted with the same decoding, so files with a byte-order mark or
    // in UTF-16 give the right count.
    void showWith(const QByteArray &file)
    {
        TestSupport::writeFile(wordFile(), file);
        Form4->show();
        TextLines::Mark mark;
        const auto lines = TextLines::splitLines(TextLines::decode(file, &mark));
        QTRY_COMPARE(Form4->ListBox1->count(), int(lines.size()));
    }

private slots:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init()
    {
        freshDialog();
        QFile::remove(wordFile());
    }
    void cleanup() { Form4->hide(); }

    void search_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<bool>("sort");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");  // the item's text, with its case
        QTest::addColumn<int>("row");
        const QStringList print{"print", "Print", "def"};
        // A match is a whole item compared without case, and the first match wins: "PRINT" selects
        // row 0, "print"; "pri" and "prints" select nothing.
        QTest::newRow("case ignored, first of two") << print << false << "PRINT" << "print" << 0;
        QTest::newRow("prefix is no match") << print << false << "pri" << "" << -1;
        QTest::newRow("longer is no match") << print << false << "prints" << "" << -1;
        QTest::newRow("empty text, no empty item") << print << false << "" << "" << -1;
        // Empty text selects an empty item when the list has one, and nothing otherwise.
        QTest::newRow("empty text finds empty item") << QStringList{"a", "", "b"} << false << "" << "" << 1;
        QTest::newRow("Cyrillic case") << QStringList{"класс", "Функция"} << false << "ФУНКЦИЯ" << "Функция" << 1;
        // Once sorted, equal words keep their file order, so "print" finds "Print" at row 1 of
        // and, Print, print, PRINT, zip.
        QTest::newRow("sorted, first of equal") << QStringList{"zip", "Print", "and", "print", "PRINT"} << true
                                                << "print" << "Print" << 1;
        QTest::newRow("sorted, last item") << QStringList{"c", "b", "a"} << true << "C" << "c" << 2;
        QTest::newRow("sorted, before all") << QStringList{"c", "b"} << true << "a" << "" << -1;
        QTest::newRow("sorted, after all") << QStringList{"c", "b"} << true << "d" << "" << -1;
        QTest::newRow("sorted, between") << QStringList{"c", "a"} << true << "b" << "" << -1;
    }
    void search()
    {
        QFETCH(QStringList, words);
        QFETCH(bool, sort);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(int, row);
        showWith(words.join(QLatin1Char('\n')).toUtf8() + '\n');
        if (sort)
            Form4->Button1->click();
        // Typing moves the selection as soon as the text is an item...
        Form4->Edit1->setText(QStringLiteral("something else"));
        Form4->Edit1->setText(text);
        QCOMPARE(selectedRow(), row);
        if (row >= 0)
            QCOMPARE(Form4->ListBox1->item(row)->text(), selected);
        // ...and "Поиск" finds the same.
        Form4->ListBox1->clearSelection();
        Form4->Button6->click();
        QCOMPARE(selectedRow(), row);
    }

    void typingWordByWord()
    {
        showWith("print\nPrint\n");
        Form4->Edit1->clear();
        // "pri" matches no item; adding "nt" gives "print", which selects row 0; the backspace to
        // "prin" clears the selection again.
        QTest::keyClicks(Form4->Edit1, QStringLiteral("pri"));
        QCOMPARE(selectedRow(), -1);
        QTest::keyClicks(Form4->Edit1, QStringLiteral("nt"));
        QCOMPARE(selectedRow(), 0);
        QTest::keyClick(Form4->Edit1, Qt::Key_Backspace);
        QCOMPARE(selectedRow(), -1);
    }

    void addAndSave_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("sort");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QByteArray>("saved");
        // Unsorted, Add appends every word, including an empty one and a duplicate, and keeps the
        // word in the field.
        QTest::newRow("empty and duplicate") << QByteArray("print\nlen\n") << false << QStringList{"", "print"}
                                             << QByteArray("print\nlen\n\nprint\n");
        // Sorted, an added word goes before the items it equals without case: c, B, a sorts to a,
        // B, c; "b" goes in before "B", and "0" goes first.
        QTest::newRow("sorted, before equal items") << QByteArray("c\nB\na\n") << true << QStringList{"b", "0"}
                                                    << QByteArray("0\na\nb\nB\nc\n");
        QTest::newRow("sorted, empty goes first") << QByteArray("b\na\n") << true << QStringList{""}
                                                  << QByteArray("\na\nb\n");
        // The UTF-8 mark is written back, and every line, including CRLF ones, is saved ending in
        // a bare newline.
        QTest::newRow("UTF-8 mark kept") << QByteArray("\xEF\xBB\xBFone\r\ntwo\n") << false << QStringList{"три"}
                                         << QByteArray("\xEF\xBB\xBFone\ntwo\nтри\n");
        // A file that starts with the UTF-16 little-endian mark is saved in UTF-16 with the mark.
        QTest::newRow("UTF-16 mark kept") << QByteArray("\xFF\xFEo\0k\0\n\0", 8) << false << QStringList{"x"}
                                          << QByteArray("\xFF\xFEo\0k\0\n\0x\0\n\0", 12);
        // Saving adds no mark to a file that had none, and ends its last line with a newline.
        QTest::newRow("no mark added") << QByteArray("one") << false << QStringList{"two"}
                                       << QByteArray("one\ntwo\n");
    }
    void addAndSave()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, sort);
        QFETCH(QStringList, added);
        QFETCH(QByteArray, saved);
        showWith(file);
        if (sort)
            Form4->Button1->click();
        for (const QString &word : added) {
            Form4->Edit1->setText(word);
            Form4->Button3->click();
            QCOMPARE(Form4->Edit1->text(), word);
        }
        QCOMPARE(TestSupport::readFile(wordFile()), file);  // nothing saved yet
        Form4->Button2->click();
        QCOMPARE(TestSupport::readFile(wordFile()), saved);
    }

    void addKeepsTheSelection()
    {
        showWith("a\nb\n");
        Form4->Edit1->setText(QStringLiteral("b"));
        QCOMPARE(selectedRow(), 1);
        Form4->Button3->click();
        // Adding "b" appends a second "b" at the end, but the selection stays on row 1.
        QCOMPARE(Form4->items(), (QStringList{"a", "b", "b"}));
        QCOMPARE(selectedRow(), 1);
    }

    void deleteRemovesOnlyTheSelected()
    {
        showWith("a\nb\nc\n");
        Form4->Edit1->setText(QStringLiteral("zzz"));
        // No item matches "zzz", so Delete removes nothing; "B" selects "b" without case and
        // removes it; the third click finds nothing selected and removes nothing.
        Form4->Button4->click();
        QCOMPARE(Form4->items(), (QStringList{"a", "b", "c"}));
        Form4->Edit1->setText(QStringLiteral("B"));
        Form4->Button4->click();
        QCOMPARE(Form4->items(), (QStringList{"a", "c"}));
        Form4->Button4->click();
        QCOMPARE(Form4->items(), (QStringList{"a", "c"}));
    }

    void sortedFlagOutlivesTheShowing()
    {
        showWith("delta\nAlpha\ncharlie\nbravo\n");
        QVERIFY(!Form4->sorted());
        // Sorting sets a flag that lasts as long as this dialog: the file is not rewritten, yet
        // the next showing lists what it loads in sorted order.
        Form4->Button1->click();
        QVERIFY(Form4->sorted());
        QCOMPARE(Form4->items(), (QStringList{"Alpha", "bravo", "charlie", "delta"}));
        Form4->hide();
        // The file is untouched, but the next showing lists it sorted.
        TestSupport::writeFile(wordFile(), "zulu\necho\nAlpha\n");
        Form4->show();
        QTRY_COMPARE(Form4->items(), (QStringList{"Alpha", "echo", "zulu"}));
        QVERIFY(Form4->sorted());
        QCOMPARE(TestSupport::readFile(wordFile()), QByteArray("zulu\necho\nAlpha\n"));
        // Sorting again changes nothing.
        Form4->Button1->click();
        QCOMPARE(Form4->items(), (QStringList{"Alpha", "echo", "zulu"}));
    }

    void sortKeepsTheSelectedWord()
    {
        showWith("b\na\nc\n");
        // After the sort, the selection follows the word "b" from row 0 to row 1.
        Form4->ListBox1->setCurrentRow(0);  // "b"
        Form4->Button1->click();
        QCOMPARE(Form4->items(), (QStringList{"a", "b", "c"}));
        QCOMPARE(selectedRow(), 1);
    }

    void everyShowingLoadsOnce()
    {
        ErrorCapture errors;
        // Missing file at the first showing: the error, an empty list.
        for (int showing = 1; showing <= 3; ++showing) {
            runModal(Form4, [] {});
            QTRY_COMPARE(errors.messages.size(), showing);
        }
        QVERIFY2(errors.messages[0].startsWith(QStringLiteral("Unable to open file \"%1\": ").arg(wordFile())),
                 qPrintable(errors.messages[0]));
        QCOMPARE(Form4->ListBox1->count(), 0);

        // Unsaved edits are gone at the next showing.
        TestSupport::writeFile(wordFile(), "one\ntwo\n");
        runModal(Form4, [] {
            QTRY_COMPARE(Form4->ListBox1->count(), 2);
            Form4->Edit1->setText(QStringLiteral("three"));
            Form4->Button3->click();
        });
        // The next showing reloads the file, so the unsaved "three" is gone, no new error is
        // reported and nothing is selected.
        runModal(Form4, [] { QTRY_COMPARE(Form4->items(), (QStringList{"one", "two"})); });
        QCOMPARE(errors.messages.size(), 3);
        QCOMPARE(selectedRow(), -1);

        // A file gone later: the list keeps what it had.
        QFile::remove(wordFile());
        // When the file goes missing later, the failed load leaves the earlier items in the list,
        // and Save then creates the file from them.
        runModal(Form4, [] {});
        QTRY_COMPARE(errors.messages.size(), 4);
        QCOMPARE(Form4->items(), (QStringList{"one", "two"}));
        // Saving then creates the file.
        Form4->Button2->click();
        QCOMPARE(TestSupport::readFile(wordFile()), QByteArray("one\ntwo\n"));
    }

    void saveFailureChangesNothing()
    {
        ErrorCapture errors;
        showWith("one\n");
        QFile::remove(wordFile());
        // A folder with the file's name makes creating it fail; the list keeps its items and the
        // dialog stays open.
        QDir(ProgramDir).mkdir(QStringLiteral("key_korvel.ini"));
        Form4->Button2->click();
        QDir(ProgramDir).rmdir(QStringLiteral("key_korvel.ini"));
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages[0].startsWith(QStringLiteral("Unable to create file \"%1\": ").arg(wordFile())),
                 qPrintable(errors.messages[0]));
        QCOMPARE(Form4->items(), QStringList{"one"});
        QVERIFY(Form4->isVisible());
    }

    void exitReloadsTheCompletionFromTheFile()
    {
        ErrorCapture errors;
        TestSupport::writeFile(wordFile(), "\xEF\xBB\xBFimport\nfrom\n");
        Form1->SynCompletion1->setItemList({"old"});
        runModal(Form4, [] {
            QTRY_COMPARE(Form4->ListBox1->count(), 2);
            Form4->Edit1->setText(QStringLiteral("unsaved"));
            Form4->Button3->click();
            // Button5 reloads the completion words from the file on disk, not from the list, so
            // the unsaved "unsaved" is left out and the mark is not part of "import".
            Form4->Button5->click();
            QVERIFY(!Form4->isVisible());
        });
        QCOMPARE(Form1->SynCompletion1->itemList(), (QList<QByteArray>{"import", "from"}));
        QCOMPARE(errors.messages, QStringList());
    }

    void exitWithoutTheFileStaysOpen()
    {
        ErrorCapture errors;
        TestSupport::writeFile(wordFile(), "import\n");
        Form1->SynCompletion1->setItemList({"kept"});
        runModal(Form4, [&] {
            QTRY_COMPARE(Form4->ListBox1->count(), 1);
            // With the file deleted while the dialog is open, Button5 reports that it cannot open
            // the file, keeps the dialog open and leaves the completion words as they were.
            QFile::remove(wordFile());
            Form4->Button5->click();
            QVERIFY(Form4->isVisible());
            QCOMPARE(errors.messages.size(), 1);
            QVERIFY(errors.messages[0].startsWith(QStringLiteral("Unable to open file \"%1\": ").arg(wordFile())));
            // The close box still closes it.
            Form4->close();
        });
        QCOMPARE(Form1->SynCompletion1->itemList(), QList<QByteArray>{"kept"});
    }
};

QTEST_MAIN(KeywordListTest)
#include "tst_keyword_list.moc"
