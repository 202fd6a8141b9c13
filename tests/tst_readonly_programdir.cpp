// The program's folder without write permission: every command that writes
// there (the interpreter file, the shortcut, the scratch file, the word
// file, the launch script of the version and install commands) reports the
// create error and changes nothing else. Root ignores permission bits, so
// under root the commands run in a child that has given its privileges up.
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

namespace {
struct Outcome {
    QString error, editor, currentFile, caption;
    QStringList startupErrors;
};

// Every entry below the folder with its mode and content.
QMap<QString, QByteArray> snapshot(const QString &dir)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        QByteArray value = "?";
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
            value = QByteArray::number(st.st_mode, 8) + ':' +
                    (S_ISREG(st.st_mode) ? TestSupport::readFile(path) : QByteArray());
        entries.insert(path, value);
    }
    return entries;
}
}  // namespace

class TestReadonlyProgramDir : public QObject {
    Q_OBJECT
private slots:
    void everyWritingCommandReportsAndChangesNothing_data();
    void everyWritingCommandReportsAndChangesNothing();
};

void TestReadonlyProgramDir::everyWritingCommandReportsAndChangesNothing_data()
{
    QTest::addColumn<bool>("filesPresent");  // read-only files already there, or none
    QTest::newRow("empty folder") << false;
    QTest::newRow("read-only files present") << true;
}

void TestReadonlyProgramDir::everyWritingCommandReportsAndChangesNothing()
{
    QFETCH(bool, filesPresent);
    const bool root = ::geteuid() == 0;
    if (root && !QFile::exists(QStringLiteral("/usr/bin/setpriv")))
        QSKIP("running as root without setpriv (util-linux) to give privileges up");

    QTemporaryDir base;
    QVERIFY(base.isValid());
    QFile::setPermissions(base.path(), QFileDevice::Permissions(0x7755));
    const QString folder = base.path() + QStringLiteral("/program dir");
    QVERIFY(QDir().mkpath(folder));
    // No program can be found: should a script wrongly be written, nothing
    // would start it either, and the error would say so.
    const QString emptyBin = base.path() + QStringLiteral("/bin");
    QVERIFY(QDir().mkpath(emptyBin));
    if (filesPresent) {
        for (const char *name : {"alter.ini", "shortcut.desktop", "key_korvel.ini", "run.sh"}) {
            const QString path = folder + QLatin1Char('/') + QLatin1String(name);
            TestSupport::writeFile(path, QByteArray("old ") + name + "\n");
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        }
    }
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    const QMap<QString, QByteArray> before = snapshot(base.path());

    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"), emptyBin);
    env.insert(QStringLiteral("HOME"), base.path());
    env.insert(QStringLiteral("TMPDIR"), base.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    probe.setProcessEnvironment(env);
    probe.setWorkingDirectory(base.path());
    const QString helper = TestSupport::helperPath(QStringLiteral("programdir_probe"));
    if (root)
        probe.start(QStringLiteral("/usr/bin/setpriv"),
                    {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                     helper, folder});
    else
        probe.start(helper, {folder});
    QVERIFY(probe.waitForFinished(120000));
    const QString err = QString::fromUtf8(probe.readAllStandardError());
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, qPrintable(err));

    QMap<QString, Outcome> outcomes;
    QString command;
    for (const QString &line : QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0 || !line.endsWith(QLatin1Char(']')))
            continue;
        const QString key = line.left(eq), value = line.mid(eq + 2, line.size() - eq - 3);
        if (key == QLatin1String("COMMAND"))
            command = value;
        else if (key == QLatin1String("ERROR"))
            outcomes[command].error += value;
        else if (key == QLatin1String("Editor"))
            outcomes[command].editor = value;
        else if (key == QLatin1String("CurrentFile"))
            outcomes[command].currentFile = value;
        else if (key == QLatin1String("Caption"))
            outcomes[command].caption = value;
    }

    const QString denied = QStringLiteral("Unable to create file \"%1\": Permission denied.");
    const QString dir = folder + QLatin1Char('/');
    const QMap<QString, QString> expected = {
        {QStringLiteral("settings"), denied.arg(QStringLiteral("alter.ini"))},
        {QStringLiteral("shortcut"), denied.arg(QStringLiteral("shortcut.desktop"))},
        {QStringLiteral("scratch"), denied.arg(dir + QStringLiteral("first.py"))},
        {QStringLiteral("keywords"), denied.arg(dir + QStringLiteral("key_korvel.ini"))},
        {QStringLiteral("version"), denied.arg(dir + QStringLiteral("run.sh"))},
        {QStringLiteral("install"), denied.arg(dir + QStringLiteral("run.sh"))},
    };
    QCOMPARE(outcomes.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const Outcome &o = outcomes.value(it.key());
        QVERIFY2(o.error == it.value(), qPrintable(it.key() + QStringLiteral(": ") + o.error));
        // The document on screen and its name are untouched, and no
        // caption announces a start that never happened.
        QCOMPARE(o.editor, QStringLiteral("keep = 1|print(keep)"));
        QCOMPARE(o.currentFile, QDir::cleanPath(base.path()) + QStringLiteral("/unsaved.py"));
        QCOMPARE(o.caption, QStringLiteral("Korvel"));
    }
    QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
    QMap<QString, QByteArray> after = snapshot(base.path());
    // The folder's own mode was put back just now.
    after[folder] = before.value(folder);
    QCOMPARE(after, before);
}

QTEST_GUILESS_MAIN(TestReadonlyProgramDir)
#include "tst_readonly_programdir.moc"
