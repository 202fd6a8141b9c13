// The text file rules: how a list of lines meets the bytes of a file.
#include "app/Errors.h"
#include "app/TextLines.h"
#include "testsupport/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using Mark = TextLines::Mark;
// The metatypes let these types serve as QTest data columns.
Q_DECLARE_METATYPE(QList<QByteArray>)
Q_DECLARE_METATYPE(TextLines::Mark)

class TestTextLines : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The folder is shared by every row of the object, so each row overwrites the same file names.
    QString path(const char *name) { return dir.filePath(QLatin1String(name)); }

private slots:
    void loading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("entries");
        QTest::addColumn<Mark>("mark");
        using L = QList<QByteArray>;
        QTest::newRow("crlf") << QByteArray("python3.8\r\n") << L{"python3.8"} << Mark::None;
        QTest::newRow("utf8 mark") << QByteArray("\xEF\xBB\xBFpython3.8\r\n") << L{"python3.8"} << Mark::Utf8;
        // Each break ends a line: LF ends "a", the CR after it ends an empty line, and "b" is the
        // last line although no break follows it.
        QTest::newRow("lf then cr") << QByteArray("a\n\rb") << L{"a", "", "b"} << Mark::None;
        QTest::newRow("lone cr") << QByteArray("a\rb") << L{"a", "b"} << Mark::None;
        // A final break adds no empty line after it, so "a\n\n" gives just "a" and one empty line.
        QTest::newRow("two lf") << QByteArray("a\n\n") << L{"a", ""} << Mark::None;
        QTest::newRow("one lf") << QByteArray("\n") << L{""} << Mark::None;
        QTest::newRow("empty") << QByteArray() << L{} << Mark::None;
        QTest::newRow("no final break") << QByteArray("a\nb") << L{"a", "b"} << Mark::None;
        // The first CR ends an empty line, and the CR LF pair counts as one break ending the
        // second.
        QTest::newRow("cr cr lf") << QByteArray("\r\r\n") << L{"", ""} << Mark::None;
        QTest::newRow("blanks and tabs kept") << QByteArray(" a\t \n") << L{" a\t "} << Mark::None;
        QTest::newRow("invalid utf8 kept") << QByteArray("\xff\xc3(\n") << L{"\xff\xc3("} << Mark::None;
        // The UTF-16LE units 'a', LF and 0x0412 give the lines "a" and U+0412, stored as the UTF-8
        // bytes D0 92.
        QTest::newRow("utf16le") << QByteArray("\xFF\xFE" "a\0\n\0\x12\x04", 8) << L{"a", "\xD0\x92"} << Mark::Utf16LE;
        QTest::newRow("utf16be") << QByteArray("\xFE\xFF\0a\0\r\0\n\0b", 10) << L{"a", "b"} << Mark::Utf16BE;
        // A trailing odd byte cannot form a unit, so it becomes U+FFFD, whose UTF-8 bytes are EF
        // BF BD.
        QTest::newRow("utf16 odd byte") << QByteArray("\xFF\xFE" "a\0b", 5) << L{"a\xEF\xBF\xBD"} << Mark::Utf16LE;
        // The unpaired high surrogate 0xD800 is replaced by U+FFFD as well.
        QTest::newRow("utf16 lone surrogate") << QByteArray("\xFF\xFE\x00\xD8" "a\0", 6) << L{"\xEF\xBF\xBD" "a"}
                                              << Mark::Utf16LE;
        // A file holding only the mark has no lines, yet the mark is still recorded.
        QTest::newRow("mark only") << QByteArray("\xEF\xBB\xBF") << L{} << Mark::Utf8;
    }
    void loading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, entries);
        QFETCH(Mark, mark);
        TestSupport::writeFile(path("in.txt"), bytes);
        TextLines lines;
        // The entry added before loading must be gone afterwards, which shows a load replaces
        // entries rather than adding to them.
        lines.add(QByteArray("old"));
        lines.loadFromFile(path("in.txt"));
        QCOMPARE(lines.entries(), entries);
        QCOMPARE(lines.mark(), mark);
    }

    void saving_data()
    {
        QTest::addColumn<QList<QByteArray>>("entries");
        QTest::addColumn<QByteArray>("bytes");
        using L = QList<QByteArray>;
        // Every entry is written with LF after it; no mark is written and no bytes are converted.
        QTest::newRow("one entry") << L{"python3.8"} << QByteArray("python3.8\n");
        QTest::newRow("one empty entry") << L{""} << QByteArray("\n");
        // With no entries, the saved file is empty.
        QTest::newRow("no entries") << L{} << QByteArray();
        QTest::newRow("bytes unchanged") << L{"\xff", "а б"} << QByteArray("\xff\nа б\n");
    }
    void saving()
    {
        QFETCH(QList<QByteArray>, entries);
        QFETCH(QByteArray, bytes);
        TextLines lines;
        for (const QByteArray &e : entries)
            lines.add(e);
        lines.saveToFile(path("out.txt"));
        QCOMPARE(TestSupport::readFile(path("out.txt")), bytes);
    }

    // A file loaded with a mark is saved with it, in its encoding, whatever
    // was added since.
    void markKeptOnLaterSaves_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("saved");
        // The UTF-8 mark is written again, but CR LF comes back as LF, and "б" is saved as UTF-8.
        QTest::newRow("utf8") << QByteArray("\xEF\xBB\xBF" "a\r\n") << QByteArray("\xEF\xBB\xBF" "a\nб\n");
        // In UTF-16LE, the LF becomes 0A 00 and "б" (U+0431) becomes 31 04.
        QTest::newRow("utf16le") << QByteArray("\xFF\xFE" "a\0", 4) << QByteArray("\xFF\xFE" "a\0\n\0\x31\x04\n\0", 10);
        QTest::newRow("utf16be") << QByteArray("\xFE\xFF\0a", 4) << QByteArray("\xFE\xFF\0a\0\n\x04\x31\0\n", 10);
        // Only the first FEFF is taken as the mark; the second is text and is written back with
        // the rest.
        QTest::newRow("utf16 text starting with U+FEFF")
            << QByteArray("\xFE\xFF\xFE\xFF\0a", 6) << QByteArray("\xFE\xFF\xFE\xFF\0a\0\n\x04\x31\0\n", 12);
        // Without a mark, the added QString is saved as UTF-8 bytes.
        QTest::newRow("none") << QByteArray("a") << QByteArray("a\nб\n");
    }
    void markKeptOnLaterSaves()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, saved);
        TestSupport::writeFile(path("marked.txt"), original);
        TextLines lines;
        lines.loadFromFile(path("marked.txt"));
        lines.add(QStringLiteral("б"));
        lines.saveToFile(path("marked.txt"));
        QCOMPARE(TestSupport::readFile(path("marked.txt")), saved);
    }

    // A failed load throws an error whose message names the path and the system's reason, and it
    // leaves the earlier entries untouched.
    void failedLoadKeepsEntries()
    {
        TextLines lines;
        lines.add(QByteArray("kept"));
        try {
            lines.loadFromFile(path("missing.txt"));
            QFAIL("no error");
        } catch (const KorvelError &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to open file \"%1\": No such file or directory")
                                      .arg(path("missing.txt")));
        }
        QCOMPARE(lines.entries(), QList<QByteArray>{"kept"});
    }
};

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_textlines.moc"
