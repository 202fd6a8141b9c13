// Whole-file loads and the save that never leaves a file half written.
#include "app/Errors.h"
#include "app/FileStore.h"
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::errorOf;
using TestSupport::modeOf;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {
// Another process holding a lock on the file for as long as the object lives.
class ForeignLock {
public:
    // flock takes the lock of the given kind, then runs a shell that prints "locked" and sleeps.
    // Waiting up to 5 s for that line means the lock is already held when the test goes on.
    ForeignLock(const QString &path, const char *kind)
    {
        // --no-fork: the lock dies with the process we kill.
        m_process.start(QStringLiteral("flock"), {QStringLiteral("--no-fork"), QLatin1String(kind), path,
                                                  QStringLiteral("sh"), QStringLiteral("-c"),
                                                  QStringLiteral("echo locked; exec sleep 30")});
        m_process.waitForReadyRead(5000);
    }
    ~ForeignLock()
    {
        // Killing and reaping the process drops the lock before the next data row starts.
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};
}  // namespace

class TestFileStore : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Every test function shares this one folder, so each uses its own file names.
    QString path(const QString &name) { return dir.filePath(name); }

private slots:
    void roundTrip()
    {
        // The length is given explicitly because the embedded NUL would otherwise cut the literal
        // short. The bytes include CR LF and 0xff, so any text conversion in load or save would
        // show.
        const QByteArray bytes("a\0b\r\n\xff", 6);
        FileStore::save(path("r.bin"), bytes);
        QCOMPARE(FileStore::load(path("r.bin")), bytes);
    }

    void newFileTakesUmaskAndExistingKeepsItsMode()
    {
        // Under umask 022 a new file gets 0644, that is 0666 with the group and other write bits
        // cleared. After a chmod to 0751, a second save must keep 0751 rather than take the umask
        // again.
        const mode_t old = ::umask(022);
        FileStore::save(path("new.txt"), "x");
        QCOMPARE(modeOf(path("new.txt")), mode_t(0644));
        ::chmod(QFile::encodeName(path("new.txt")).constData(), 0751);
        FileStore::save(path("new.txt"), "y");
        QCOMPARE(modeOf(path("new.txt")), mode_t(0751));
        ::umask(old);
    }

    void saveFollowsSymbolicLink()
    {
        writeFile(path("target.txt"), "old");
        QVERIFY(QFile::link(path("target.txt"), path("link.txt")));
        FileStore::save(path("link.txt"), "new");
        // The link must stay a link, with the new bytes written to its target rather than the link
        // being replaced by a regular file.
        QVERIFY(QFileInfo(path("link.txt")).isSymLink());
        QCOMPARE(readFile(path("target.txt")), QByteArray("new"));
    }

    void noTemporaryFilesLeftBehind()
    {
        QTemporaryDir clean;
        FileStore::save(clean.filePath("a.py"), "1");
        FileStore::save(clean.filePath("a.py"), "2");
        // A fresh folder holds only this test's files. Hidden is included so that temporaries with
        // dot names would be counted too.
        QCOMPARE(QDir(clean.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"a.py"});
    }

    void errors_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("message");
        QTest::newRow("load missing") << "missing.txt" << false
                                      << "Unable to open file \"%1\": No such file or directory";
        QTest::newRow("load empty name") << "" << false << "Unable to open file \"\": No such file or directory";
        QTest::newRow("load directory") << "adir" << false << "Unable to open file \"%1\": Is a directory";
        QTest::newRow("save directory") << "adir" << true << "Unable to create file \"%1\": Is a directory";
        QTest::newRow("save empty name") << "" << true << "Unable to create file \"\": No such file or directory";
        QTest::newRow("save into missing folder") << "nofolder/a.py" << true
                                                 << "Unable to create file \"%1\": No such file or directory";
    }
    void errors()
    {
        QFETCH(QString, name);
        QFETCH(bool, saving);
        QFETCH(QString, message);
        QDir(dir.path()).mkdir(QStringLiteral("adir"));
        // An empty name is passed as a null QString instead of path(""), which would name the
        // folder itself. That is why the expected message then quotes nothing.
        const QString p = name.isEmpty() ? QString() : path(name);
        // errorOf gives the message of the caught error, or an empty string when none was thrown,
        // as lockedByAnotherProcess relies on.
        const QString error = errorOf([&] { saving ? FileStore::save(p, "x") : (void)FileStore::load(p); });
        QCOMPARE(error, message.contains(QLatin1String("%1")) ? message.arg(p) : message);
    }

    // Things that are not regular files: none may hold the caller (and so
    // the window) waiting, and none may be read without end.
    void oddFiles_data()
    {
        QTest::addColumn<QString>("target");  // a name in the folder, or an absolute path
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("message");
        // Every load case expects the same message, whatever kind of non-regular file it meets.
        const QString notRegular = QStringLiteral("Unable to open file \"%1\": Invalid argument");
        QTest::newRow("load fifo without writer") << "fifo" << false << notRegular;
        QTest::newRow("load fifo with writer") << "fifo+writer" << false << notRegular;
        QTest::newRow("load endless device") << "/dev/zero" << false << notRegular;
        QTest::newRow("load empty device") << "/dev/null" << false << notRegular;
        QTest::newRow("save fifo without reader")
            << "fifo" << true << "Unable to create file \"%1\": No such device or address";
    }
    void oddFiles()
    {
        QFETCH(QString, target);
        QFETCH(bool, saving);
        QFETCH(QString, message);
        QString p = target;
        QProcess writer;
        if (!target.startsWith(QLatin1Char('/'))) {
            p = path(QStringLiteral("fifo"));
            // The shared folder may still hold the pipe from an earlier row, and mkfifo fails on a
            // name that already exists.
            QFile::remove(p);
            QVERIFY(::mkfifo(QFile::encodeName(p).constData(), 0644) == 0);
            if (target.endsWith(QLatin1String("+writer"))) {
                // A writer that keeps the pipe open and never closes it.
                writer.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("exec 3>\"$1\"; sleep 30"),
                                                      QStringLiteral("bash"), p});
                QVERIFY(writer.waitForStarted());
            }
        }
        QElapsedTimer clock;
        clock.start();
        const QString error = errorOf([&] { saving ? FileStore::save(p, "x") : (void)FileStore::load(p); });
        QCOMPARE(error, message.arg(p));
        // The call must come back within 5 s, so neither waiting for a writer nor reading without
        // end may happen.
        QVERIFY(clock.elapsed() < 5000);
        if (!target.startsWith(QLatin1Char('/')))
            QVERIFY(QFileInfo(p).isFile() == false && QFileInfo::exists(p));  // still the pipe
        writer.kill();
        writer.waitForFinished();
    }

    void lockedByAnotherProcess_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("loads");
        QTest::newRow("exclusive") << "--exclusive" << false;
        QTest::newRow("shared") << "--shared" << true;
    }
    // An exclusive foreign lock makes load fail at once with EAGAIN, while a shared one lets it
    // read. Save fails with EAGAIN under either kind and leaves the content as it was, so neither
    // call waits for the lock.
    void lockedByAnotherProcess()
    {
        QFETCH(QString, kind);
        QFETCH(bool, loads);
        const QString p = path(QStringLiteral("locked.txt"));
        writeFile(p, "original");
        ForeignLock lock(p, kind.toLatin1().constData());
        const QString loadError = errorOf([&] { (void)FileStore::load(p); });
        QCOMPARE(loadError.isEmpty(), loads);
        if (!loads)
            QCOMPARE(loadError, QStringLiteral("Unable to open file \"%1\": Resource temporarily unavailable").arg(p));
        QCOMPARE(errorOf([&] { FileStore::save(p, "changed"); }),
                 QStringLiteral("Unable to create file \"%1\": Resource temporarily unavailable").arg(p));
        QCOMPARE(readFile(p), QByteArray("original"));
    }

    // The program runs under a file-size limit: the save stops part way, the
    // error says so, and the old content is still whole.
    // A folder that allows no new file: a new file cannot be made, an
    // existing writable file is rewritten in place, and a rewrite that
    // cannot be finished leaves the old content whole. Root ignores
    // permission bits, so the saves run in a child as nobody.
    void readOnlyFolder_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("sizeLimit");  // bytes; 0 for none
        QTest::addColumn<int>("originalSize");
        QTest::addColumn<QString>("result");
        QTest::newRow("new file") << false << 0 << 0 << "Unable to create file \"%1\": Permission denied";
        QTest::newRow("existing file, in place, longer") << true << 0 << 3000 << "saved";
        QTest::newRow("existing file, in place, shorter") << true << 0 << 9000 << "saved";
        QTest::newRow("existing file, size limit") << true << 1000 << 3000 << "Stream write error";
    }
    // The helper is given the path and 5000, and it prints "saved" or the error message. The rows
    // pair a 3000-byte original with the longer 5000-byte content and a 9000-byte original with
    // the shorter one, so exact equality with 5000 'x' bytes also checks the truncation. A
    // 1000-byte size limit stops the 5000-byte write part way.
    void readOnlyFolder()
    {
        QFETCH(bool, existing);
        QFETCH(int, sizeLimit);
        QFETCH(int, originalSize);
        QFETCH(QString, result);
        const bool root = ::geteuid() == 0;
        if (root && !QFile::exists(QStringLiteral("/usr/bin/setpriv")))
            QSKIP("running as root without setpriv (util-linux) to give privileges up");
        QTemporaryDir base;
        // Lets group and others enter the base folder, so a child running as nobody can reach the
        // file; QTemporaryDir leaves it closed to everyone but the owner.
        QFile::setPermissions(base.path(), QFileDevice::Permissions(0x7755));
        const QString folder = base.filePath(QStringLiteral("ro"));
        QVERIFY(QDir().mkdir(folder));
        const QString p = folder + QStringLiteral("/doc.py");
        const QByteArray original(originalSize, 'o');
        if (existing) {
            writeFile(p, original);
            if (root)
                QVERIFY(::chown(QFile::encodeName(p).constData(), 65534, 65534) == 0);
        }
        // 0555 allows listing and entering the folder but no new entries in it.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);

        QStringList command;
        if (root)
            command << QStringLiteral("/usr/bin/setpriv") << QStringLiteral("--reuid=nobody")
                    << QStringLiteral("--regid=nogroup") << QStringLiteral("--clear-groups");
        if (sizeLimit > 0)
            command << QStringLiteral("prlimit") << QStringLiteral("--fsize=%1").arg(sizeLimit);
        command << TestSupport::helperPath(QStringLiteral("save_probe")) << p << QStringLiteral("5000");
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        // The first element of the chain, setpriv, prlimit or the helper itself, is the program,
        // and the rest are its arguments.
        probe.start(command.takeFirst(), command);
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput().trimmed()),
                 result.contains(QLatin1String("%1")) ? result.arg(p) : result);
        if (result == QLatin1String("saved"))
            QCOMPARE(readFile(p), QByteArray(5000, 'x'));
        else if (existing)
            QCOMPARE(readFile(p), original);
        else
            QVERIFY(!QFile::exists(p));
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), existing ? QStringList{"doc.py"} : QStringList{});
    }

    // A save by one user of a file that another user owns, or whose group
    // the saver is not in, changes the content only: where the new file
    // could not be given the old one's owner and group, or the folder does
    // not let it take the old one's place (a sticky folder), the file is
    // rewritten where it lies. Needs two users, so it runs as root and
    // saves as nobody.
    void ownerAndGroupKept_data()
    {
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<uint>("owner");
        QTest::addColumn<uint>("group");
        QTest::addColumn<int>("fileMode");
        QTest::addColumn<bool>("inPlace");
        // 65534 is the id that setpriv's nobody and nogroup are taken to have here.
        const uint root = 0, nobody = 65534;
        // In the first three rows the saver cannot give a new file the old owner and group, or
        // cannot replace the entry in a sticky folder, so the same inode must be rewritten in
        // place. In the last two rows the file is replaced whole, so its inode changes while
        // owner, group and mode still match.
        QTest::newRow("another user's file, group-writable folder") << 0775 << root << root << 0666 << true;
        QTest::newRow("another user's file, sticky folder") << 01777 << root << root << 0666 << true;
        QTest::newRow("own file, group the saver is not in") << 0777 << nobody << root << 0664 << true;
        QTest::newRow("own file and group: replaced whole") << 0777 << nobody << nobody << 0640 << false;
        QTest::newRow("own file in another user's sticky folder") << 01777 << nobody << nobody << 0600 << false;
    }
    void ownerAndGroupKept()
    {
        QFETCH(int, folderMode);
        QFETCH(uint, owner);
        QFETCH(uint, group);
        QFETCH(int, fileMode);
        QFETCH(bool, inPlace);
        if (::geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/bin/setpriv")))
            QSKIP("needs root and setpriv (util-linux) to save as another user");
        QTemporaryDir base;
        QFile::setPermissions(base.path(), QFileDevice::Permissions(0x7755));
        const QString folder = base.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkdir(folder));
        // The folder's group is the saver's, so group-writable lets it in.
        QVERIFY(::chown(QFile::encodeName(folder).constData(), 0, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), mode_t(folderMode)) == 0);
        const QString p = folder + QStringLiteral("/doc.py");
        writeFile(p, "old\n");
        QVERIFY(::chown(QFile::encodeName(p).constData(), owner, group) == 0);
        QVERIFY(::chmod(QFile::encodeName(p).constData(), mode_t(fileMode)) == 0);
        struct stat before;
        QVERIFY(::stat(QFile::encodeName(p).constData(), &before) == 0);

        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral("/usr/bin/setpriv"),
                    {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"), QStringLiteral("--clear-groups"),
                     TestSupport::helperPath(QStringLiteral("save_probe")), p, QStringLiteral("5000")});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("saved"));
        QCOMPARE(readFile(p), QByteArray(5000, 'x'));
        struct stat after;
        QVERIFY(::stat(QFile::encodeName(p).constData(), &after) == 0);
        QCOMPARE(uint(after.st_uid), owner);
        QCOMPARE(uint(after.st_gid), group);
        QCOMPARE(int(after.st_mode & 07777), fileMode);
        // An unchanged inode means the bytes were rewritten in the existing file rather than a new
        // file being renamed into its place.
        QCOMPARE(after.st_ino == before.st_ino, inPlace);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"doc.py"});
    }

    void saveStoppedByFileSizeLimitKeepsOldContent()
    {
        const QString p = path(QStringLiteral("limited.py"));
        const QByteArray original(300, 'o');
        writeFile(p, original);
        QProcess probe;
        // A 1000-byte limit is above the 300-byte original but below the 5000 bytes being written,
        // so the save fails part way through.
        probe.start(QStringLiteral("prlimit"),
                    {QStringLiteral("--fsize=1000"), TestSupport::helperPath(QStringLiteral("save_probe")), p,
                     QStringLiteral("5000")});
        QVERIFY(probe.waitForFinished(20000));
        QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
        QCOMPARE(probe.readAllStandardOutput().trimmed(), QByteArray("Stream write error"));
        QCOMPARE(readFile(p), original);
        // No hidden file whose name starts with ".limited" may be left in the folder.
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral(".limited*")}, QDir::Hidden | QDir::Files),
                 QStringList());
    }
};

// No GUI application is created, since the store itself needs none; the helpers run with the
// offscreen platform.
QTEST_GUILESS_MAIN(TestFileStore)
#include "tst_filestore.moc"
