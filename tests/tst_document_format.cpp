// The document format, through the real editor: what a file's bytes become
// as lines, and what the editor writes back.
#include "app/Errors.h"
#include "testsupport/TestSupport.h"
#include "ui/main/DocumentFormat.h"
#include "ui/main/SourceEditor.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::errorOf;
using TestSupport::modeOf;
using TestSupport::readFile;
using TestSupport::writeFile;

namespace {
// The document's own record of unsaved changes, the one the change marks follow.
bool modified(const QsciScintilla &editor) { return editor.SendScintilla(QsciScintillaBase::SCI_GETMODIFY) != 0; }
// Pointer form of the same check; it reads the same document flag through the editor the pointer
// refers to.
bool modified(const QsciScintilla *editor) { return modified(*editor); }
using Lines = QList<QByteArray>;

// Holds an exclusive advisory lock on a file, as another program would.
class ForeignLock {
public:
    // Opens the file read-only; m_fd is -1 when the open fails, and held() then reports false.
    explicit ForeignLock(const QString &path) : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        // The lock is requested only on a real descriptor. Without LOCK_NB the call waits until
        // the lock is granted, and the result is not checked.
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    // Closing the descriptor releases the flock lock, so the file stays locked exactly as long as
    // this object lives, here to the end of the test function.
    ~ForeignLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // Reports only that the open succeeded, not that the lock request did.
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};
}  // namespace

// Each *_data slot fills a table of rows, and QTest runs the matching slot once per row, fetching
// that row's columns.
class DocumentFormatTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void formatAlone_data();
    void formatAlone();
    void randomBytes();
    void unreadableFileLeavesEditor_data();
    void unreadableFileLeavesEditor();
    void failedSaveKeepsFileAndMarks_data();
    void failedSaveKeepsFileAndMarks();
    void permissions();
};

// Each row gives the file's bytes, the lines the editor should hold after loading them, and the
// bytes it writes back. LF, CR LF and a lone CR each count as one line end. Every saved line ends
// in LF, and every other byte is kept as it was.
void DocumentFormatTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("LF, final line end") << QByteArray("a\nb\n") << Lines{"a", "b"} << QByteArray("a\nb\n");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << Lines{"a", "b"} << QByteArray("a\nb\n");
    QTest::newRow("CR") << QByteArray("a\rb\r") << Lines{"a", "b"} << QByteArray("a\nb\n");
    QTest::newRow("mixed") << QByteArray("a\r\nb\nc\rd") << Lines{"a", "b", "c", "d"} << QByteArray("a\nb\nc\nd\n");
    // "a\r\r\nb": the first CR ends "a", the CR LF after it ends an empty line, and "b" is the
    // third line. The pair is read as one end only when CR comes directly before LF.
    QTest::newRow("CR CR LF is two ends") << QByteArray("a\r\r\nb") << Lines{"a", "", "b"} << QByteArray("a\n\nb\n");
    QTest::newRow("LF CR is two ends") << QByteArray("a\n\rb") << Lines{"a", "", "b"} << QByteArray("a\n\nb\n");
    QTest::newRow("no final line end") << QByteArray("a\nlast") << Lines{"a", "last"} << QByteArray("a\nlast\n");
    // A final line end closes the last line and does not start a new one, so four LFs with "x"
    // between give four lines, the last of them empty, and the bytes come back unchanged.
    QTest::newRow("blank lines kept") << QByteArray("\n\nx\n\n") << Lines{"", "", "x", ""}
                                      << QByteArray("\n\nx\n\n");
    // Zero bytes give zero lines and save as zero bytes, unlike "\n", which is one empty line and
    // saves as one LF.
    QTest::newRow("empty file") << QByteArray() << Lines{} << QByteArray();
    QTest::newRow("one empty line") << QByteArray("\n") << Lines{""} << QByteArray("\n");
    QTest::newRow("byte-order mark is text") << QByteArray("\xEF\xBB\xBFprint(1)\n")
                                             << Lines{"\xEF\xBB\xBFprint(1)"}
                                             << QByteArray("\xEF\xBB\xBFprint(1)\n");
    QTest::newRow("invalid UTF-8") << QByteArray("ok \xC3\x28 \xFF\xFE\x80\n\xE2\x82\n")
                                   << Lines{"ok \xC3\x28 \xFF\xFE\x80", "\xE2\x82"}
                                   << QByteArray("ok \xC3\x28 \xFF\xFE\x80\n\xE2\x82\n");
    QTest::newRow("Latin-1") << QByteArray("s = 'caf\xE9'\r\n") << Lines{"s = 'caf\xE9'"}
                             << QByteArray("s = 'caf\xE9'\n");
    // The explicit length is needed because the char* constructor alone would stop at the first
    // NUL byte.
    QTest::newRow("NUL byte") << QByteArray("a\0b\n\0\n", 6) << Lines{QByteArray("a\0b", 3), QByteArray("\0", 1)}
                              << QByteArray("a\0b\n\0\n", 6);
    QTest::newRow("UTF-8 Cyrillic") << QByteArray("print('Привет')\n") << Lines{"print('Привет')"}
                                    << QByteArray("print('Привет')\n");
    QTest::newRow("tabs and trailing blanks as stored") << QByteArray("\tx = 1   \n") << Lines{"\tx = 1   "}
                                                        << QByteArray("\tx = 1   \n");
}

// Each row loads the file into an editor, compares its lines, then saves both to a new path and
// over the source.
void DocumentFormatTest::roundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    const QString in = dir.filePath("in.py"), out = dir.filePath("out.py");
    writeFile(in, file);
    TSynEdit editor;
    // The editor starts with other text, so loading has to replace the lines, not add to them.
    editor.setLines({"something", "before"});
    editor.loadLinesFromFile(in);
    QCOMPARE(editor.lines(), lines);
    editor.saveLinesToFile(out);
    QCOMPARE(readFile(out), saved);
    // Saving over the file it came from gives the same.
    editor.saveLinesToFile(in);
    QCOMPARE(readFile(in), saved);
}

// The same rules applied straight to DocumentFormat's byte-to-line conversion, with no editor or
// file in between.
void DocumentFormatTest::formatAlone_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QByteArray>("written");
    // A file of one empty line is not an empty file.
    QTest::newRow("one empty line") << QByteArray("\n") << Lines{""} << QByteArray("\n");
    // A lone CR is one line end, so the file is one empty line and is written back as a single LF.
    QTest::newRow("CR alone") << QByteArray("\r") << Lines{""} << QByteArray("\n");
    QTest::newRow("empty") << QByteArray() << Lines{} << QByteArray();
    QTest::newRow("mixed") << QByteArray("a\r\n\rb") << Lines{"a", "", "b"} << QByteArray("a\n\nb\n");
}

void DocumentFormatTest::formatAlone()
{
    QFETCH(QByteArray, file);
    QFETCH(Lines, lines);
    QFETCH(QByteArray, written);
    QCOMPARE(DocumentFormat::read(file), lines);
    QCOMPARE(DocumentFormat::write(lines), written);
}

// Any bytes at all: lines never hold a line-end character, and writing what
// was read gives the input with every line end made LF and a final LF added.
void DocumentFormatTest::randomBytes()
{
    // The fixed seed makes every run produce the same 2000 inputs, so a failure can be reproduced.
    // Each check prints the failing input in hex.
    QRandomGenerator random(20261212);
    // Line-end bytes, NUL, 0xFF, the three bytes of a UTF-8 byte-order mark and a tab, so random
    // runs often hit CR LF pairs, lone CRs and non-text bytes.
    const char alphabet[] = {'\r', '\n', 'a', ' ', '\0', '\xFF', '\xEF', '\xBB', '\xBF', '\t'};
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        // The bound is exclusive, so sizes run from 0 to 39 and the empty input comes up as well.
        const int size = random.bounded(0, 40);
        for (int i = 0; i < size; ++i)
            bytes += alphabet[random.bounded(int(sizeof alphabet))];
        QByteArray expected = bytes;
        // CR LF has to be replaced before the lone CR. In the other order "a\r\nb" would become
        // "a\n\nb", two line ends instead of one.
        expected.replace("\r\n", "\n").replace('\r', '\n');
        // A final LF is added only to non-empty text, so an empty input stays empty and the
        // expectation matches the "empty file" rows.
        if (!expected.isEmpty() && !expected.endsWith('\n'))
            expected += '\n';
        const Lines lines = DocumentFormat::read(bytes);
        for (const QByteArray &line : lines)
            QVERIFY2(!line.contains('\r') && !line.contains('\n'), bytes.toHex().constData());
        QVERIFY2(DocumentFormat::write(lines) == expected, bytes.toHex().constData());
        // Reading the normalized bytes gives the same lines again, so writing what was read is
        // stable.
        QCOMPARE(DocumentFormat::read(expected), lines);
        // The editor's direct load gives the same lines.
        bool oneEmptyLine = false;
        // editorText joins the lines with LF and adds no final end. Zero lines and one empty line
        // both join to an empty string, so the flag is the only thing that tells them apart.
        QVERIFY2(DocumentFormat::editorText(bytes, &oneEmptyLine) == lines.join('\n'), bytes.toHex().constData());
        QCOMPARE(oneEmptyLine, lines == Lines{""});
    }
}

// Each row names a path that cannot be read and the reason text the error must end with. The
// locked row expects the load to fail while ForeignLock holds the file, rather than wait.
void DocumentFormatTest::unreadableFileLeavesEditor_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.py" << "No such file or directory";
    QTest::newRow("directory") << "folder.py" << "Is a directory";
    QTest::newRow("locked by another program") << "locked.py" << "Resource temporarily unavailable";
    // An empty name becomes a null path below, so the message quotes an empty path.
    QTest::newRow("empty name") << "" << "No such file or directory";
}

void DocumentFormatTest::unreadableFileLeavesEditor()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // The directory and the locked file are made for every row, whichever row runs.
    QDir(dir.path()).mkdir("folder.py");
    writeFile(dir.filePath("locked.py"), "other\n");
    // The lock lives until the end of the function, across the load attempt.
    ForeignLock lock(dir.filePath("locked.py"));
    QVERIFY(lock.held());
    // An empty name must reach the editor as an empty path, not as the temporary directory's own
    // path.
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);

    TSynEdit editor;
    editor.setLines({"mine"});
    // A real edit on top of setLines, so there is both a modified flag and an undo step for the
    // failed load to keep.
    editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "edited ");
    QVERIFY(modified(editor));
    // The expected message is "Unable to open file \"<path>\": <reason>", with the path exactly as
    // it was passed.
    QCOMPARE(errorOf([&] { editor.loadLinesFromFile(path); }),
             QStringLiteral("Unable to open file \"%1\": %2").arg(path, reason));
    // A failed load leaves the text, the unsaved-change flag and the undo history as they were.
    QCOMPARE(editor.lines(), Lines{"edited mine"});
    QVERIFY(modified(editor));
    QVERIFY(editor.isUndoAvailable());
}

// Each row is a target where no file can be created, with the reason text expected in the error.
void DocumentFormatTest::failedSaveKeepsFileAndMarks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("directory in the way") << "folder.py" << "Is a directory";
    QTest::newRow("folder missing") << "nofolder/x.py" << "No such file or directory";
    // old.py is a regular file, so a path that goes through it as a folder fails with "Not a
    // directory".
    QTest::newRow("file where a folder should be") << "old.py/x.py" << "Not a directory";
    QTest::newRow("locked by another program") << "locked.py" << "Resource temporarily unavailable";
    QTest::newRow("empty name") << "" << "No such file or directory";
}

void DocumentFormatTest::failedSaveKeepsFileAndMarks()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("folder.py");
    writeFile(dir.filePath("old.py"), "old\n");
    // CR LF and no final line end, so any rewrite of this file would change its bytes to
    // "locked\ncontent\n" and show up below.
    writeFile(dir.filePath("locked.py"), "locked\r\ncontent");
    ForeignLock lock(dir.filePath("locked.py"));
    QVERIFY(lock.held());
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    // The listing includes hidden entries, so a temporary file left behind under any name shows up
    // as an extra entry in the comparison below.
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    TSynEdit editor;
    editor.loadLinesFromFile(dir.filePath("old.py"));
    // Inserting at position 0 turns "old" into "new old" and sets the modified flag.
    editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "new ");
    QVERIFY(modified(editor));
    QCOMPARE(errorOf([&] { editor.saveLinesToFile(path); }),
             QStringLiteral("Unable to create file \"%1\": %2").arg(path, reason));
    // Still marked as changed, nothing on disk touched, no temporary left.
    QVERIFY(modified(editor));
    // The failed save changed neither the text in the editor nor either file on disk.
    QCOMPARE(editor.lines(), Lines{"new old"});
    QCOMPARE(readFile(dir.filePath("old.py")), QByteArray("old\n"));
    QCOMPARE(readFile(dir.filePath("locked.py")), QByteArray("locked\r\ncontent"));
    QVERIFY(QDir(dir.filePath("folder.py")).isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    // The same text saved where it can go is marked saved.
    editor.saveLinesToFile(dir.filePath("old.py"));
    // A successful save clears the modified flag and writes the text with LF endings.
    QVERIFY(!modified(editor));
    QCOMPARE(readFile(dir.filePath("old.py")), QByteArray("new old\n"));
}

// Saving over an existing file keeps its permission bits, while a new file gets 0666 less the
// process umask.
void DocumentFormatTest::permissions()
{
    QTemporaryDir dir;
    const QString existing = dir.filePath("kept.py"), fresh = dir.filePath("new.py");
    writeFile(existing, "x\r\n");
    // 0604 is an unusual mode, so keeping it shows that the existing file's mode was carried over.
    QVERIFY(::chmod(QFile::encodeName(existing).constData(), 0604) == 0);
    TSynEdit editor;
    editor.setLines({"y"});
    editor.saveLinesToFile(existing);
    editor.saveLinesToFile(fresh);
    QCOMPARE(modeOf(existing), mode_t(0604));
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the new file is expected to be 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QCOMPARE(modeOf(fresh), mode_t(0666 & ~mask));
    // The CR LF file is replaced by the editor's lines in LF form.
    QCOMPARE(readFile(existing), QByteArray("y\n"));
}

QTEST_MAIN(DocumentFormatTest)
#include "tst_document_format.moc"
