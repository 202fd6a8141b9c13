// The run commands and the version command as the main window runs them:
// what is saved, what the caption shows, and exactly what the terminal or
// the interpreter is started with.
#include "app/AppState.h"
#include "launch/ProcessRunner.h"
#include "testsupport/LaunchTestCase.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QtTest>

using TestSupport::errorOf;

// Each test runs in the sandbox with a fake xterm and a fake python3, whose last starts are
// compared against the expected arguments and directory.
class TestLaunchCommands : public LaunchTestCase {
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void windowedRunWithMissingInterpreter();
    void nothingStartsWithoutASavedDocument();
    void versionCommandLeavesTheDocumentAlone();

private:
    void prepare(LaunchSandbox &sandbox) override;
};

void TestLaunchCommands::prepare(LaunchSandbox &sandbox)
{
    sandbox.fakes.add(QStringLiteral("xterm"));
    sandbox.fakes.add(QStringLiteral("python3"));
}

void TestLaunchCommands::runs_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("interpreter");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");  // %1 is the document's full path
    QTest::addColumn<QStringList>("started");  // %1 likewise, %2 the script

    const QString plain = QStringLiteral("python3 \"%1\"");
    for (const char *name : {"prog.py", "my prog.py", "it's.py", "$(touch pwned).py"}) {
        // A direct run starts the interpreter inside xterm, a windowed run starts it with no
        // terminal, and a script run gives xterm only the script.
        QTest::addRow("direct %s", name) << "direct" << "python3" << "" << name << plain
                                          << QStringList{"xterm", "-e", "python3", "%1"};
        QTest::addRow("windowed %s", name) << "windowed" << "python3" << "" << name << plain
                                            << QStringList{"python3", "%1"};
        QTest::addRow("script %s", name) << "script" << "python3" << "" << name << "\"%2\""
                                          << QStringList{"xterm", "-e", "%2"};
    }
    QTest::newRow("direct folder with blanks") << "direct" << "python3" << "my dir" << "a.py" << plain
                                               << QStringList{"xterm", "-e", "python3", "%1"};
    QTest::newRow("script folder with blanks") << "script" << "python3" << "my dir" << "a.py" << "\"%2\""
                                               << QStringList{"xterm", "-e", "%2"};
    // A double quote followed by a blank: the document stays one argument.
    QTest::newRow("windowed quote and blank") << "windowed" << "python3" << "" << "a\" b.py" << "python3 '%1'"
                                              << QStringList{"python3", "%1"};
    // Interpreter options are split at blanks into separate arguments, and the document follows
    // them as one argument.
    QTest::newRow("windowed interpreter options") << "windowed" << "python3 -X dev" << "" << "a.py"
                                                  << "python3 -X dev \"%1\""
                                                  << QStringList{"python3", "-X", "dev", "%1"};
    QTest::newRow("direct interpreter options") << "direct" << "python3 -u" << "" << "a.py" << "python3 -u \"%1\""
                                                << QStringList{"xterm", "-e", "python3", "-u", "%1"};
}

void TestLaunchCommands::runs()
{
    QFETCH(QString, handler);
    QFETCH(QString, interpreter);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QStringList, started);
    Interpreter = interpreter;
    // An empty folder keeps the document directly in the sandbox's docs folder.
    CurrentDir = m_sandbox->docs() + QLatin1Char('/') + (folder.isEmpty() ? QString() : folder + QLatin1Char('/'));
    QDir().mkpath(CurrentDir);
    CurrentFile = CurrentDir + name;
    const QString script = CurrentDir + QStringLiteral("run.sh");
    // The editor's three lines must be saved before the start, each ending in a newline, as the
    // comparison below checks.
    Form1->SynEdit1->setLines({"print('hi')", "", "x = 1"});

    QString recorded;
    if (handler == QLatin1String("direct")) {
        Form1->SpeedButton2Click(nullptr);
        Form1->ProcessUTF8_1->WaitOnExit();
        recorded = QStringLiteral("xterm");
    } else if (handler == QLatin1String("windowed")) {
        Form1->SpeedButton3Click(nullptr);
        Form1->ProcessUTF8_2->WaitOnExit();
        recorded = QStringLiteral("python3");
    } else {
        Form1->SpeedButton1Click(nullptr);
        Form1->ProcessUTF8_1->WaitOnExit();
        recorded = QStringLiteral("xterm");
    }
    QCOMPARE(TestSupport::readFile(CurrentFile), QByteArray("print('hi')\n\nx = 1\n"));
    QString expectedCaption = caption;
    expectedCaption.replace(QLatin1String("%1"), CurrentFile).replace(QLatin1String("%2"), script);
    QCOMPARE(Form1->windowTitle(), expectedCaption);
    const Record r = m_sandbox->fakes.record(recorded);
    QStringList expected;
    // Each %1 or %2 in the row is replaced by the document path or the script path, and any other
    // word is kept as written.
    for (const QString &a : started)
        expected << (a == QLatin1String("%1") ? CurrentFile : a == QLatin1String("%2") ? script : a);
    QCOMPARE(r.args, expected);
    // The direct and windowed runs start where the program is; the script
    // run moves to the document's folder first.
    const QString cwd = handler == QLatin1String("script") ? CurrentDir : m_sandbox->elsewhere() + QLatin1Char('/');
    QCOMPARE(r.cwd + QLatin1Char('/'), cwd);
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), cwd);
    // No pwned file means the "$(touch pwned).py" rows ran no command from the name.
    QVERIFY(!QFile::exists(CurrentDir + QStringLiteral("pwned")));
}

// Only the interpreter's first word is looked up, so the error names python3.99; saving and the
// caption have already happened when it fails.
void TestLaunchCommands::windowedRunWithMissingInterpreter()
{
    CurrentDir = m_sandbox->docs() + QLatin1Char('/');
    CurrentFile = CurrentDir + QStringLiteral("a.py");
    Interpreter = QStringLiteral("python3.99 -u");
    Form1->SynEdit1->setLines({"pass"});
    QCOMPARE(errorOf([] { Form1->SpeedButton3Click(nullptr); }), QStringLiteral("Executable not found: \"python3.99\""));
    QCOMPARE(TestSupport::readFile(CurrentFile), QByteArray("pass\n"));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("python3.99 -u \"%1\"").arg(CurrentFile));
}

// With no document name, each handler fails while saving a file named "", before any caption or
// start.
void TestLaunchCommands::nothingStartsWithoutASavedDocument()
{
    CurrentFile.clear();
    CurrentDir = QStringLiteral("/");
    // The loop calls the three handlers through member pointers, one by one, in the same window.
    for (auto handler : {&TForm1::SpeedButton2Click, &TForm1::SpeedButton1Click, &TForm1::SpeedButton3Click}) {
        QVERIFY(errorOf([&] { (Form1->*handler)(nullptr); }).startsWith(QLatin1String("Unable to create file \"\"")));
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Korvel"));
    }
    // The wait lets any start that got through leave a record before the checks that neither fake
    // ran.
    QTest::qWait(50);
    QVERIFY(!m_sandbox->fakes.record(QStringLiteral("xterm")).exists);
    QVERIFY(!m_sandbox->fakes.record(QStringLiteral("python3")).exists);
}

void TestLaunchCommands::versionCommandLeavesTheDocumentAlone()
{
    CurrentFile.clear();
    CurrentDir = QStringLiteral("/");
    Form1->SynEdit1->setLines({"unsaved"});
    Interpreter = QStringLiteral("python3.11");
    Form1->MenuItem25Click(nullptr);
    Form1->ProcessUTF8_3->WaitOnExit();
    QCOMPARE(Form1->SynEdit1->lines(), QList<QByteArray>{"unsaved"});
    QCOMPARE(Form1->windowTitle(), QString());
    QCOMPARE(m_sandbox->fakes.record(QStringLiteral("xterm")).args,
             (QStringList{"xterm", "-e", ProgramDir + QStringLiteral("run.sh")}));
    QVERIFY(TestSupport::readFile(ProgramDir + QStringLiteral("run.sh")).contains("\npython3.11 --version \n"));
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), ProgramDir);
}

QTEST_MAIN(TestLaunchCommands)
#include "tst_launch_commands.moc"
