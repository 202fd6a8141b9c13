// Large and odd documents through the real editor: each opens (or fails
// with a clear error) and saves back byte for byte, line ends aside (CR LF
// and CR become LF, the last line gets one). A save that the file-size
// limit stops part way leaves the old file whole and says so.
#include "testsupport/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// Values parsed from the probe's output. A line count of -1 or an empty file name means the probe
// never reported it, and log keeps the raw text for failure messages.
struct ProbeResult {
    QStringList errors;
    QString currentFile;
    int linesBefore = -1, linesAfter = -1;
    bool saveTried = false;
    QString log;
};

// The program is the first word of prefix, or the helper path when prefix is empty, so a wrapper
// such as prlimit runs the helper. A timeout after 240 seconds, a crash or a nonzero exit returns
// a result with only log set. saveTried then stays false, so the caller's first check fails and
// shows stderr.
ProbeResult runProbe(const QStringList &prefix, const QString &file, const QString &extra = QString())
{
    QProcess probe;
    QStringList args = prefix;
    args << TestSupport::helperPath(QStringLiteral("document_probe")) << file;
    if (!extra.isEmpty())
        args << extra;
    probe.start(args.takeFirst(), args);
    ProbeResult r;
    if (!probe.waitForFinished(240000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        probe.kill();
        r.log = QStringLiteral("probe failed: ") + QString::fromUtf8(probe.readAllStandardError());
        return r;
    }
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    r.log = out;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // The value skips one character after '=' and drops the line's last character: for
        // ERROR="x", eq is 5 and mid(7, 1) gives x.
        const QString key = line.left(eq), value = line.mid(eq + 2, line.size() - eq - 3);
        if (key == QLatin1String("ERROR"))
            r.errors << value;
        else if (key == QLatin1String("CurrentFile"))
            r.currentFile = value;
        else if (key == QLatin1String("EditorLines"))
            r.linesBefore = value.toInt();
        else if (key == QLatin1String("EditorLinesAfter"))
            r.linesAfter = value.toInt();
        else if (key == QLatin1String("SAVE"))
            r.saveTried = true;
    }
    return r;
}

QByteArray normalised(const QByteArray &in)
{
    QByteArray out = in;
    // CR LF must become LF before lone CRs do, or each CR LF would give two line ends: "a\r\nb\r"
    // turns into "a\nb\n".
    out.replace("\r\n", "\n").replace('\r', '\n');
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += '\n';
    return out;
}

// The generator is seeded, so a given start always yields the same bytes and a failing row repeats
// exactly.
QByteArray randomBytes(qsizetype n, quint32 start)
{
    QRandomGenerator gen(start);
    QByteArray bytes(n, Qt::Uninitialized);
    gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), n / 4);
    return bytes;
}
}  // namespace

class TestOddDocuments : public QObject {
    Q_OBJECT
private slots:
    void opensAndSavesBackWhole_data();
    void opensAndSavesBackWhole();
    void saveStoppedByFileSizeLimit();
    void pipesAndDevicesNeitherHangNorFill_data();
    void pipesAndDevicesNeitherHangNorFill();
};

void TestOddDocuments::opensAndSavesBackWhole_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("lines");
    QTest::newRow("100 MB of lines") << "large" << 1000000;
    QTest::newRow("1 MB line, CR LF, no final end") << "long line" << 3;
    QTest::newRow("random bytes with NUL and CR") << "binary" << -1;
    QTest::newRow("byte-order mark and UTF-16") << "utf16" << -1;
    QTest::newRow("only line ends") << "ends" << 6;
}

void TestOddDocuments::opensAndSavesBackWhole()
{
    QFETCH(QString, kind);
    QFETCH(int, lines);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc ") + kind + QStringLiteral(".py"));
    QByteArray original;
    // 1,000,000 lines of 99 x's and an LF make exactly the 100,000,000 bytes reserved, and they
    // need no normalising.
    if (kind == QLatin1String("large")) {
        QByteArray line(99, 'x');
        line += '\n';
        original.reserve(100000000);
        for (int i = 0; i < lines; ++i)
            original += line;
    } else if (kind == QLatin1String("long line")) {
        // Three lines: 1 MiB of 'a' and print(1), each ended by CR LF, then ten 'b's with no line
        // end.
        original = QByteArray(1 << 20, 'a') + "\r\nprint(1)\r\n" + QByteArray(10, 'b');
    } else if (kind == QLatin1String("binary")) {
        // Seed 7 fixes the bytes. The first two are forced to NUL and CR, and the check confirms
        // that an LF occurs somewhere in the rest.
        original = randomBytes(1 << 20, 7);
        original[0] = '\0';
        original[1] = '\r';
        QVERIFY(original.contains('\0') && original.contains('\r') && original.contains('\n'));
    } else if (kind == QLatin1String("utf16")) {
        // normalised works on bytes, so each CR and LF byte inside the UTF-16 text becomes its own
        // LF: \r\0\n\0 is expected back as \n\0\n\0.
        original = QByteArray("\xff\xfe", 2) + QByteArray("p\0r\0i\0n\0t\0\r\0\n\0\x00\xd8", 16);
    } else {
        // Six line ends, namely CR LF, CR, CR LF, LF, LF and CR, expected back as six LFs.
        original = "\r\n\r\r\n\n\n\r";
    }
    TestSupport::writeFile(file, original);
    const ProbeResult r = runProbe({}, file);
    QVERIFY2(r.saveTried, qPrintable(r.log));
    QVERIFY2(r.errors.isEmpty(), qPrintable(r.errors.join(QLatin1Char('\n'))));
    QCOMPARE(r.currentFile, file);
    if (lines >= 0)
        QCOMPARE(r.linesBefore, lines);
    QCOMPARE(r.linesAfter, r.linesBefore);
    const QByteArray saved = TestSupport::readFile(file);
    // Sizes are compared first, so a mismatch reports two numbers rather than megabytes of
    // content.
    QCOMPARE(saved.size(), normalised(original).size());
    QVERIFY(saved == normalised(original));
    // Only the document remains, hidden files included, so the save must leave no temporary or
    // backup copy behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
}

void TestOddDocuments::saveStoppedByFileSizeLimit()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("limited.py"));
    const QByteArray original = "print('keep me')\r\nx = 1\n";
    TestSupport::writeFile(file, original);
    // The document grows by a line longer than the limit lets any file be.
    const ProbeResult r = runProbe({QStringLiteral("prlimit"), QStringLiteral("--fsize=1000")}, file,
                                   QStringLiteral("5000"));
    QVERIFY2(r.saveTried, qPrintable(r.log));
    // prlimit's --fsize=1000 stops any write past 1000 bytes, and the editor must report that as
    // exactly this one error.
    QCOMPARE(r.errors, QStringList{QStringLiteral("Stream write error.")});
    QCOMPARE(r.currentFile, file);
    // Two lines from the file plus the added one.
    QCOMPARE(r.linesAfter, 3);  // the text stays in the editor
    // The file must match byte for byte, CR LF included, so the stopped save may not alter the old
    // file at all.
    QCOMPARE(TestSupport::readFile(file), original);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("limited.py")});
}

void TestOddDocuments::pipesAndDevicesNeitherHangNorFill_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("saveError");
    QTest::newRow("named pipe nobody writes") << "fifo" << "No such device or address.";
    QTest::newRow("endless device") << "/dev/zero" << "Invalid argument.";
}

// Given on the command line, which opens quietly: the editor starts empty
// at once, and saving over such a thing is refused with the reason.
void TestOddDocuments::pipesAndDevicesNeitherHangNorFill()
{
    QFETCH(QString, target);
    QFETCH(QString, saveError);
    QTemporaryDir dir;
    QString path = target;
    // A target without a leading '/' is created as a named pipe in the temporary directory, and
    // nothing ever opens it for writing.
    if (!target.startsWith(QLatin1Char('/'))) {
        path = dir.filePath(target);
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    }
    const ProbeResult r = runProbe({}, path);
    QVERIFY2(r.saveTried, qPrintable(r.log));
    QCOMPARE(r.currentFile, path);
    // Zero lines, so nothing was read from the target.
    QCOMPARE(r.linesBefore, 0);
    QCOMPARE(r.errors, QStringList{QStringLiteral("Unable to create file \"%1\": %2").arg(path, saveError)});
    // The path still exists and still is not a regular file, so the refused save did not replace
    // it.
    QVERIFY(!QFileInfo(path).isFile() && QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestOddDocuments)
#include "tst_odd_documents.moc"
