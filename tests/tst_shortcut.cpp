// The desktop shortcut: its eleven lines, where it lands, its mode bits,
// and program folders whose names a desktop would otherwise misread.
#include "app/AppState.h"
#include "helpers/FakePrograms.h"
#include "ui/main/TForm1.h"

#include <QtTest>
#include <sys/stat.h>

using TestSupport::modeOf;

namespace {
// Builds the whole expected file: Exec appears once, Icon twice (the plain key and the [ru] key),
// and the last line ends with a newline, so any extra or missing byte fails the comparison.
QByteArray expected(const QByteArray &exec, const QByteArray &icon)
{
    return "[Desktop Entry]\nName=KORVEL\nName[ru]=KORVEL\nType=Application\nNoDisplay=false\nExec=" + exec +
           "\nIcon=" + icon + "\nIcon[ru]=" + icon + "\nHidden=false\nTerminal=false\nStartupNotify=false\n";
}
}  // namespace

// Every test uses one shared Form1 and sets the global ProgramDir before calling MenuItem28Click,
// because that is where the shortcut lands.
class TestShortcut : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The shortcut command moves the process working directory into ProgramDir (contents
        // checks this), so the starting directory is saved here and restored in cleanupTestCase.
        m_startDir = QDir::currentPath();
        Form1 = new TForm1;
        PathSep = QStringLiteral("/");
    }
    void cleanupTestCase()
    {
        QDir::setCurrent(m_startDir);
        delete Form1;
        Form1 = nullptr;
    }

    void contents_data();
    void contents();
    void modeBits();
    void failures();

private:
    QString m_startDir;
};

void TestShortcut::contents_data()
{
    // %T is replaced in contents with the encoded path of that run's temporary root.
    QTest::addColumn<QString>("folder");  // below a temporary directory %T
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QByteArray>("icon");
    QTest::newRow("plain") << "korvel" << QByteArray("%T/korvel/Korvel") << QByteArray("%T/korvel/icon.png");
    QTest::newRow("cyrillic") << "Программы" << QByteArray("%T/Программы/Korvel")
                              << QByteArray("%T/Программы/icon.png");
    // A desktop splits Exec at blanks and reads "%" as a field code.
    QTest::newRow("blanks") << "my apps" << QByteArray("\"%T/my apps/Korvel\"") << QByteArray("%T/my apps/icon.png");
    // Only Exec doubles the percent sign, so it is not read as a field code; Icon keeps the name
    // as it is, e.g. "100%".
    QTest::newRow("percent") << "100%" << QByteArray("%T/100%%/Korvel") << QByteArray("%T/100%/icon.png");
    // Exec is quoted, and each of $, ` and " is preceded by two backslashes (the C++ literal
    // "\\\\" is two bytes), giving "…/a\\$b\\`c\\"d/Korvel"; Icon stays raw.
    QTest::newRow("shell characters") << "a$b`c\"d" << QByteArray("\"%T/a\\\\$b\\\\`c\\\\\"d/Korvel\"")
                                      << QByteArray("%T/a$b`c\"d/icon.png");
    // A line end would otherwise start a key of its own.
    QTest::newRow("line end") << "x\nExec=evil" << QByteArray("\"%T/x\\nExec=evil/Korvel\"")
                              << QByteArray("%T/x\\nExec=evil/icon.png");
}

void TestShortcut::contents()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, exec);
    QFETCH(QByteArray, icon);
    QTemporaryDir root;
    ProgramDir = root.path() + QLatin1Char('/') + folder + QLatin1Char('/');
    QVERIFY(QDir().mkpath(ProgramDir));
    // encodeName gives the same bytes the file holds, so the Cyrillic row compares byte for byte.
    const QByteArray t = QFile::encodeName(root.path());
    exec.replace("%T", t);
    icon.replace("%T", t);
    Form1->setWindowTitle(QStringLiteral("before"));
    // The second call must overwrite the first file, and entryList then shows exactly one entry.
    for (int i = 0; i < 2; ++i)  // a second run leaves the same one file
        Form1->MenuItem28Click(nullptr);
    QCOMPARE(TestSupport::readFile(ProgramDir + QStringLiteral("shortcut.desktop")), expected(exec, icon));
    QCOMPARE(QDir(ProgramDir).entryList(QDir::Files), QStringList{"shortcut.desktop"});
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), ProgramDir);
    // The command must leave the window title as it was, and ScriptLines null.
    QCOMPARE(Form1->windowTitle(), QStringLiteral("before"));
    QVERIFY(ScriptLines == nullptr);
}

void TestShortcut::modeBits()
{
    QTemporaryDir root;
    ProgramDir = root.path() + QLatin1Char('/');
    // A new file gets 0666 masked by umask: 002 gives 0664, and 077 gives 0600 after the file is
    // removed.
    const mode_t old = ::umask(002);
    Form1->MenuItem28Click(nullptr);
    QCOMPARE(modeOf(ProgramDir + QStringLiteral("shortcut.desktop")), mode_t(0664));
    ::umask(077);
    QFile::remove(ProgramDir + QStringLiteral("shortcut.desktop"));
    Form1->MenuItem28Click(nullptr);
    QCOMPARE(modeOf(ProgramDir + QStringLiteral("shortcut.desktop")), mode_t(0600));
    // An existing file keeps its mode, an executable one too.
    ::chmod(QFile::encodeName(ProgramDir + QStringLiteral("shortcut.desktop")).constData(), 0751);
    ::umask(022);
    // Were the file recreated, umask 022 would give 0644; 0751 shows the existing file was written
    // in place.
    Form1->MenuItem28Click(nullptr);
    QCOMPARE(modeOf(ProgramDir + QStringLiteral("shortcut.desktop")), mode_t(0751));
    ::umask(old);
}

void TestShortcut::failures()
{
    QTemporaryDir root;
    ProgramDir = root.path() + QStringLiteral("/missing/");
    TestSupport::ErrorCapture errors;
    // With a missing folder, exactly one message reaches the capture, and it starts with the errno
    // text.
    guarded([] { Form1->MenuItem28Click(nullptr); });
    QCOMPARE(errors.messages.size(), 1);
    QVERIFY2(errors.messages[0].startsWith(QLatin1String("No such file or directory.")), qPrintable(errors.messages[0]));
    // Something that cannot be replaced by a file where the shortcut goes.
    ProgramDir = root.path() + QLatin1Char('/');
    // A directory named shortcut.desktop blocks creation, and the second message names the file
    // relative to ProgramDir.
    QDir().mkpath(ProgramDir + QStringLiteral("shortcut.desktop"));
    guarded([] { Form1->MenuItem28Click(nullptr); });
    QCOMPARE(errors.messages.size(), 2);
    QVERIFY2(errors.messages[1].startsWith(QLatin1String("Unable to create file \"shortcut.desktop\": ")),
             qPrintable(errors.messages[1]));
    QVERIFY(ScriptLines == nullptr);
}

QTEST_MAIN(TestShortcut)
#include "tst_shortcut.moc"
