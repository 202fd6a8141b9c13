// The about window: its texts with their exact blanks, the version memo
// rebuilt on every showing, and the tab the user left it on.
#include "tst_dialog_support.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>

using namespace DialogTest;

// Every case works on the one set of windows that startProgram makes, and Qt Test runs the slots
// in the order they are declared. The first case checks Form5 before it has ever been shown, so
// later cases put TabSheet2 back and leave the dialog hidden.
class AboutDialogTest : public QObject {
    Q_OBJECT

    static QStringList linesOf(const QPlainTextEdit *memo)
    {
        // Collects one entry per text block, blanks kept, so a trailing newline would show up as
        // an extra empty entry.
        QStringList lines;
        for (QTextBlock b = memo->document()->begin(); b.isValid(); b = b.next())
            lines << b.text();
        return lines;
    }

private slots:
    void initTestCase()
    {
        startProgram();
        // VersionText is set before any showing, with blanks on both sides, so the comparisons
        // below also check that those blanks reach Memo1 unchanged.
        VersionText = QStringLiteral("  [Версия 0.077]  ");
    }
    void cleanupTestCase() { endProgram(); }

    void firstShowingOpensOnTheProject()
    {
        QCOMPARE(Form5->PageControl1->currentWidget(), Form5->TabSheet2);
        QCOMPARE(Form5->PageControl1->tabText(0), QStringLiteral("Версия"));
        QCOMPARE(Form5->PageControl1->tabText(1), QStringLiteral("О проекте"));
        QCOMPARE(Form5->PageControl1->tabText(2), QStringLiteral("Участники"));
        QCOMPARE(linesOf(Form5->Memo2), (QStringList{" ", "Korvel простой редактор python файлов.",
                                                     "Программа имеет версии для ОС Astra Linux Common Edition"}));
        const QStringList people = linesOf(Form5->Memo3);
        QCOMPARE(people.size(), 4);
        QVERIFY(people[0].startsWith(QStringLiteral("Координатор проекта - ")));
        QVERIFY(people[1].startsWith(QStringLiteral("Программирование - ")));
        QVERIFY(people[2].startsWith(QStringLiteral("Тестирование -  ")));
        // The fourth line is a 33-blank indent, the same width that is cut off further down to get
        // the name it holds.
        QVERIFY(people[3].startsWith(QString(33, QLatin1Char(' '))));
        // Two persons in all, each named in full.
        const QString coordinator = people[0].mid(22), programmer = people[1].mid(19);
        // The offsets equal the prefix lengths checked above: 22 for the coordinator, 19 for
        // programming, 16 for testing with its two blanks, 33 for the indent. So the testing line
        // repeats the coordinator and the indented line repeats the programmer.
        QCOMPARE(people[2].mid(16), coordinator);
        QCOMPARE(people[3].mid(33), programmer);
        QVERIFY(!coordinator.startsWith(QLatin1Char(' ')) && coordinator.count(QLatin1Char(' ')) >= 1);
        QVERIFY(!programmer.startsWith(QLatin1Char(' ')) && programmer.count(QLatin1Char(' ')) >= 1);
        QVERIFY(coordinator != programmer);
    }

    void versionIsOneLineAfterEveryShowing()
    {
        // Memo1 is empty before the first showing, so the text seen later is put there when the
        // dialog is shown, not when it is built.
        QCOMPARE(Form5->Memo1->toPlainText(), QString());
        for (int showing = 0; showing < 3; ++showing) {
            // QTRY_COMPARE waits for the text inside the modal loop. The line count checked after
            // exec catches showings that append instead of replace, which would give two or three
            // entries.
            runModal(Form5, [] { QTRY_COMPARE(Form5->Memo1->toPlainText(), VersionText); });
            QCOMPARE(linesOf(Form5->Memo1), QStringList{VersionText});
        }
    }

    void lastTabIsKept()
    {
        // The first showing changes the tab inside the modal loop, and the second checks that it
        // is still selected when shown again.
        runModal(Form5, [] { Form5->PageControl1->setCurrentWidget(Form5->TabSheet3); });
        runModal(Form5, [] { QCOMPARE(Form5->PageControl1->currentWidget(), Form5->TabSheet3); });
        // Puts back the tab the first case expects, for later cases.
        Form5->PageControl1->setCurrentWidget(Form5->TabSheet2);
    }

    void memosCannotBeTouched()
    {
        Form5->show();
        for (QPlainTextEdit *memo : {Form5->Memo1, Form5->Memo2, Form5->Memo3}) {
            // A disabled widget does not take focus, which is what the setFocus check below
            // depends on.
            QVERIFY(!memo->isEnabled());
            QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
            memo->setFocus();
            QVERIFY(!memo->hasFocus());
        }
        Form5->hide();
    }
};

QTEST_MAIN(AboutDialogTest)
#include "tst_about_dialog.moc"
