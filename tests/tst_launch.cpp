// The launch script: its three contents byte for byte as the real
// operations write them, hostile names and package fields run through the
// real bash, and the launch sequences (captions, working directory, chmod,
// terminal) with their failures.
#include "app/AppState.h"
#include "app/TextLines.h"
#include "launch/LaunchScript.h"
#include "launch/ProcessRunner.h"
#include "testsupport/LaunchTestCase.h"
#include "ui/main/TForm1.h"

#include <QProcess>
#include <QtTest>

using TestSupport::errorOf;
using TestSupport::modeOf;

namespace {
// The fixed lines, counted out as the script's readers see them.
QByteArray hyphens(int n) { return QByteArray(n, '-'); }
// The echoed text is a single blank, so the script prints an empty-looking line, and the blank
// after the closing quote is part of the bytes the scripts hold.
const QByteArray blankEcho = "echo \" \" ";
QByteArray header(const QByteArray &line7)
{
    return "#!/bin/bash\n\n" + blankEcho + "\n" + blankEcho + "\n" + "echo \"" + hyphens(14) +
           "Версия python" + hyphens(11) + "\"\n" + blankEcho + "\n" + line7 + "\n" + blankEcho + "\n" +
           "echo " + hyphens(41) + "\n";
}
// Every script ends with this prompt, so the terminal window stays open until Enter is pressed
// after the commands finish.
const QByteArray pause = "read -p \"Нажмите Enter для продолжения: \"\n";

// Gives the version script 10 lines, the run script 15 (caption on 10, the run line on 12, a
// quoted rule on 14) and the install script 11; the 15 is what laterScriptReplacesWholeFile
// counts.
QByteArray expectedScript(const QString &variant, const QByteArray &line7, const QByteArray &special)
{
    if (variant == QLatin1String("version"))
        return header(line7) + pause;
    if (variant == QLatin1String("run"))
        return header(line7) + "echo \"" + hyphens(9) + "Запуск python программы" + hyphens(9) + "\"\n" + blankEcho +
               "\n" + special + "\n" + blankEcho + "\n" + "echo \"" + hyphens(41) + "\"\n" + pause;
    // install: line 9 comes before the closing rule
    QByteArray h = header(line7);
    h.chop(QByteArray("echo " + hyphens(41) + "\n").size());
    return h + special + "\n" + "echo " + hyphens(41) + "\n" + pause;
}
}  // namespace

// Each test runs in a LaunchTestCase sandbox (m_sandbox) whose fake programs leave a Record of
// their arguments and working directory; prepare sets what all tests here share.
class TestLaunch : public LaunchTestCase {
    Q_OBJECT
private slots:
    void scripts_data();
    void scripts();
    void hostileNamesRunAsFiles_data();
    void hostileNamesRunAsFiles();
    void hostilePackageFieldsStayArguments_data();
    void hostilePackageFieldsStayArguments();
    void runSequenceCaptionsAndDirectory_data();
    void runSequenceCaptionsAndDirectory();
    void versionSequenceInProgramDirWithBlanks();
    void laterScriptReplacesWholeFile();
    void chmodFailureDoesNotStopStart();
    void missingChmodStopsBeforeStart();
    void noTerminalLeavesExecutableScript();
    void unsavableScriptStartsNothing();

private:
    void prepare(LaunchSandbox &sandbox) override;
};

// A fake xterm lets every launch reach a terminal, and CurrentDir gets a trailing slash because
// the tests append file names to it directly.
void TestLaunch::prepare(LaunchSandbox &sandbox)
{
    sandbox.fakes.add(QStringLiteral("xterm"));
    CurrentDir = sandbox.docs() + QLatin1Char('/');
    CurrentFile = CurrentDir + QStringLiteral("prog.py");
}

void TestLaunch::scripts_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("interpreter");
    QTest::addColumn<QString>("input");  // file name or package field
    QTest::addColumn<QByteArray>("line7");
    QTest::addColumn<QByteArray>("special");  // run line 12 or install line 9

    QTest::newRow("version") << "version" << "python3" << "" << QByteArray("python3 --version ") << QByteArray();
    QTest::newRow("version chosen") << "version" << "python3.10" << "" << QByteArray("python3.10 --version ")
                                    << QByteArray();
    QTest::newRow("version with options") << "version" << "/opt/py/bin/python3 -X dev" << ""
                                          << QByteArray("/opt/py/bin/python3 -X dev --version ") << QByteArray();

    const QByteArray py3 = "python3 --version ";
    QTest::newRow("run") << "run" << "python3" << "prog.py" << py3 << QByteArray("python3 \"prog.py\"");
    QTest::newRow("run chosen") << "run" << "python3.9" << "prog.py" << QByteArray("python3.9 --version ")
                                << QByteArray("python3.9 \"prog.py\"");
    QTest::newRow("run blanks") << "run" << "python3" << "my prog 1.py" << py3
                                << QByteArray("python3 \"my prog 1.py\"");
    QTest::newRow("run single quote") << "run" << "python3" << "it's.py" << py3 << QByteArray("python3 \"it's.py\"");
    QTest::newRow("run cyrillic") << "run" << "python3" << "программа.py" << py3
                                  << QByteArray("python3 \"программа.py\"");
    // Only the part after the last backslash is written: "a\b.py" becomes "b.py".
    QTest::newRow("run backslash cut") << "run" << "python3" << "a\\b.py" << py3 << QByteArray("python3 \"b.py\"");
    // Inside the double quotes, $, backquotes and double quotes get a backslash so bash passes
    // them through literally.
    QTest::newRow("run dollar") << "run" << "python3" << "$(touch pwned).py" << py3
                                << QByteArray("python3 \"\\$(touch pwned).py\"");
    QTest::newRow("run backquote") << "run" << "python3" << "`touch pwned`.py" << py3
                                   << QByteArray("python3 \"\\`touch pwned\\`.py\"");
    QTest::newRow("run double quote") << "run" << "python3" << "say \"hi\".py" << py3
                                      << QByteArray("python3 \"say \\\"hi\\\".py\"");
    // A name starting with a dash gets "./" in front, so the interpreter reads it as a file and
    // not as an option.
    QTest::newRow("run leading dash") << "run" << "python3" << "-mhttp.server" << py3
                                      << QByteArray("python3 \"./-mhttp.server\"");

    QTest::newRow("install") << "install" << "python3" << "numpy" << py3 << QByteArray("sudo apt install numpy");
    QTest::newRow("install ignores interpreter") << "install" << "python3.10" << "numpy" << py3
                                                 << QByteArray("sudo apt install numpy");
    // An empty field still leaves "install " with its trailing blank.
    QTest::newRow("install empty") << "install" << "python3" << "" << py3 << QByteArray("sudo apt install ");
    // A field with none of the shell characters is written unchanged, double blank and option
    // included.
    QTest::newRow("install several and options")
        << "install" << "python3" << "python3-numpy  lib+x=1.0:amd64 -y" << py3
        << QByteArray("sudo apt install python3-numpy  lib+x=1.0:amd64 -y");
    // Words holding shell characters are put in single quotes one by one, and a single quote
    // inside becomes '\'' as in 'it'\''s'.
    QTest::newRow("install semicolon") << "install" << "python3" << "a;b" << py3
                                       << QByteArray("sudo apt install 'a;b'");
    QTest::newRow("install substitution") << "install" << "python3" << "numpy $(touch pwned)" << py3
                                          << QByteArray("sudo apt install numpy '$(touch' 'pwned)'");
    QTest::newRow("install quotes") << "install" << "python3" << "`id` it's" << py3
                                    << QByteArray("sudo apt install '`id`' 'it'\\''s'");
}

void TestLaunch::scripts()
{
    // The document goes to CurrentDir and is started from there; the version and install scripts
    // go to ProgramDir.
    QFETCH(QString, variant);
    QFETCH(QString, interpreter);
    QFETCH(QString, input);
    QFETCH(QByteArray, line7);
    QFETCH(QByteArray, special);
    Interpreter = interpreter;
    // The directory already holds a longer script of another kind.
    QString dir = variant == QLatin1String("run") ? CurrentDir : ProgramDir;
    // The old 2000-byte file is longer than any expected script, so the exact comparison below
    // fails if the write leaves its tail behind.
    TestSupport::writeFile(dir + QStringLiteral("run.sh"), QByteArray(2000, '#') + "\nold\n");

    if (variant == QLatin1String("version")) {
        LaunchScript::writeAndLaunchVersion();
        // The version and install launches use ProcessUTF8_3, and the run launch uses
        // ProcessUTF8_1.
        Form1->ProcessUTF8_3->WaitOnExit();
    } else if (variant == QLatin1String("install")) {
        LaunchScript::writeAndLaunchInstall(input);
        Form1->ProcessUTF8_3->WaitOnExit();
    } else {
        // The run launch is given the folder as the current directory, as the main window's
        // handlers do.
        CurrentFile = CurrentDir + input;
        QDir::setCurrent(CurrentDir);
        LaunchScript::writeAndLaunchRun();
        Form1->ProcessUTF8_1->WaitOnExit();
    }
    QCOMPARE(TestSupport::readFile(dir + QStringLiteral("run.sh")), expectedScript(variant, line7, special));
    // The script is left executable with mode 0755, whatever mode the old file had.
    QCOMPARE(modeOf(dir + QStringLiteral("run.sh")), mode_t(0755));
    const Record terminal = m_sandbox->fakes.record(QStringLiteral("xterm"));
    // The terminal gets the script's full path as its one argument after -e.
    QCOMPARE(terminal.args, (QStringList{"xterm", "-e", dir + QStringLiteral("run.sh")}));
    // The terminal's directory and the test process's own are both compared canonically, so
    // symbolic links in the sandbox path do not matter.
    QCOMPARE(QDir(terminal.cwd).canonicalPath(), QDir(dir).canonicalPath());
    QCOMPARE(QDir(QDir::currentPath()).canonicalPath(), QDir(dir).canonicalPath());
}

// The interpreter must get the name itself, or the name with "./" in front when it starts with a
// dash.
void TestLaunch::hostileNamesRunAsFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("argument");  // what the interpreter must get
    // The names hold command substitution, backquotes, a quote break-out, a semicolon, a doubled
    // backslash, a single quote with $HOME, a newline and a leading dash.
    for (const char *name : {"$(touch pwned).py", "`touch pwned`.py", "a\" ; touch pwned ; \".py", "a;touch pwned.py",
                             "x\\\\$(touch pwned).py", "it's $HOME.py", "new\nline.py", "-c.py"}) {
        const QString n = QString::fromUtf8(name);
        QTest::newRow(name) << n << (n.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + n : n);
    }
}

void TestLaunch::hostileNamesRunAsFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, argument);
    // The fake python3 records the arguments of its last start, which the run line makes.
    m_sandbox->fakes.add(QStringLiteral("python3"));
    const QString file = CurrentDir + name;
    // The name as the document's own name: only what follows the last
    // slash or backslash is written.
    const QString written = name.mid(qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\'))) + 1);
    // The lines come from runLines and are saved directly, without the launch sequence, so that
    // bash itself can run the script here.
    ScriptLines = new TextLines;
    for (const QByteArray &l : LaunchScript::runLines(QStringLiteral("python3"), file))
        ScriptLines->add(l);
    ScriptLines->saveToFile(CurrentDir + QStringLiteral("run.sh"));
    delete ScriptLines;
    ScriptLines = nullptr;

    QProcess bash;
    bash.setWorkingDirectory(CurrentDir);
    // With standard input at the null device, the closing read -p returns at once instead of
    // waiting for Enter.
    bash.setStandardInputFile(QProcess::nullDevice());
    bash.start(QStringLiteral("/bin/bash"), {QStringLiteral("run.sh")});
    QVERIFY(bash.waitForFinished(10000));
    // The interpreter's last start is the run line's: one argument, the file.
    QCOMPARE(m_sandbox->fakes.record(QStringLiteral("python3")).args,
             (QStringList{"python3", written.startsWith(QLatin1Char('-')) ? argument : written}));
    // No file named pwned in the document folder or the fakes' folder means no command inside the
    // name was run.
    QVERIFY(!QFile::exists(CurrentDir + QStringLiteral("pwned")));
    QVERIFY(!QFile::exists(m_sandbox->fakes.bin() + QStringLiteral("/pwned")));
}

// Words are the arguments sudo must get after "apt install": the field split at blanks, with no
// expansion, substitution, globbing or tilde.
void TestLaunch::hostilePackageFieldsStayArguments_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain") << "numpy" << QStringList{"numpy"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("several") << "numpy  scipy -y" << QStringList{"numpy", "scipy", "-y"};
    QTest::newRow("semicolon") << "a;touch pwned" << QStringList{"a;touch", "pwned"};
    QTest::newRow("substitution") << "$(touch pwned)" << QStringList{"$(touch", "pwned)"};
    QTest::newRow("backquotes") << "`touch pwned`" << QStringList{"`touch", "pwned`"};
    QTest::newRow("quote breakout") << "x';touch pwned;'" << QStringList{"x';touch", "pwned;'"};
    // Without a blank the field stays one word, so the pipe and the redirect never reach bash as
    // operators.
    QTest::newRow("pipe and redirect") << "a|touch>pwned" << QStringList{"a|touch>pwned"};
    // Unexpanded, "*" would have matched the decoy file written in ProgramDir, and "~" the home
    // folder.
    QTest::newRow("glob and tilde") << "* ~" << QStringList{"*", "~"};
}

void TestLaunch::hostilePackageFieldsStayArguments()
{
    QFETCH(QString, field);
    QFETCH(QStringList, words);
    m_sandbox->fakes.add(QStringLiteral("sudo"));
    m_sandbox->fakes.add(QStringLiteral("python3"));
    // The decoy gives an unquoted * something to expand to, so a glob expansion would show up in
    // sudo's arguments.
    TestSupport::writeFile(ProgramDir + QStringLiteral("decoy"), "a file a glob would find\n");
    ScriptLines = new TextLines;
    for (const QByteArray &l : LaunchScript::installLines(field))
        ScriptLines->add(l);
    ScriptLines->saveToFile(ProgramDir + QStringLiteral("run.sh"));
    delete ScriptLines;
    ScriptLines = nullptr;
    QProcess bash;
    bash.setWorkingDirectory(ProgramDir);
    bash.setStandardInputFile(QProcess::nullDevice());
    bash.start(QStringLiteral("/bin/bash"), {QStringLiteral("run.sh")});
    QVERIFY(bash.waitForFinished(10000));
    // An empty field leaves sudo with just "apt install", as the empty row expects.
    QCOMPARE(m_sandbox->fakes.record(QStringLiteral("sudo")).args, QStringList({"sudo", "apt", "install"}) + words);
    QVERIFY(!QFile::exists(ProgramDir + QStringLiteral("pwned")));
}

// Quote is the character the captions wrap the script path in: double quotes normally, single
// quotes when the path holds a double quote.
void TestLaunch::runSequenceCaptionsAndDirectory_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("quote");
    QTest::newRow("blanks and single quotes") << "my dir 'x'" << "\"";
    // Double quotes would end the stretch before the blank.
    QTest::newRow("double quote then blank") << "a\"b c" << "'";
}

void TestLaunch::runSequenceCaptionsAndDirectory()
{
    QFETCH(QString, folder);
    QFETCH(QString, quote);
    QTemporaryDir spaced;
    // The folder name sits inside a temporary directory, so its blanks and quotes end up in the
    // full script path.
    CurrentDir = spaced.path() + QLatin1Char('/') + folder + QLatin1Char('/');
    QDir().mkpath(CurrentDir);
    CurrentFile = CurrentDir + QStringLiteral("prog.py");
    QDir::setCurrent(CurrentDir);
    TestSupport::writeFile(CurrentDir + QStringLiteral("run.sh"), "old\n");
    // The old script is writable by others, so the 0755 check below shows the chmod step replaced
    // that mode.
    QFile::setPermissions(CurrentDir + QStringLiteral("run.sh"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                     QFileDevice::WriteOther | QFileDevice::ReadOther);
    QStringList captions;
    // Titles are collected only while writeAndLaunchRun runs: the chmod command first, then the
    // quoted script path.
    auto c = connect(Form1, &QWidget::windowTitleChanged, this, [&](const QString &t) { captions << t; });
    LaunchScript::writeAndLaunchRun();
    disconnect(c);
    Form1->ProcessUTF8_1->WaitOnExit();
    const QString script = CurrentDir + QStringLiteral("run.sh");
    const QString quoted = quote + script + quote;
    QCOMPARE(captions, (QStringList{QStringLiteral("chmod 755 ") + quoted, quoted}));
    QCOMPARE(modeOf(script), mode_t(0755));  // no longer writable by others
    const Record r = m_sandbox->fakes.record(QStringLiteral("xterm"));
    QCOMPARE(r.args, (QStringList{"xterm", "-e", script}));
    // The terminal starts in the document's folder, given as its canonical path without a trailing
    // slash.
    QCOMPARE(r.cwd, QDir(CurrentDir).canonicalPath());
}

// The version launch sets an empty title once, moves the process into ProgramDir and makes its
// script executable, even with a blank in the path.
void TestLaunch::versionSequenceInProgramDirWithBlanks()
{
    QTemporaryDir spaced;
    ProgramDir = spaced.path() + QStringLiteral("/Korvel app/");
    QDir().mkpath(ProgramDir);
    QStringList captions;
    auto c = connect(Form1, &QWidget::windowTitleChanged, this, [&](const QString &t) { captions << t; });
    LaunchScript::writeAndLaunchVersion();
    disconnect(c);
    Form1->ProcessUTF8_3->WaitOnExit();
    QCOMPARE(captions, QStringList{QString()});
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), ProgramDir);
    QCOMPARE(modeOf(ProgramDir + QStringLiteral("run.sh")), mode_t(0755));
    QCOMPARE(m_sandbox->fakes.record(QStringLiteral("xterm")).args,
             (QStringList{"xterm", "-e", ProgramDir + QStringLiteral("run.sh")}));
}

// The run script (15 lines) is written first in ProgramDir; the shorter version script must then
// replace it exactly, with no run lines left over.
void TestLaunch::laterScriptReplacesWholeFile()
{
    CurrentDir = ProgramDir;
    CurrentFile = CurrentDir + QStringLiteral("prog.py");
    QDir::setCurrent(CurrentDir);
    LaunchScript::writeAndLaunchRun();
    Form1->ProcessUTF8_1->WaitOnExit();
    QCOMPARE(TextLines::splitLines(TestSupport::readFile(ProgramDir + QStringLiteral("run.sh"))).size(), 15);
    LaunchScript::writeAndLaunchVersion();
    Form1->ProcessUTF8_3->WaitOnExit();
    QCOMPARE(TestSupport::readFile(ProgramDir + QStringLiteral("run.sh")),
             expectedScript(QStringLiteral("version"), "python3 --version ", QByteArray()));
}

void TestLaunch::chmodFailureDoesNotStopStart()
{
    // KORVEL_RECORD_EXIT set to 1 makes the fake chmod exit with status 1 after recording its
    // arguments.
    EnvGuard status("KORVEL_RECORD_EXIT");
    status.set(QByteArray("1"));
    // The chmod in the fakes' folder is deleted so the failing fake can take its place.
    QFile::remove(m_sandbox->fakes.bin() + QStringLiteral("/chmod"));
    m_sandbox->fakes.add(QStringLiteral("chmod"));  // records and fails, changes nothing
    LaunchScript::writeAndLaunchInstall(QStringLiteral("numpy"));
    Form1->ProcessUTF8_3->WaitOnExit();
    const QString script = ProgramDir + QStringLiteral("run.sh");
    // chmod gets the script's full path, and the failed status does not stop the terminal start or
    // the title being cleared.
    QCOMPARE(m_sandbox->fakes.record(QStringLiteral("chmod")).args, (QStringList{"chmod", "755", script}));
    QCOMPARE(m_sandbox->fakes.record(QStringLiteral("xterm")).args, (QStringList{"xterm", "-e", script}));
    QCOMPARE(Form1->windowTitle(), QString());
}

void TestLaunch::missingChmodStopsBeforeStart()
{
    QFile::remove(m_sandbox->fakes.bin() + QStringLiteral("/chmod"));
    QDir::setCurrent(CurrentDir);
    // Without chmod the run launch raises this error after saving run.sh, with the title left at
    // the chmod command.
    QCOMPARE(errorOf([] { LaunchScript::writeAndLaunchRun(); }), QStringLiteral("Executable not found: \"chmod\""));
    QVERIFY(QFile::exists(CurrentDir + QStringLiteral("run.sh")));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("chmod 755 \"%1run.sh\"").arg(CurrentDir));
    // The version launch fails the same way after saving its own run.sh in ProgramDir.
    QCOMPARE(errorOf([] { LaunchScript::writeAndLaunchVersion(); }), QStringLiteral("Executable not found: \"chmod\""));
    QVERIFY(QFile::exists(ProgramDir + QStringLiteral("run.sh")));
    // The short wait gives any stray start time to leave a record before the check that xterm
    // never ran.
    QTest::qWait(100);
    QVERIFY(!m_sandbox->fakes.record(QStringLiteral("xterm")).exists);
}

void TestLaunch::noTerminalLeavesExecutableScript()
{
    QFile::remove(m_sandbox->fakes.bin() + QStringLiteral("/xterm"));
    QDir::setCurrent(CurrentDir);
    // The terminal lookup fails only after chmod, so the script is already 0755 and the title
    // shows the quoted path.
    QCOMPARE(errorOf([] { LaunchScript::writeAndLaunchRun(); }),
             QStringLiteral("Could not detect X-Terminal program"));
    QCOMPARE(modeOf(CurrentDir + QStringLiteral("run.sh")), mode_t(0755));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("\"%1run.sh\"").arg(CurrentDir));
}

// When run.sh cannot be saved, both launches raise the save error and leave the title at its
// starting value.
void TestLaunch::unsavableScriptStartsNothing()
{
    // A directory where the script should be: nothing can replace it.
    QDir().mkpath(CurrentDir + QStringLiteral("run.sh"));
    QDir::setCurrent(CurrentDir);
    const QString error = errorOf([] { LaunchScript::writeAndLaunchRun(); });
    // The run launch names the file relatively, because the current directory is the document's
    // folder.
    QVERIFY2(error.startsWith(QLatin1String("Unable to create file \"run.sh\": ")), qPrintable(error));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Korvel"));
    QDir().mkpath(ProgramDir + QStringLiteral("run.sh"));
    const QString error2 = errorOf([] { LaunchScript::writeAndLaunchInstall(QStringLiteral("numpy")); });
    // The install launch names the full path in ProgramDir.
    QVERIFY2(error2.startsWith(QStringLiteral("Unable to create file \"%1run.sh\": ").arg(ProgramDir)),
             qPrintable(error2));
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Korvel"));
    QTest::qWait(100);
    QVERIFY(!m_sandbox->fakes.record(QStringLiteral("xterm")).exists);
}

QTEST_MAIN(TestLaunch)
#include "tst_launch.moc"
