// The words each terminal receives for each command that opens one, with the
// terminal chosen the way the program chooses it (by name, or through
// x-terminal-emulator and its chain of links) and the document and program
// folders named to break anything that would read them as shell code.
#include "app/AppState.h"
#include "app/ByteText.h"
#include "helpers/LaunchSandbox.h"
#include "launch/CommandLine.h"
#include "launch/LaunchScript.h"
#include "launch/ProcessRunner.h"
#include "launch/TerminalConventions.h"
#include "ui/main/TForm1.h"

#include <QProcess>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Every folder and file name below mixes double quotes, a single quote, $(...) and backticks. Any
// step that reads one of them as shell code instead of as a word would run touch PWNED, and the
// tests look for that file afterwards.
const QString kDocFolder = QStringLiteral("doc \"q\" it's $(touch PWNED) `touch PWNED`");
const QString kDocName = QStringLiteral("it's \"my\" prog $(touch PWNED).py");
// The trailing backslash-x also tests whether a quoting step keeps a backslash as a literal
// character.
const QString kProgramFolder = QStringLiteral("prog \"q\" it's $(touch PWNED) \\x");

// What a POSIX shell makes of a command string, word by word; nothing in it
// may run.
QStringList shellWords(const QString &shell, const QString &commandString, const QString &workDir)
{
    // The shell runs in workDir, so any command substitution that slipped through would leave
    // PWNED there, where the callers look for it.
    QProcess sh;
    sh.setWorkingDirectory(workDir);
    // The shell reads commandString as $1. The eval splits and unquotes it the same way a
    // terminal's shell would, and printf prints each resulting word followed by a NUL byte; "sh"
    // only fills $0.
    sh.start(shell, {QStringLiteral("-c"), QStringLiteral("eval \"set -- $1\"; printf '%s\\0' \"$@\""),
                     QStringLiteral("sh"), commandString});
    sh.waitForFinished();
    QStringList words;
    // Each word ends in a NUL, so the split leaves one empty piece after the last one, and the
    // loop skips it. For example, "a\0\0b\0" splits to {a, "", b, ""} and gives the words {a, "",
    // b}, so empty words survive.
    const QList<QByteArray> parts = sh.readAllStandardOutput().split('\0');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i)
        words << QFile::decodeName(parts[i]);
    return words;
}

// A program file of this name that records how it was started. A hard link
// keeps it a real file, so the lookup of links ends at this name.
void placeRecorder(const QString &path)
{
    // The parent folder must exist before the link can be made; for chain targets under m_root it
    // often does not yet.
    QDir().mkpath(QFileInfo(path).path());
    const QString recorder = TestSupport::helperPath(QStringLiteral("argv_recorder"));
    // If the hard link fails, for example across file systems, a copy still gives a real file at
    // this name.
    if (::link(QFile::encodeName(recorder).constData(), QFile::encodeName(path).constData()) != 0)
        QFile::copy(recorder, path);
}
}  // namespace

// Each row builds a terminal (or a chain of links to one) that records how it was started. The row
// then drives the program's own launch paths and checks the words that reach that terminal.
class TestTerminalConventions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void wordsEachTerminalReceives_data();
    void wordsEachTerminalReceives();
    void shellWordsReadBackExactly_data();
    void shellWordsReadBackExactly();
    void linksFollowedToTheProgram();
    void strayBytesReachTheProgram_data();
    void strayBytesReachTheProgram();

private:
    // The sandbox is rebuilt for every row, so a record left by one row never answers for the
    // next.
    std::unique_ptr<LaunchSandbox> m_sandbox;
    // Absolute chain targets are re-rooted under this folder, so nothing is written to the real
    // /etc or /usr.
    std::unique_ptr<QTemporaryDir> m_root;  // where the links of a chain point
};

// A single main window serves every row; Form1 and the globals CurrentDir, ProgramDir and
// Interpreter live as long as it does.
void TestTerminalConventions::initTestCase() { createLaunchMainWindow(); }

void TestTerminalConventions::cleanupTestCase() { destroyLaunchMainWindow(); }

void TestTerminalConventions::init()
{
    // A new sandbox and root are made per row. The chain built in the test function assumes none
    // of its names exist yet; otherwise QFile::link would fail.
    m_sandbox = std::make_unique<LaunchSandbox>();
    m_root = std::make_unique<QTemporaryDir>();
}

void TestTerminalConventions::cleanup()
{
    m_sandbox.reset();
    m_root.reset();
}

void TestTerminalConventions::wordsEachTerminalReceives_data()
{
    QTest::addColumn<QString>("chosen");    // the name the program picks
    QTest::addColumn<QString>("session");   // DESKTOP_SESSION
    QTest::addColumn<QStringList>("chain");  // link targets after it; the last is the program
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("form");  // words | string
    QTest::addColumn<QString>("lone");  // a lone word: run | shell (when not executable) | split
    QTest::addColumn<QString>("command");

    // Each setup is one terminal arrangement; the loop below crosses it with every command.
    struct Setup {
        const char *row, *chosen, *session;
        QStringList chain, options;
        const char *form, *lone;
    };
    // Absolute targets lie under a private root; others are relative links.
    const QString alt = QStringLiteral("/etc/alternatives/x-terminal-emulator");
    // This is the two-step chain x-terminal-emulator → /etc/alternatives/x-terminal-emulator →
    // /usr/bin/<program>. A row may append more links, as the stterm row does with the relative
    // link "st".
    auto viaAlternatives = [&](const char *program) {
        return QStringList{alt, QStringLiteral("/usr/bin/") + QLatin1String(program)};
    };
    const QStringList e{"-e"};
    const QList<Setup> setups = {
        {"xterm", "xterm", "", {}, e, "words", "shell"},
        {"konsole on KDE", "konsole", "KDE", {}, e, "words", "shell"},
        {"gnome-terminal on GNOME", "gnome-terminal", "gnome", {}, {"--"}, "words", "run"},
        {"xfce4-terminal on XFCE", "xfce4-terminal", "xfce", {}, {"-x"}, "words", "run"},
        {"rxvt linked to urxvt", "rxvt", "", {"urxvt"}, e, "words", "run"},
        {"x-t-e xterm", "x-terminal-emulator", "", viaAlternatives("xterm"), e, "words", "shell"},
        {"x-t-e uxterm", "x-terminal-emulator", "", viaAlternatives("uxterm"), e, "words", "shell"},
        {"x-t-e urxvt", "x-terminal-emulator", "", viaAlternatives("urxvt"), e, "words", "run"},
        {"x-t-e konsole", "x-terminal-emulator", "", viaAlternatives("konsole"), e, "words", "shell"},
        {"x-t-e lxterminal", "x-terminal-emulator", "", viaAlternatives("lxterminal"), e, "words", "shell"},
        {"x-t-e kitty", "x-terminal-emulator", "", viaAlternatives("kitty"), e, "words", "run"},
        {"x-t-e alacritty", "x-terminal-emulator", "", viaAlternatives("alacritty"), e, "words", "run"},
        {"x-t-e stterm", "x-terminal-emulator", "", viaAlternatives("stterm") << "st", e, "words", "run"},
        {"x-t-e gnome-terminal.wrapper", "x-terminal-emulator", "", viaAlternatives("gnome-terminal.wrapper"), e,
         "words", "shell"},
        {"x-t-e xfce4-terminal.wrapper", "x-terminal-emulator", "", viaAlternatives("xfce4-terminal.wrapper"), e,
         "string", ""},
        {"x-t-e mate-terminal.wrapper", "x-terminal-emulator", "", viaAlternatives("mate-terminal.wrapper"), e,
         "string", ""},
        {"x-t-e tilix.wrapper", "x-terminal-emulator", "", viaAlternatives("tilix.wrapper"), e, "string", ""},
        {"x-t-e mate-terminal", "x-terminal-emulator", "", viaAlternatives("mate-terminal"), {"-x"}, "words", "run"},
        {"x-t-e tilix", "x-terminal-emulator", "", viaAlternatives("tilix"), e, "string", ""},
        {"x-t-e sakura", "x-terminal-emulator", "", viaAlternatives("sakura"), e, "string", ""},
        {"x-t-e qterminal", "x-terminal-emulator", "", viaAlternatives("qterminal"), e, "words", "split"},
        {"x-t-e terminator", "x-terminal-emulator", "", viaAlternatives("terminator"), {"-u", "-x"}, "words", "run"},
        {"x-t-e unknown terminal", "x-terminal-emulator", "", viaAlternatives("someterm"), e, "words", "shell"},
        {"xterm linked to terminator", "xterm", "", {"../lib/terminator"}, {"-u", "-x"}, "words", "run"},
        // A program that starts the terminal its link was named after (snap).
        {"gnome-terminal through a dispatcher", "gnome-terminal", "gnome", {"/usr/bin/snap"}, {"--"}, "words", "run"},
    };
    // With 25 setups and these 5 commands, the loop adds 125 rows. Only "script not executable"
    // changes the sandbox, by replacing chmod.
    const QStringList commands{"direct", "script", "version", "install", "script not executable"};
    for (const Setup &s : setups)
        for (const QString &command : commands)
            QTest::addRow("%s, %s", s.row, qPrintable(command))
                << s.chosen << s.session << s.chain << s.options << s.form << s.lone << command;
}

void TestTerminalConventions::wordsEachTerminalReceives()
{
    QFETCH(QString, chosen);
    QFETCH(QString, session);
    QFETCH(QStringList, chain);
    QFETCH(QStringList, options);
    QFETCH(QString, form);
    QFETCH(QString, lone);
    QFETCH(QString, command);

    // The chosen name, then each link in turn.
    FakePrograms &fakes = m_sandbox->fakes;
    // Trace for the chain {/etc/alternatives/x-terminal-emulator, /usr/bin/xterm}:
    // bin/x-terminal-emulator links to <root>/etc/alternatives/x-terminal-emulator, which links to
    // <root>/usr/bin/xterm, and the recorder is placed at that last name.
    QString at = fakes.bin() + QLatin1Char('/') + chosen;
    for (const QString &target : chain) {
        const QString text = target.startsWith(QLatin1Char('/')) ? m_root->path() + target : target;
        // The folder of the link about to be made must exist, which matters for the re-rooted
        // absolute targets.
        QDir().mkpath(QFileInfo(at).path());
        QVERIFY(QFile::link(text, at));
        // A relative target is resolved against the folder of the link just made, as the kernel
        // resolves it. For example, bin/xterm → "../lib/terminator" continues at
        // bin/../lib/terminator.
        at = text.startsWith(QLatin1Char('/')) ? text : QFileInfo(at).path() + QLatin1Char('/') + text;
    }
    // The recording program goes at the end of the chain, unless that name is already a link.
    if (!QFileInfo(at).isSymLink())
        placeRecorder(at);
    // Rows that depend on the desktop set DESKTOP_SESSION here; the rest set it to an empty
    // string.
    EnvGuard desktop("DESKTOP_SESSION");
    desktop.set(session);
    // With the real chmod gone and a fake in its place, the launcher cannot make the script
    // executable. This leads to the "shell" branch below for terminals that hand a lone word to a
    // shell.
    if (command == QLatin1String("script not executable")) {
        QFile::remove(fakes.bin() + QStringLiteral("/chmod"));
        fakes.add(QStringLiteral("chmod"));  // leaves the script as it was written
    }

    QDir(m_sandbox->docs()).mkpath(kDocFolder);
    // CurrentDir ends in a slash because CurrentFile is formed by plain concatenation.
    CurrentDir = m_sandbox->docs() + QLatin1Char('/') + kDocFolder + QLatin1Char('/');
    CurrentFile = CurrentDir + kDocName;
    // The hostile folder is created inside ProgramDir before ProgramDir is extended by it. The
    // version and install scripts are then written under a name full of shell syntax.
    QDir(ProgramDir).mkpath(kProgramFolder);
    ProgramDir += kProgramFolder + QLatin1Char('/');
    QStringList words;
    // Each branch starts one launch and records the words the terminal should carry: the
    // interpreter and document for "direct", or the path of the one written script for the other
    // commands.
    if (command == QLatin1String("direct")) {
        Form1->SpeedButton2Click(nullptr);
        words = QStringList{Interpreter, CurrentFile};
    } else if (command.startsWith(QLatin1String("script"))) {
        Form1->SpeedButton1Click(nullptr);
        words = QStringList{CurrentDir + ScriptName};
    } else if (command == QLatin1String("version")) {
        Form1->MenuItem25Click(nullptr);
        words = QStringList{ProgramDir + ScriptName};
    } else {
        LaunchScript::writeAndLaunchInstall(QStringLiteral("python3-tk"));
        words = QStringList{ProgramDir + ScriptName};
    }
    // Both process objects are awaited, so whichever one started the terminal has finished before
    // its record is read.
    Form1->ProcessUTF8_1->WaitOnExit();
    Form1->ProcessUTF8_3->WaitOnExit();

    const Record r = fakes.record(chosen);
    QVERIFY2(r.exists, "the terminal did not start");
    // The program starts by the name it was chosen by.
    QCOMPARE(r.args.mid(0, 1 + options.size()), QStringList{chosen} + options);
    // The words that follow the terminal's own name and options.
    const QStringList after = r.args.mid(1 + options.size());
    const bool executable = command != QLatin1String("script not executable");
    // A terminal that takes one command string must get a string that /bin/sh and /bin/bash both
    // split back into exactly the expected words.
    if (form == QLatin1String("string")) {
        QCOMPARE(after.size(), 1);
        for (const QString &shell : {QStringLiteral("/bin/sh"), QStringLiteral("/bin/bash")})
            QCOMPARE(shellWords(shell, after.front(), m_sandbox->elsewhere()), words);
    } else if (words.size() == 1 && lone == QLatin1String("shell") && !executable) {
        // The terminal gives this word to a shell, which must read it back
        // as the one path.
        QCOMPARE(after.size(), 1);
        // This word must be quoted, so it may not equal the raw path; the comparison after it
        // shows the quoting reads back to that path.
        QVERIFY(after.front() != words.front());
        QCOMPARE(shellWords(QStringLiteral("/bin/sh"), after.front(), m_sandbox->elsewhere()), words);
    } else if (words.size() == 1 && lone == QLatin1String("split")) {
        // The path arrives as $0 of a fixed script, so the terminal's own splitting of the words
        // after its option never touches the path.
        QCOMPARE(after, (QStringList{"/bin/sh", "-c", "exec \"$0\""} + words));
    } else {
        // Every other case, including both words of "direct", must reach the terminal unchanged,
        // one argument per word.
        QCOMPARE(after, words);
    }
    // shellWords ran in elsewhere(), so a PWNED file there would mean the names were run as code
    // at some point.
    QVERIFY(QDir(m_sandbox->elsewhere()).entryList({QStringLiteral("PWNED")}).isEmpty());
}

void TestTerminalConventions::shellWordsReadBackExactly_data()
{
    QTest::addColumn<QStringList>("words");
    // Each row is a list of words. Every word is quoted alone, and the joined result must split
    // back into the same list.
    QTest::newRow("plain") << QStringList{"python3", "/usr/bin/x-y_z.1:2,3@4+5"};
    QTest::newRow("blanks and tabs") << QStringList{"my dir/a b.py", "a\tb", " "};
    QTest::newRow("quotes") << QStringList{"it's", "say \"hi\"", "'", "\"", "''\"\""};
    QTest::newRow("expansions") << QStringList{"$(touch PWNED)", "`touch PWNED`", "$HOME", "${x}", "$'\\n'"};
    // Trailing and doubled backslashes test that a backslash is never read as escaping the
    // character that follows it.
    QTest::newRow("backslashes") << QStringList{"a\\", "\\", "a\\\\b", "\\'", "x\\\"y"};
    QTest::newRow("shell syntax") << QStringList{"a;b", "a|b", "a&b", "a>b", "(a)", "{a,b}", "*", "?", "[a]", "#x",
                                                 "!x", "a\nb"};
    // Words that look like options, tilde expansions or history and job syntax when they start a
    // word.
    QTest::newRow("word starts") << QStringList{"-x", "--", "~", "~root", "=ls", "%1", "^x"};
    // Empty words must survive as empty arguments rather than disappear when the shell splits the
    // string.
    QTest::newRow("empty") << QStringList{"", "x", ""};
    // The first name holds bytes that are not valid UTF-8; the second is valid Cyrillic UTF-8.
    QTest::newRow("not UTF-8") << QStringList{QFile::decodeName("caf\xe9 \xff.py"), QStringLiteral("программа.py")};
}

// The words are quoted one by one with shellWord, joined with single spaces and parsed by a real
// shell, which must give the list back unchanged.
void TestTerminalConventions::shellWordsReadBackExactly()
{
    QFETCH(QStringList, words);
    QStringList quoted;
    for (const QString &w : words)
        quoted << TerminalConventions::shellWord(w);
    QTemporaryDir work;
    for (const QString &shell : {QStringLiteral("/bin/sh"), QStringLiteral("/bin/bash")})
        QCOMPARE(shellWords(shell, quoted.join(QLatin1Char(' ')), work.path()), words);
    // An empty work folder shows that nothing ran and nothing was redirected; an unquoted "a>b",
    // for example, would create a file named b.
    QVERIFY(QDir(work.path()).isEmpty());
}

void TestTerminalConventions::linksFollowedToTheProgram()
{
    const QString dir = m_root->path() + QStringLiteral("/links");
    QDir().mkpath(dir + QStringLiteral("/sub"));
    placeRecorder(dir + QStringLiteral("/sub/kitty"));
    // The chain to resolve is first → ./absolute → <dir>/relative → sub/kitty, mixing relative and
    // absolute targets.
    QFile::link(QStringLiteral("sub/kitty"), dir + QStringLiteral("/relative"));
    QFile::link(dir + QStringLiteral("/relative"), dir + QStringLiteral("/absolute"));
    QFile::link(QStringLiteral("./absolute"), dir + QStringLiteral("/first"));
    const QStringList chain = TerminalConventions::linkChain(dir + QStringLiteral("/first"));
    // Four names: the starting link, the two links after it and the real file.
    QCOMPARE(chain.size(), 4);
    QCOMPARE(QFileInfo(chain.back()).canonicalFilePath(), QFileInfo(dir + QStringLiteral("/sub/kitty")).canonicalFilePath());
    // A name that is not a link makes a chain of itself alone.
    QCOMPARE(TerminalConventions::linkChain(chain.back()), QStringList{chain.back()});
    // A dangling link ends at the name it points to.
    QFile::link(QStringLiteral("tilix.wrapper"), dir + QStringLiteral("/dangling"));
    // The target is resolved against the link's folder even though nothing exists there.
    QCOMPARE(TerminalConventions::linkChain(dir + QStringLiteral("/dangling")).back(),
             dir + QStringLiteral("/tilix.wrapper"));
    // A loop of links ends too.
    QFile::link(QStringLiteral("loop2"), dir + QStringLiteral("/loop1"));
    QFile::link(QStringLiteral("loop1"), dir + QStringLiteral("/loop2"));
    // The chain must end. The test asks only that it went past the two names, not for any exact
    // length.
    QVERIFY(TerminalConventions::linkChain(dir + QStringLiteral("/loop1")).size() > 2);
}

// A document name with bytes that are not UTF-8 reaches the interpreter
// byte for byte: as it is through a terminal that keeps such bytes, and
// spelled as bash escapes through one that would decode them as UTF-8.
void TestTerminalConventions::strayBytesReachTheProgram_data()
{
    // Each row places the recorder under this program name behind an x-terminal-emulator link.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("way");  // kept | carried (as separate words) | string (one string)

    const QStringList e{"-e"};
    QTest::newRow("xterm") << "xterm" << e << "kept";
    QTest::newRow("urxvt") << "urxvt" << e << "kept";
    QTest::newRow("lxterminal") << "lxterminal" << e << "kept";
    QTest::newRow("st") << "st" << e << "kept";
    QTest::newRow("gnome-terminal") << "gnome-terminal" << QStringList{"--"} << "kept";
    QTest::newRow("xfce4-terminal") << "xfce4-terminal" << QStringList{"-x"} << "kept";
    QTest::newRow("mate-terminal") << "mate-terminal" << QStringList{"-x"} << "kept";
    QTest::newRow("konsole") << "konsole" << e << "carried";
    QTest::newRow("kitty") << "kitty" << e << "carried";
    QTest::newRow("alacritty") << "alacritty" << e << "carried";
    QTest::newRow("qterminal") << "qterminal" << e << "carried";
    QTest::newRow("terminator") << "terminator" << QStringList{"-u", "-x"} << "carried";
    QTest::newRow("unknown terminal") << "someterm" << e << "carried";
    QTest::newRow("tilix") << "tilix" << e << "string";
    QTest::newRow("sakura") << "sakura" << e << "string";
    QTest::newRow("a Debian wrapper") << "tilix.wrapper" << e << "string";
}

// A single document name with non-UTF-8 bytes and shell syntax goes through the command-line
// launcher. The test checks how each kind of terminal receives it and that the interpreter finally
// gets the same bytes.
void TestTerminalConventions::strayBytesReachTheProgram()
{
    QFETCH(QString, program);
    QFETCH(QStringList, options);
    QFETCH(QString, way);

    FakePrograms &fakes = m_sandbox->fakes;
    // The recorder is named after the terminal, and x-terminal-emulator links to it, so the
    // convention is chosen from the link target.
    placeRecorder(fakes.bin() + QLatin1Char('/') + program);
    QVERIFY(QFile::link(program, fakes.bin() + QStringLiteral("/x-terminal-emulator")));
    fakes.add(QStringLiteral("python3"));
    const QString document = ByteText::toText(QFile::encodeName(m_sandbox->docs()) +
                                              "/caf\xe9 \xff$(touch PWNED) it's \\'\\x41\".py");
    const QStringList words{QStringLiteral("python3"), document};
    // The terminal is started from a working directory whose name is no
    // more UTF-8 than the document's.
    const QByteArray folder = QFile::encodeName(m_sandbox->elsewhere()) + "/d\xe9";
    // This changes the test process's own working folder, which the launcher is expected to hand
    // on to the interpreter.
    QVERIFY(::mkdir(folder.constData(), 0700) == 0 && ::chdir(folder.constData()) == 0);

    ProcessUTF8 runner(true, nullptr);
    // The document is quoted with CommandLine::quoteWord, so the runner has to split the line back
    // into two words before choosing how to pass them on.
    runner.setCommandLine(QStringLiteral("python3 ") + CommandLine::quoteWord(document));
    runner.Execute();
    runner.WaitOnExit();
    const Record terminal = fakes.record(QStringLiteral("x-terminal-emulator"));
    QVERIFY2(terminal.exists, "the terminal did not start");
    // Index 0 is the name the terminal was started by, so the options are compared from index 1.
    QCOMPARE(terminal.args.mid(1, options.size()), options);
    const QStringList after = terminal.args.mid(1 + options.size());
    // A terminal that keeps raw bytes gets the words as they are and starts in the non-UTF-8
    // folder itself.
    if (way == QLatin1String("kept")) {
        QCOMPARE(after, words);
        QCOMPARE(terminal.cwd, ByteText::toText(folder));
        return;
    }
    // Nothing the terminal gets could be changed by its decoding, and it
    // starts where it can start.
    for (const QString &a : terminal.args)
        QVERIFY2(!ByteText::holdsStrayBytes(a), qPrintable(a));
    QCOMPARE(terminal.cwd, QStringLiteral("/"));
    QStringList carried = after;
    if (way == QLatin1String("string")) {
        QCOMPARE(after.size(), 1);
        carried = shellWords(QStringLiteral("/bin/sh"), after.front(), m_sandbox->elsewhere());
    }
    // Exactly three words, bash, -c and one script, must reach the terminal; the script rebuilds
    // the bytes itself.
    QCOMPARE(carried.mid(0, 2), (QStringList{"/bin/bash", "-c"}));
    QCOMPARE(carried.size(), 3);
    QProcess bash;
    bash.setWorkingDirectory(m_sandbox->elsewhere());
    bash.start(carried[0], carried.mid(1));
    QVERIFY(bash.waitForFinished());
    const Record r = fakes.record(QStringLiteral("python3"));
    QCOMPARE(r.args, words);
    QCOMPARE(r.cwd, ByteText::toText(folder));
    QVERIFY(QDir(m_sandbox->elsewhere()).entryList({QStringLiteral("PWNED")}).isEmpty());
}

QTEST_MAIN(TestTerminalConventions)
#include "tst_terminal_conventions.moc"
