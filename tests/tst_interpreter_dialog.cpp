// The interpreter settings dialog: which command each choice applies, when
// the field selects the alternative, what "Сохранить" writes and where.
#include "tst_dialog_support.h"

#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace DialogTest;
using TestSupport::ErrorCapture;

// Interpreter is set to "unchanged" before each row, so a test can tell whether any button applied
// a command at all.
class InterpreterDialogTest : public QObject {
    Q_OBJECT

    QRadioButton *radio(int n) const
    {
        // Maps button numbers 1 to 6 onto the six radio buttons; any other number indexes past the
        // array.
        QRadioButton *all[] = {Form6->RadioButton1, Form6->RadioButton2, Form6->RadioButton3,
                               Form6->RadioButton4, Form6->RadioButton5, Form6->RadioButton6};
        return all[n - 1];
    }
    int checkedRadio() const
    {
        // Returns 0 when no button is checked, the number of the only checked one, or -1 when two
        // or more are checked; for example, with 2 and 5 checked it becomes 2 at n=2 and then -1
        // at n=5, and stays -1.
        int checked = 0;
        for (int n = 1; n <= 6; ++n)
            if (radio(n)->isChecked())
                checked = checked ? -1 : n;  // -1: more than one
        return checked;
    }

private slots:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }
    void init()
    {
        Form6->Edit1->clear();
        Form6->RadioButton1->setChecked(true);
        Interpreter = QStringLiteral("unchanged");
        // Setting the current folder to the temp folder lets saveWritesTheCommandAndStaysOpen show
        // that saving moves it to ProgramDir.
        QFile::remove(inProgramDir(QStringLiteral("alter.ini")));
        QDir::setCurrent(QDir::tempPath());
    }

    void okAppliesTheCheckedCommand_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        // Button 1 applies plain "python3"; the field's text counts only when button 2 is checked,
        // as the "python3.10" row's ignored field shows.
        QTest::newRow("python3.5 means python3") << 1 << "" << "python3";
        QTest::newRow("field") << 2 << "/opt/py/bin/python3 -X dev" << "/opt/py/bin/python3 -X dev";
        QTest::newRow("field with blanks kept") << 2 << "  python3  " << "  python3  ";
        QTest::newRow("empty field") << 2 << "" << "";
        QTest::newRow("python3.10") << 3 << "ignored" << "python3.10";
        QTest::newRow("python3.7") << 4 << "" << "python3.7";
        QTest::newRow("python3.8") << 5 << "" << "python3.8";
        QTest::newRow("python3.9") << 6 << "" << "python3.9";
    }
    void okAppliesTheCheckedCommand()
    {
        QFETCH(int, button);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        runModal(Form6, [&] {
            Form6->Edit1->setText(field);
            radio(button)->setChecked(true);
            QCOMPARE(checkedRadio(), button);
            // Button2 applies the checked command and closes the dialog; it must not write
            // alter.ini.
            Form6->Button2->click();
            QVERIFY(!Form6->isVisible());
        });
        QCOMPARE(Interpreter, expected);
        QVERIFY(!QFile::exists(inProgramDir(QStringLiteral("alter.ini"))));
    }

    void fieldChecksTheAlternative_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("expected");
        // The field is set to "x" first, so each text below is a real change; any non-empty text
        // checks button 2, while emptying the field leaves the current choice alone, so 4 stays 4
        // and 2 stays 2.
        QTest::newRow("one character") << 5 << QStringList{"p"} << 2;
        QTest::newRow("typed then deleted") << 5 << QStringList{"p", ""} << 2;
        QTest::newRow("emptied after another choice") << 4 << QStringList{""} << 4;
    }
    void fieldChecksTheAlternative()
    {
        QFETCH(int, before);
        QFETCH(QStringList, texts);
        QFETCH(int, expected);
        Form6->Edit1->setText(QStringLiteral("x"));
        radio(before)->setChecked(true);
        for (const QString &t : texts)
            Form6->Edit1->setText(t);
        QCOMPARE(checkedRadio(), expected);
    }

    void typingChecksTheAlternative()
    {
        Form6->RadioButton6->setChecked(true);
        Form6->show();
        // Real key presses take the same path as setText: "p" checks button 2, and the backspace
        // that empties the field does not move it.
        QTest::keyClick(Form6->Edit1, Qt::Key_P);
        QCOMPARE(checkedRadio(), 2);
        QTest::keyClick(Form6->Edit1, Qt::Key_Backspace);
        QCOMPARE(checkedRadio(), 2);
        Form6->hide();
    }

    void saveWritesTheCommandAndStaysOpen_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("python3.10") << 3 << "" << QByteArray("python3.10\n");
        QTest::newRow("default") << 1 << "" << QByteArray("python3\n");
        // An empty command is still written as one line, so the file holds only a newline.
        QTest::newRow("empty command") << 2 << "" << QByteArray("\n");
        QTest::newRow("path") << 2 << "/usr/local/bin/пайтон" << QByteArray("/usr/local/bin/пайтон\n");
    }
    void saveWritesTheCommandAndStaysOpen()
    {
        QFETCH(int, button);
        QFETCH(QString, field);
        QFETCH(QByteArray, file);
        // SavedInterpreter is set to a value no row saves, and it must still hold that value
        // afterwards, so saving changes only the file and Interpreter.
        SavedInterpreter = QStringLiteral("python3.7");
        ErrorCapture errors;
        runModal(Form6, [&] {
            Form6->Edit1->setText(field);
            radio(button)->setChecked(true);
            // Button4 saves and keeps the dialog open, so it is clicked twice before Button3
            // closes it; the file must hold the command once, followed by a newline.
            Form6->Button4->click();
            QVERIFY(Form6->isVisible());
            Form6->Button4->click();
            QVERIFY(Form6->isVisible());
            Form6->Button3->click();
        });
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(TestSupport::readFile(inProgramDir(QStringLiteral("alter.ini"))), file);
        QCOMPARE(Interpreter, QString::fromUtf8(file.chopped(1)));
        QCOMPARE(QDir::currentPath() + QLatin1Char('/'), ProgramDir);
        QCOMPARE(SavedInterpreter, QStringLiteral("python3.7"));
    }

    void saveFailures()
    {
        ErrorCapture errors;
        Form6->RadioButton5->setChecked(true);
        // The file cannot be created: the command was applied before that.
        QDir(ProgramDir).mkdir(QStringLiteral("alter.ini"));
        Form6->show();
        Form6->Button4->click();
        // The folder is removed before any comparison, so a failed check cannot leave it blocking
        // the file for later tests.
        QDir(ProgramDir).rmdir(QStringLiteral("alter.ini"));
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages[0].startsWith(QStringLiteral("Unable to create file \"alter.ini\": ")),
                 qPrintable(errors.messages[0]));
        QCOMPARE(Interpreter, QStringLiteral("python3.8"));
        QVERIFY(Form6->isVisible());

        // The program's folder is gone: nothing is applied or written.
        Interpreter = QStringLiteral("unchanged");
        const QString realProgramDir = ProgramDir;
        // ProgramDir points at a subfolder that does not exist; it is put back right after the
        // click, before any check that could end the test early.
        ProgramDir = realProgramDir + QStringLiteral("missing/");
        Form6->Button4->click();
        ProgramDir = realProgramDir;
        QCOMPARE(errors.messages.size(), 2);
        QVERIFY2(errors.messages[1].startsWith(QStringLiteral("No such file or directory")),
                 qPrintable(errors.messages[1]));
        // With the folder missing, the error comes first and Interpreter keeps its "unchanged"
        // value: nothing is applied.
        QCOMPARE(Interpreter, QStringLiteral("unchanged"));
        QVERIFY(Form6->isVisible());
        Form6->hide();
    }

    void closeAppliesNothingAndKeepsTheChoice()
    {
        Interpreter = QStringLiteral("python3.8");
        runModal(Form6, [&] {
            Form6->RadioButton6->setChecked(true);
            Form6->Button3->click();
            QVERIFY(!Form6->isVisible());
        });
        QCOMPARE(Interpreter, QStringLiteral("python3.8"));
        runModal(Form6, [&] { QCOMPARE(checkedRadio(), 6); });
        // The close box does the same as "Закрыть".
        runModal(Form6, [&] {
            Form6->RadioButton4->setChecked(true);
            Form6->close();
        });
        QCOMPARE(Interpreter, QStringLiteral("python3.8"));
        QVERIFY(!QFile::exists(inProgramDir(QStringLiteral("alter.ini"))));
    }

    void browse_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("before");
        QTest::newRow("confirmed") << true << "";
        QTest::newRow("confirmed, same file again") << true << "SAME";
        QTest::newRow("cancelled") << false << "typed";
    }
    void browse()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, before);
        const QString chosen = inProgramDir(QStringLiteral("python-custom"));
        TestSupport::writeFile(chosen, "#!/bin/sh\n");
        // In the "SAME" row the field already holds the chosen path, so confirming changes no
        // text; button 2 must still become checked, so that choice does not depend on the field's
        // text changing.
        Form6->Edit1->setText(before == QLatin1String("SAME") ? chosen : before);
        Form6->RadioButton3->setChecked(true);
        const QString fieldBefore = Form6->Edit1->text();
        Form6->show();
        // Button1 opens the file dialog and waits for it to close, so its answer is queued
        // beforehand; QTRY_VERIFY waits until the dialog is actually visible.
        QTimer::singleShot(0, Form6, [&] {
            QTRY_VERIFY(Form6->OpenDialog1->isVisible());
            if (confirm) {
                Form6->OpenDialog1->setDirectory(ProgramDir);
                Form6->OpenDialog1->selectFile(chosen);
                static_cast<QDialog *>(Form6->OpenDialog1)->accept();
            } else {
                Form6->OpenDialog1->reject();
            }
        });
        Form6->Button1->click();
        if (confirm) {
            QCOMPARE(Form6->Edit1->text(), chosen);
            QCOMPARE(checkedRadio(), 2);
        } else {
            QCOMPARE(Form6->Edit1->text(), fieldBefore);
            QCOMPARE(checkedRadio(), 3);
        }
        Form6->hide();
    }

    // Start-up's saved choice, applied at the main window's first activation.
    void savedChoiceAtStartUp_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("interpreter");
        QTest::addColumn<int>("button");
        QTest::newRow("none") << "" << "python3" << 1;
        QTest::newRow("python3") << "python3" << "python3" << 1;
        QTest::newRow("python3.10") << "python3.10" << "python3.10" << 3;
        QTest::newRow("python3.7") << "python3.7" << "python3.7" << 4;
        QTest::newRow("python3.8") << "python3.8" << "python3.8" << 5;
        QTest::newRow("python3.9") << "python3.9" << "python3.9" << 6;
        // Only an exact, case-sensitive match picks one of the named buttons; "Python3.8" and a
        // path fall back to button 2.
        QTest::newRow("capital P") << "Python3.8" << "Python3.8" << 2;
        QTest::newRow("path") << "/opt/python" << "/opt/python" << 2;
    }
    void savedChoiceAtStartUp()
    {
        QFETCH(QString, saved);
        QFETCH(QString, interpreter);
        QFETCH(int, button);
        // Button 4 is checked first, so the check below shows that activation picks the button
        // itself; for an empty saved value that is button 1 with "python3".
        Form6->RadioButton4->setChecked(true);
        SavedInterpreter = saved;
        Form1->FormActivate(Form1);
        QCOMPARE(Interpreter, interpreter);
        QCOMPARE(checkedRadio(), button);
        QCOMPARE(Form6->Edit1->text(), QString());
        // "ОК" without a change keeps the saved command.
        runModal(Form6, [&] { Form6->Button2->click(); });
        // Activation leaves the field empty even when it checks button 2, so "ОК" then applies an
        // empty command in that case.
        QCOMPARE(Interpreter, button == 2 ? QString() : interpreter);
        // Cleared so that activations in later tests do not pick up this row's saved command.
        SavedInterpreter.clear();
    }
};

QTEST_MAIN(InterpreterDialogTest)
#include "tst_interpreter_dialog.moc"
