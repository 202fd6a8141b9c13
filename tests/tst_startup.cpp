// Start-up of the real program: a copy of a probe binary (the real entry,
// without the event loop) sits in its own program directory with its
// settings files, and reports the application state it reached.
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using TestSupport::writeFile;

namespace {
using Probe = TestSupport::ProbeOutput;

// Runs the probe in cwd on the offscreen platform, waiting up to 30 s. On a timeout or a nonzero
// exit it only warns and still parses whatever stdout holds, so the comparisons that follow show
// what went wrong.
Probe runProbe(const QString &program, const QStringList &args, const QString &cwd)
{
    QProcess p;
    p.setWorkingDirectory(cwd);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qWarning() << "probe failed" << p.readAllStandardError();
    return TestSupport::parseProbe(p.readAllStandardOutput());
}
}  // namespace

// A single QTemporaryDir serves the whole run. init wipes and recreates "prog dir" (a name with a
// blank) and work before each test, so settings files from an earlier row never carry over.
class TestStartup : public QObject {
    Q_OBJECT
    QTemporaryDir root;
    QString programDir, program, work;

private slots:
    void init()
    {
        programDir = root.filePath(QStringLiteral("prog dir"));
        work = root.filePath(QStringLiteral("work"));
        QDir(programDir).removeRecursively();
        QDir(work).removeRecursively();
        QDir().mkpath(programDir);
        QDir().mkpath(work);
        program = programDir + QStringLiteral("/korvel_probe");
        // QFile::copy refuses an existing target, so the removal in init is needed before each
        // fresh copy.
        QVERIFY(QFile::copy(TestSupport::helperPath(QStringLiteral("startup_probe")), program));
    }

    void documentArgument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("currentFile");  // {work} stands for the working directory
        QTest::addColumn<QString>("currentDir");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("editor");
        // With no argument, CurrentDir is "/" and the caption is "Korvel". A missing file keeps
        // its path and folder but loads nothing.
        QTest::newRow("no argument") << QStringList() << "" << "/" << "Korvel" << "";
        QTest::newRow("missing file") << QStringList{"/nowhere/missing.py"} << "/nowhere/missing.py" << "/nowhere/"
                                      << "Korvel" << "";
        // A relative name is resolved against the working directory, but the caption shows the
        // argument as given. The editor joins lines with "|" and drops the CR, so
        // "print('a')\r\nx\n" becomes "print('a')|x".
        QTest::newRow("relative name") << QStringList{"a.py"} << "{work}/a.py" << "{work}/" << "a.py"
                                       << "print('a')|x";
        QTest::newRow("relative with folder") << QStringList{"sub/b.py"} << "{work}/sub/b.py" << "{work}/sub/"
                                              << "sub/b.py" << "b";
        // CurrentFile keeps the backslash, while CurrentDir cuts at it as a separator:
        // "/home/user/x\y.py" gives "/home/user/x/".
        QTest::newRow("backslash in name") << QStringList{"/home/user/x\\y.py"} << "/home/user/x\\y.py"
                                           << "/home/user/x/" << "Korvel" << "";
        // Only the first argument is used; "sub/b.py" has no effect.
        QTest::newRow("further arguments ignored") << QStringList{"a.py", "sub/b.py"} << "{work}/a.py"
                                                   << "{work}/" << "a.py" << "print('a')|x";
    }
    void documentArgument()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, currentFile);
        QFETCH(QString, currentDir);
        QFETCH(QString, caption);
        QFETCH(QString, editor);
        // The documents are rewritten in every row, because init removed the work folder.
        writeFile(work + QStringLiteral("/a.py"), "print('a')\r\nx\n");
        QDir(work).mkdir(QStringLiteral("sub"));
        writeFile(work + QStringLiteral("/sub/b.py"), "b");
        const Probe p = runProbe(program, args, work);
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(p.state["CurrentFile"], QString(currentFile).replace(QLatin1String("{work}"), work));
        QCOMPARE(p.state["CurrentDir"], QString(currentDir).replace(QLatin1String("{work}"), work));
        QCOMPARE(p.state["Caption"], caption);
        QCOMPARE(p.state["Editor"], editor);
        QCOMPARE(p.state["ProgramDir"], programDir + QLatin1Char('/'));
        // Every row also checks the version label, with its two blanks on each side.
        QCOMPARE(p.state["Label1"], QStringLiteral("  [Версия 0.077]  "));
    }

    void symbolicLinkInAnotherDirectory()
    {
        writeFile(programDir + QStringLiteral("/alter.ini"), "python3.9\n");
        const QString link = work + QStringLiteral("/korvel-link");
        QVERIFY(QFile::link(program, link));
        const Probe p = runProbe(link, {}, work);
        // Started through a link in work, the probe resolves ExePath to the real copy, so
        // ProgramDir and alter.ini come from the program folder, not from work.
        QCOMPARE(p.state["ExePath"], program);
        QCOMPARE(p.state["ProgramDir"], programDir + QLatin1Char('/'));
        QCOMPARE(p.state["Interpreter"], QStringLiteral("python3.9"));
    }

    void savedInterpreter_data()
    {
        QTest::addColumn<QByteArray>("alter");  // "-" means no file
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("interpreter");
        QTest::addColumn<QString>("radio");
        // Without a usable first line, SavedInterpreter stays empty and the default python3 with
        // RadioButton1 is chosen. An empty first line wins even when a name follows it.
        QTest::newRow("missing") << QByteArray("-") << "" << "python3" << "RadioButton1";
        QTest::newRow("empty file") << QByteArray("") << "" << "python3" << "RadioButton1";
        QTest::newRow("empty first line") << QByteArray("\npython3.9\n") << "" << "python3" << "RadioButton1";
        // Only the first line counts, with its CR and a leading UTF-8 mark dropped. Exact names
        // map to buttons: python3 to 1, python3.10 to 3, python3.7 to 4, python3.8 to 5, python3.9
        // to 6.
        QTest::newRow("python3") << QByteArray("python3\n") << "python3" << "python3" << "RadioButton1";
        QTest::newRow("python3.10") << QByteArray("python3.10\n") << "python3.10" << "python3.10" << "RadioButton3";
        QTest::newRow("python3.7") << QByteArray("python3.7") << "python3.7" << "python3.7" << "RadioButton4";
        QTest::newRow("python3.8 crlf") << QByteArray("python3.8\r\nx\n") << "python3.8" << "python3.8"
                                        << "RadioButton5";
        QTest::newRow("python3.9 with mark") << QByteArray("\xEF\xBB\xBFpython3.9\n") << "python3.9" << "python3.9"
                                             << "RadioButton6";
        // Any other text, whether a capital letter, a blank or a path, is kept verbatim and
        // selects RadioButton2.
        QTest::newRow("capital P") << QByteArray("Python3.8\n") << "Python3.8" << "Python3.8" << "RadioButton2";
        QTest::newRow("leading blank") << QByteArray(" python3.8\n") << " python3.8" << " python3.8"
                                       << "RadioButton2";
        QTest::newRow("trailing blank") << QByteArray("python3 \n") << "python3 " << "python3 " << "RadioButton2";
        QTest::newRow("a path") << QByteArray("/opt/py/bin/python3\n") << "/opt/py/bin/python3"
                                << "/opt/py/bin/python3" << "RadioButton2";
    }
    void savedInterpreter()
    {
        QFETCH(QByteArray, alter);
        QFETCH(QString, saved);
        QFETCH(QString, interpreter);
        QFETCH(QString, radio);
        if (alter != "-")
            writeFile(programDir + QStringLiteral("/alter.ini"), alter);
        const Probe p = runProbe(program, {}, work);
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(p.state["SavedInterpreter"], saved);
        QCOMPARE(p.state["Interpreter"], interpreter);
        QCOMPARE(p.state["Radio"], radio);
        // Edit1 stays empty in every row, whatever the file held.
        QCOMPARE(p.state["Edit1"], QString());
    }

    void completionWords_data()
    {
        QTest::addColumn<QByteArray>("words");  // "-" means no file, "dir" a directory of that name
        QTest::addColumn<QString>("expected");
        // A missing file or a directory of that name gives no words and no error.
        QTest::newRow("missing") << QByteArray("-") << "";
        QTest::newRow("directory of that name") << QByteArray("dir") << "";
        // An empty line is kept as an empty word, so the joined list shows two bars:
        // "import||int".
        QTest::newRow("blank lines kept") << QByteArray("import\n\nint\n") << "import||int";
        // The length 10 is given because the bytes hold NULs. The bytes FF FE mark UTF-16LE, then
        // come 'i', 'n', a line end and U+043F, giving the words "in" and "п".
        QTest::newRow("utf16le with mark") << QByteArray("\xFF\xFEi\0n\0\n\0\x3F\x04", 10) << "in|п";
    }
    void completionWords()
    {
        QFETCH(QByteArray, words);
        QFETCH(QString, expected);
        const QString path = programDir + QStringLiteral("/key_korvel.ini");
        if (words == "dir")
            QDir().mkdir(path);
        else if (words != "-")
            writeFile(path, words);
        const Probe p = runProbe(program, {}, work);
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(p.state["Words"], expected);
    }

    // A settings file that exists but cannot be read is reported once, and
    // start-up goes on with the default interpreter.
    void unreadableSettingsFile()
    {
        const QString alter = programDir + QStringLiteral("/alter.ini");
        writeFile(alter, "python3.8\n");
        QProcess lock;
        // flock holds an exclusive lock on alter.ini while sh prints "locked" and then sleeps for
        // up to 30 s.
        lock.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), QStringLiteral("--exclusive"), alter,
                                             QStringLiteral("sh"), QStringLiteral("-c"),
                                             QStringLiteral("echo locked; exec sleep 30")});
        // Waits for "locked", so the probe starts only once the lock is held.
        QVERIFY(lock.waitForReadyRead(5000));
        const Probe p = runProbe(program, {}, work);
        // The lock is released only after the probe has finished, so it held for the whole
        // start-up.
        lock.kill();
        lock.waitForFinished();
        // Exactly one error is expected, naming the full path of alter.ini.
        QCOMPARE(p.errors.size(), 1);
        QVERIFY2(p.errors[0].startsWith(QStringLiteral("Unable to open file \"%1\": ").arg(alter)),
                 qPrintable(p.errors[0]));
        // Start-up carries on: nothing is saved, and the default python3 is used.
        QCOMPARE(p.state["SavedInterpreter"], QString());
        QCOMPARE(p.state["Interpreter"], QStringLiteral("python3"));
        QCOMPARE(p.state["Label1"], QStringLiteral("  [Версия 0.077]  "));
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
