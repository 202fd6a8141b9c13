// The process runner: splitting, terminal choice, lookup, errors, and what
// a started child gets (arguments, working directory, environment, clean
// descriptors and signals), waiting, and reaping.
#include "helpers/FakePrograms.h"
#include "launch/CommandLine.h"
#include "launch/ProcessRunner.h"
#include "launch/ProgramLookup.h"
#include "launch/TerminalChoice.h"

#include <QProcess>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

using TestSupport::errorOf;

namespace {
// Counts a process as gone when its /proc stat file cannot be opened, and returns true then
// without touching *zombie. Otherwise it sets *zombie from the state letter and returns that, so a
// live process gives false.
bool isZombieOrGone(pid_t pid, bool *zombie)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return true;
    const QByteArray stat = f.readAll();
    // The state letter sits two characters after the last ')', because the command name in
    // parentheses may itself hold ')' or blanks: in "42 (a) b) Z 1" it is the Z.
    const qsizetype close = stat.lastIndexOf(')');
    *zombie = close > 0 && stat.size() > close + 2 && stat[close + 2] == 'Z';
    return *zombie;
}
}  // namespace

class TestProcess : public QObject {
    Q_OBJECT
private slots:
    // The found terminal is remembered across runners. Forgetting it before each test keeps one
    // test's choice, made with its own fake PATH, out of the next test.
    void init() { TerminalChoice::forget(); }

    void splitting_data();
    void splitting();
    void quoteWordKeepsOneWord_data();
    void quoteWordKeepsOneWord();
    void terminalChoice_data();
    void terminalChoice();
    void terminalIsRememberedOnceFound();
    void executableLookup();
    void startErrors();
    void childGetsArgumentsCwdEnvironmentAndCleanState();
    void terminalOptionPerTerminal_data();
    void terminalOptionPerTerminal();
    void forkFailure();
    void waitBlocksAndRecordsStatus();
    void waitResumesAfterSignal();
    void waitAfterReaperCollected();
    void childrenNeverLingerAsZombies();
};

// The rows fix the splitting rules. Space, tab, CR and LF separate words, and a quote opens a
// stretch in which blanks do not split. Quotes around a whole word are stripped only when the same
// quote closes the stretch before a separator or the end; otherwise they stay. Words that are
// empty after stripping are dropped.
void TestProcess::splitting_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain") << "chmod 755 /a/run.sh" << QStringList{"chmod", "755", "/a/run.sh"};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("only separators") << " \t\r\n " << QStringList{};
    QTest::newRow("all separators") << "a\tb\nc\rd  e" << QStringList{"a", "b", "c", "d", "e"};
    QTest::newRow("double quoted blanks") << "chmod 755 \"/my dir/run.sh\""
                                          << QStringList{"chmod", "755", "/my dir/run.sh"};
    QTest::newRow("single quoted") << "x 'a b'" << QStringList{"x", "a b"};
    QTest::newRow("other quote inside") << "python3 \"/d/it's here.py\""
                                        << QStringList{"python3", "/d/it's here.py"};
    QTest::newRow("double inside single") << "'say \"hi\" now'" << QStringList{"say \"hi\" now"};
    // A stretch opened mid word still keeps its blanks, but its quotes stay part of the word.
    QTest::newRow("stretch mid word keeps quotes") << "a\"b c\"d" << QStringList{"a\"b c\"d"};
    QTest::newRow("inner quotes stay") << "\"a\"b\"" << QStringList{"a\"b"};
    // The quote after /x is followed by a blank, so it closes the stretch there. The final quote
    // belongs to a word that began without one, so it stays in y.py".
    QTest::newRow("quote then blank splits") << "python3 \"/x\" y.py\""
                                             << QStringList{"python3", "/x", "y.py\""};
    QTest::newRow("unclosed stretch runs to end") << "a \"b c" << QStringList{"a", "\"b c"};
    QTest::newRow("empty quoted word dropped") << "a \"\" '' b" << QStringList{"a", "b"};
    QTest::newRow("lone quote stays") << "a \"" << QStringList{"a", "\""};
    QTest::newRow("mismatched ends stay") << "\"a'" << QStringList{"\"a'"};
    QTest::newRow("quoted line end kept") << "'a\nb'" << QStringList{"a\nb"};
    QTest::newRow("unicode") << "python3 \"/дом/файл 1.py\"" << QStringList{"python3", "/дом/файл 1.py"};
}

void TestProcess::splitting()
{
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(CommandLine::split(line), words);
}

// Double quotes are chosen unless the word holds a double quote followed by a blank, which would
// close the stretch early; then single quotes are used. When a single quote is also followed by a
// blank, quoteWord throws instead.
void TestProcess::quoteWordKeepsOneWord_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "/a/b.py" << "\"/a/b.py\"";
    QTest::newRow("blanks") << "/my dir/b c.py" << "\"/my dir/b c.py\"";
    QTest::newRow("single quote") << "/d/it's.py" << "\"/d/it's.py\"";
    QTest::newRow("double quote and blank") << "/d/a\" b.py" << "'/d/a\" b.py'";
    QTest::newRow("both, no blank") << "/d/a'b\"c.py" << "\"/d/a'b\"c.py\"";
    QTest::newRow("both, single quotes hold") << "/d/a\" 'b.py" << "'/d/a\" 'b.py'";
    // Blanks outside a stretch in either quoting: no quoting keeps it whole.
    QTest::newRow("impossible") << "/d/a\" b' c.py" << "";
}

void TestProcess::quoteWordKeepsOneWord()
{
    QFETCH(QString, word);
    QFETCH(QString, quoted);
    // An empty expected value marks a row where quoteWord must throw with this message.
    if (quoted.isEmpty()) {
        QCOMPARE(errorOf([&] { CommandLine::quoteWord(word); }),
                 QStringLiteral("The path \"%1\" cannot be passed on as one argument: it holds both quote characters")
                     .arg(word));
        return;
    }
    QCOMPARE(CommandLine::quoteWord(word), quoted);
    // Whatever quoting is chosen, splitting it must give back exactly the one original word.
    QCOMPARE(CommandLine::split(quoted), QStringList{word});
}

// The rows show that the session name is matched without regard to case: kde also inside a longer
// name, gnome only as the whole name. The desktop's own terminal is used only if it is installed;
// otherwise a fallback order applies, and that order picks nothing when only gnome-terminal and a
// near-miss name are present.
void TestProcess::terminalChoice_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("chosen");
    const QStringList all{"konsole", "gnome-terminal", "aterm", "wterm", "xfce4-terminal",
                          "x-terminal-emulator", "xterm", "rxvt"};
    QTest::newRow("kde") << "plasma-KDE" << all << "konsole";
    QTest::newRow("kde missing konsole") << "kde" << QStringList{"xterm", "gnome-terminal"} << "xterm";
    QTest::newRow("GNOME any case") << "GNOME" << all << "gnome-terminal";
    QTest::newRow("gnome prefix only") << "gnome-classic" << all << "x-terminal-emulator";
    QTest::newRow("windowmaker aterm") << "windowmaker" << all << "aterm";
    QTest::newRow("windowmaker wterm") << "WindowMaker" << QStringList{"wterm", "xterm"} << "wterm";
    QTest::newRow("xfce") << "xfce" << all << "xfce4-terminal";
    QTest::newRow("unset") << "" << all << "x-terminal-emulator";
    QTest::newRow("other desktop") << "lxde" << QStringList{"konsole", "xterm"} << "xterm";
    QTest::newRow("list order aterm") << "" << QStringList{"rxvt", "aterm", "wterm"} << "aterm";
    QTest::newRow("list end") << "" << QStringList{"xfce4-terminal", "konsole"} << "xfce4-terminal";
    QTest::newRow("none") << "kde" << QStringList{"konsole-not", "gnome-terminal"} << "";
}

void TestProcess::terminalChoice()
{
    QFETCH(QString, session);
    QFETCH(QStringList, installed);
    QFETCH(QString, chosen);
    FakePrograms fakes;
    for (const QString &name : installed)
        fakes.add(name);
    // A second PATH entry with a directory named like a terminal and a
    // non-executable file must not count.
    QTemporaryDir decoys;
    QDir(decoys.path()).mkpath(QStringLiteral("xterm"));
    TestSupport::writeFile(decoys.path() + QStringLiteral("/rxvt"), "text\n");
    // The decoy directory comes first, and an empty entry sits between the two. A directory named
    // xterm, a non-executable rxvt and the empty PATH entry must all be passed over.
    const QString path = decoys.path() + QStringLiteral("::") + fakes.bin();
    QCOMPARE(TerminalChoice::find(session, path), chosen);
}

void TestProcess::terminalIsRememberedOnceFound()
{
    EnvGuard pathVar("PATH"), session("DESKTOP_SESSION");
    FakePrograms fakes;
    session.unset();
    pathVar.set(fakes.bin());
    ProcessUTF8 runner(true, nullptr);
    runner.setCommandLine(QStringLiteral("prog"));
    // Nothing found: the error, and nothing remembered.
    QCOMPARE(errorOf([&] { runner.Execute(); }), QStringLiteral("Could not detect X-Terminal program"));
    QVERIFY(!runner.running());
    fakes.add(QStringLiteral("xterm"));
    // With nothing remembered, this call searches again and finds the xterm added after the failed
    // start.
    QCOMPARE(runner.arguments(), (QStringList{"xterm", "-e", "prog"}));
    // Found once, kept for every runner even when the desktop and PATH change.
    FakePrograms other;
    other.add(QStringLiteral("konsole"));
    session.set(QByteArray("kde"));
    pathVar.set(other.bin());
    ProcessUTF8 second(true, nullptr);
    second.setCommandLine(QStringLiteral("prog"));
    // The second runner still gets xterm, although the session is now kde and PATH holds only
    // konsole.
    QCOMPARE(second.arguments().front(), QStringLiteral("xterm"));
    TerminalChoice::forget();
    // After forget, the search runs again against the current session and PATH.
    QCOMPARE(second.arguments().front(), QStringLiteral("konsole"));
}

void TestProcess::executableLookup()
{
    FakePrograms first, second;
    first.add(QStringLiteral("tool"));
    second.add(QStringLiteral("tool"));
    second.add(QStringLiteral("other"));
    first.addPlain(QStringLiteral("other"));  // not executable: skipped
    const QString path = first.bin() + QLatin1Char(':') + second.bin();
    // When both PATH directories hold the name, the earlier one wins.
    QCOMPARE(ProgramLookup::find(QStringLiteral("tool"), path), first.bin() + QStringLiteral("/tool"));
    QCOMPARE(ProgramLookup::find(QStringLiteral("other"), path), second.bin() + QStringLiteral("/other"));
    QCOMPARE(ProgramLookup::find(QStringLiteral("missing"), path), QString());
    QCOMPARE(ProgramLookup::find(QString(), path), QString());
    // A path is taken as it is, relative ones against the working directory.
    QCOMPARE(ProgramLookup::find(first.bin() + QStringLiteral("/tool"), QString()),
             first.bin() + QStringLiteral("/tool"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(first.bin());
    // A relative path with a folder part comes back as given, not made absolute.
    QCOMPARE(ProgramLookup::find(QStringLiteral("./tool"), QString()), QStringLiteral("./tool"));
    // A bare name is not looked for in the working directory.
    QCOMPARE(ProgramLookup::find(QStringLiteral("tool"), second.bin() + QStringLiteral("/none")), QString());
    // A relative name with a folder: below the working directory first, then
    // below each PATH directory in turn.
    QVERIFY(QDir(second.bin()).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(TestSupport::helperPath(QStringLiteral("argv_recorder")), second.bin() + QStringLiteral("/sub/tool")));
    // The working directory is first.bin, which has no sub folder, so the match comes from the
    // second PATH directory.
    QCOMPARE(ProgramLookup::find(QStringLiteral("sub/tool"), path), second.bin() + QStringLiteral("/sub/tool"));
    QDir::setCurrent(second.bin());
    // With the working directory at second.bin, the relative path itself is returned.
    QCOMPARE(ProgramLookup::find(QStringLiteral("sub/tool"), QString()), QStringLiteral("sub/tool"));
    QCOMPARE(ProgramLookup::find(QStringLiteral("sub/other"), path), QString());
    // The working directory is process-wide, so it is put back for the tests that follow.
    QDir::setCurrent(before);
}

void TestProcess::startErrors()
{
    EnvGuard pathVar("PATH");
    FakePrograms fakes;
    pathVar.set(fakes.bin());
    ProcessUTF8 plain(false, nullptr);
    plain.setCommandLine(QStringLiteral("nosuch \"a b\""));
    // The message names the first word after splitting, with its quotes removed, and shows it in
    // double quotes. An empty command line gives an empty name.
    QCOMPARE(errorOf([&] { plain.Execute(); }), QStringLiteral("Executable not found: \"nosuch\""));
    plain.setCommandLine(QStringLiteral("\"/no where/python3\" x.py"));
    QCOMPARE(errorOf([&] { plain.Execute(); }), QStringLiteral("Executable not found: \"/no where/python3\""));
    plain.setCommandLine(QString());
    QCOMPARE(errorOf([&] { plain.Execute(); }), QStringLiteral("Executable not found: \"\""));
    QVERIFY(!plain.running());
    // With a terminal, a missing program is the terminal's business.
    fakes.add(QStringLiteral("xterm"));
    ProcessUTF8 terminal(true, nullptr);
    terminal.setCommandLine(QStringLiteral("nosuch"));
    // With a terminal, the program itself is not looked up: the fake xterm starts and records the
    // name among its arguments.
    terminal.Execute();
    terminal.WaitOnExit();
    QCOMPARE(fakes.record(QStringLiteral("xterm")).args, (QStringList{"xterm", "-e", "nosuch"}));
}

void TestProcess::childGetsArgumentsCwdEnvironmentAndCleanState()
{
    EnvGuard pathVar("PATH"), probe("KORVEL_PROBE");
    FakePrograms fakes;
    fakes.add(QStringLiteral("python3"));
    pathVar.set(fakes.bin());
    probe.set(QByteArray("inherited"));
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    QDir::setCurrent(work.path());

    // What the program itself holds and ignores must not reach the child.
    const int stray = ::open("/dev/null", O_RDONLY);  // no O_CLOEXEC
    // The descriptor is above 2, so a leak would show in the child's list beyond 0, 1 and 2.
    QVERIFY(stray > 2);
    // Ignored dispositions and the blocked mask carry across exec unless the runner resets them,
    // and the child's recorded sets must show neither.
    const auto previousXfsz = std::signal(SIGXFSZ, SIG_IGN);
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR2);
    sigprocmask(SIG_BLOCK, &block, &old);

    ProcessUTF8 runner(false, nullptr);
    // Splitting this line yields a double-quoted path, a single-quoted word holding a double
    // quote, a tab separator, and x"y z" whose mid-word stretch keeps its quotes.
    runner.setCommandLine(QStringLiteral("python3 -u \"/d/my file.py\" 'it\"s' \t x\"y z\""));
    runner.Execute();
    QVERIFY(runner.running());
    runner.WaitOnExit();
    QVERIFY(!runner.running());

    // These settings are restored before the checks on the record, so a failing comparison cannot
    // leave them for later tests.
    sigprocmask(SIG_SETMASK, &old, nullptr);
    std::signal(SIGXFSZ, previousXfsz);
    ::close(stray);
    QDir::setCurrent(before);

    const Record r = fakes.record(QStringLiteral("python3"));
    QVERIFY(r.exists);
    QCOMPARE(r.args, (QStringList{"python3", "-u", "/d/my file.py", "it\"s", "x\"y z\""}));
    // The paths are compared in canonical form, so symbolic links within the temporary path do not
    // matter.
    QCOMPARE(QDir(r.cwd).canonicalPath(), QDir(work.path()).canonicalPath());
    QCOMPARE(r.probe, QStringLiteral("inherited"));
    QCOMPARE(r.fds, (QStringList{"0", "1", "2"}));
    // Sixteen zero hex digits mean no signal is ignored or blocked in the child.
    QCOMPARE(r.sigign, QStringLiteral("0000000000000000"));
    QCOMPARE(r.sigblk, QStringLiteral("0000000000000000"));
}

void TestProcess::terminalOptionPerTerminal_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("terminal");
    QTest::addColumn<QString>("option");
    QTest::newRow("xterm") << "" << "xterm" << "-e";
    QTest::newRow("konsole") << "kde" << "konsole" << "-e";
    // gnome-terminal takes -- and xfce4-terminal takes -x before the command; the others take -e.
    QTest::newRow("gnome-terminal") << "gnome" << "gnome-terminal" << "--";
    QTest::newRow("xfce4-terminal") << "xfce" << "xfce4-terminal" << "-x";
    QTest::newRow("x-terminal-emulator") << "" << "x-terminal-emulator" << "-e";
}

void TestProcess::terminalOptionPerTerminal()
{
    QFETCH(QString, session);
    QFETCH(QString, terminal);
    QFETCH(QString, option);
    EnvGuard pathVar("PATH"), desktop("DESKTOP_SESSION");
    FakePrograms fakes;
    fakes.add(terminal);
    pathVar.set(fakes.bin());
    desktop.set(session);
    QTemporaryDir work;
    QDir(work.path()).mkpath(QStringLiteral("my dir"));
    const QString script = work.path() + QStringLiteral("/my dir/run.sh");
    TestSupport::writeFile(script, "#!/bin/bash\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    ProcessUTF8 runner(true, nullptr);
    // The path is quoted so the blank in "my dir" keeps it one word. The terminal must still
    // receive the script path unquoted, as a single argument.
    runner.setCommandLine(QLatin1Char('"') + script + QLatin1Char('"'));
    runner.Execute();
    runner.WaitOnExit();
    QCOMPARE(fakes.record(terminal).args, (QStringList{terminal, option, script}));
}

void TestProcess::forkFailure()
{
    QProcess helper;
    // The failing fork happens inside a separate helper, which must exit 0 after printing exactly
    // the runner's message for a failed fork.
    helper.start(TestSupport::helperPath(QStringLiteral("fork_limit")), {});
    QVERIFY(helper.waitForFinished(10000));
    QCOMPARE(helper.exitCode(), 0);
    QCOMPARE(helper.readAllStandardOutput(), QByteArray("Failed to Fork process\n"));
}

void TestProcess::waitBlocksAndRecordsStatus()
{
    EnvGuard pathVar("PATH"), delay("KORVEL_RECORD_DELAY_MS"), status("KORVEL_RECORD_EXIT");
    FakePrograms fakes;
    fakes.add(QStringLiteral("slow"));
    fakes.addPlain(QStringLiteral("broken"), "\x7f" "ELF garbage", true);
    pathVar.set(fakes.bin());
    ProcessUTF8 runner(false, nullptr);
    runner.WaitOnExit();  // idle: returns at once
    // These are set before Execute, so the child inherits them; the status checked below is the 3
    // set here.
    delay.set(QByteArray("300"));
    status.set(QByteArray("3"));
    runner.setCommandLine(QStringLiteral("slow"));
    runner.Execute();
    runner.WaitOnExit();
    QVERIFY(fakes.record(QStringLiteral("slow")).exists);
    QVERIFY(WIFEXITED(runner.exitStatus()));
    QCOMPARE(WEXITSTATUS(runner.exitStatus()), 3);
    // A program that cannot be executed: the child ends with 127.
    runner.setCommandLine(QStringLiteral("broken"));
    runner.Execute();
    runner.WaitOnExit();
    QCOMPARE(WEXITSTATUS(runner.exitStatus()), 127);
    // A second start leaves the first child alone; Wait follows the latest.
    delay.set(QByteArray("800"));
    status.set(QByteArray("4"));
    runner.setCommandLine(QStringLiteral("slow"));
    runner.Execute();
    // The first child, given 800 ms, is still running when the second start replaces the runner's
    // process id.
    const pid_t first = runner.processId();
    delay.set(QByteArray("0"));
    status.set(QByteArray("6"));
    runner.Execute();
    QVERIFY(runner.processId() != first);
    runner.WaitOnExit();
    // The wait follows the second child, with status 6, not the first one with status 4.
    QCOMPARE(WEXITSTATUS(runner.exitStatus()), 6);
    QVERIFY(::kill(first, 0) == 0);  // still running, untouched
}

namespace {
// The handler updates this counter, hence volatile sig_atomic_t, the type the C standard lets a
// signal handler write.
volatile sig_atomic_t g_alarms = 0;
void onAlarm(int) { g_alarms = g_alarms + 1; }
}  // namespace

void TestProcess::waitResumesAfterSignal()
{
    EnvGuard pathVar("PATH"), delay("KORVEL_RECORD_DELAY_MS"), status("KORVEL_RECORD_EXIT");
    FakePrograms fakes;
    fakes.add(QStringLiteral("slow"));
    pathVar.set(fakes.bin());
    delay.set(QByteArray("500"));
    status.set(QByteArray("9"));
    struct sigaction action = {}, old = {};
    action.sa_handler = onAlarm;  // no SA_RESTART: waitpid sees EINTR
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, &old);
    // The first alarm and the interval are both 50 ms, so a 500 ms child run sees about ten
    // alarms; at least three are required.
    struct itimerval every = {{0, 50000}, {0, 50000}}, off = {};
    g_alarms = 0;
    ProcessUTF8 runner(false, nullptr);
    runner.setCommandLine(QStringLiteral("slow"));
    runner.Execute();
    setitimer(ITIMER_REAL, &every, nullptr);
    runner.WaitOnExit();
    setitimer(ITIMER_REAL, &off, nullptr);
    // The timer is turned off and the old handler restored before the checks, so a failure leaves
    // no alarms running.
    sigaction(SIGALRM, &old, nullptr);
    QVERIFY(g_alarms >= 3);
    QVERIFY(fakes.record(QStringLiteral("slow")).exists);
    QCOMPARE(WEXITSTATUS(runner.exitStatus()), 9);
}

void TestProcess::waitAfterReaperCollected()
{
    EnvGuard pathVar("PATH"), status("KORVEL_RECORD_EXIT");
    FakePrograms fakes;
    fakes.add(QStringLiteral("quick"));
    pathVar.set(fakes.bin());
    status.set(QByteArray("5"));
    ProcessUTF8 runner(false, nullptr);
    runner.setCommandLine(QStringLiteral("quick"));
    runner.Execute();
    const pid_t pid = runner.processId();
    // The event loop runs; the reaper collects the child on its own.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)), 10000);
    // The child is already collected, so WaitOnExit must report the status the reaper kept: the 5
    // set above.
    runner.WaitOnExit();
    QCOMPARE(WEXITSTATUS(runner.exitStatus()), 5);
    QVERIFY(!runner.running());
}

void TestProcess::childrenNeverLingerAsZombies()
{
    EnvGuard pathVar("PATH");
    FakePrograms fakes;
    fakes.add(QStringLiteral("quick"));
    pathVar.set(fakes.bin());
    ProcessUTF8 windowed(false, nullptr);
    ProcessUTF8 terminal(true, nullptr);
    QList<pid_t> pids;
    fakes.add(QStringLiteral("xterm"));
    windowed.setCommandLine(QStringLiteral("quick"));
    terminal.setCommandLine(QStringLiteral("quick"));
    // Counts the entries in /proc/self/fd. Listing the directory opens one descriptor itself, but
    // it does so alike on both counts.
    auto openFds = [] { return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(); };
    windowed.Execute();  // the reaper's own pipe exists from the first start on
    pids << windowed.processId();
    // Waiting for the first child to go lets the reaper's setup finish first, so the baseline
    // count already includes its descriptors.
    QTRY_COMPARE_WITH_TIMEOUT(QFile::exists(QStringLiteral("/proc/%1").arg(pids.front())), false, 10000);
    const qsizetype fdsBefore = openFds();
    for (int i = 0; i < 200; ++i) {
        // Odd rounds use the terminal runner, whose child is the fake xterm; even rounds start
        // quick directly.
        ProcessUTF8 &r = i % 2 ? terminal : windowed;
        r.Execute();
        pids << r.processId();
    }
    // Counts the pids still alive or left as zombies; a process that is gone counts as neither.
    auto lingering = [&] {
        int n = 0;
        for (pid_t pid : pids) {
            bool zombie = false;
            if (!isZombieOrGone(pid, &zombie) || zombie)
                ++n;
        }
        return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(lingering(), 0, 15000);
    // The 200 starts leave no descriptor open once all the children have been reaped.
    QCOMPARE(openFds(), fdsBefore);

    // QProcess still finds its own children and their status.
    QProcess p;
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 7);
    // And an asynchronously finishing one reports through its signal.
    QProcess q;
    QSignalSpy finished(&q, &QProcess::finished);
    q.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.1; exit 3")});
    QVERIFY(finished.wait(10000));
    // The first argument of finished is the exit code, here the 3 from the script.
    QCOMPARE(finished.first().at(0).toInt(), 3);
}

QTEST_MAIN(TestProcess)
#include "tst_process.moc"
