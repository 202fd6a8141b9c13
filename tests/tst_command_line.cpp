// The command line of the real program: the first argument is the document,
// whatever it looks like. Options of the toolkit name a file like any
// other, a name that is not UTF-8 is read and written under its own bytes,
// and the caption shows the argument as typed.
#include "app/ByteText.h"
#include "testsupport/TestSupport.h"

#include <QTest>
#include <memory>
#include <sys/stat.h>

using TestSupport::readFile;
using TestSupport::writeFile;

class TestCommandLine : public QObject {
    Q_OBJECT
    TestSupport::ScratchDir programDir;
    std::unique_ptr<TestSupport::ScratchDir> work;
    QString program;

private slots:
    void initTestCase()
    {
        program = programDir.filePath(QStringLiteral("korvel_probe"));
        writeFile(program, readFile(TestSupport::helperPath(QStringLiteral("startup_probe"))));
        QVERIFY(::chmod(QFile::encodeName(program).constData(), 0755) == 0);
    }
    void init() { work = std::make_unique<TestSupport::ScratchDir>(); }

    void argumentIsTheDocument_data()
    {
        QTest::addColumn<QList<QByteArray>>("args");  // the first names a file in the working directory
        QTest::newRow("-reverse") << QList<QByteArray>{"-reverse"};
        QTest::newRow("-title") << QList<QByteArray>{"-title"};
        QTest::newRow("-style x") << QList<QByteArray>{"-style", "x"};
        QTest::newRow("-platform nonexist") << QList<QByteArray>{"-platform", "nonexist"};
        QTest::newRow("-qwindowgeometry") << QList<QByteArray>{"-qwindowgeometry", "10x10"};
        QTest::newRow("latin-1 byte") << QList<QByteArray>{"caf\xE9.py"};
        QTest::newRow("folder not UTF-8") << QList<QByteArray>{"d\xFF\xFE/a.py"};
        QTest::newRow("overlong form") << QList<QByteArray>{"\xC0\xAF.py"};
        QTest::newRow("modified-marker placeholder") << QList<QByteArray>{"[*] a [*][*].py"};
    }
    void argumentIsTheDocument()
    {
        QFETCH(QList<QByteArray>, args);
        const QByteArray name = args.first();
        const QString file = work->filePath(ByteText::toText(name));
        if (name.contains('/'))
            QVERIFY(::mkdir(ByteText::toBytes(file.left(file.lastIndexOf(QLatin1Char('/')))).constData(), 0755) == 0);
        writeFile(file, "x = 1\n");

        const TestSupport::RawRun run = TestSupport::runRaw(
            QList<QByteArray>{ByteText::toBytes(program)} + args, ByteText::toBytes(work->path()),
            {"QT_QPA_PLATFORM=offscreen", "KORVEL_PROBE_STEPS=save"});
        QVERIFY2(run.status == 0, run.err.constData());
        const TestSupport::ProbeOutput p = TestSupport::parseProbe(run.out);
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(p.state["Editor"], QStringLiteral("x = 1"));
        QCOMPARE(p.state["CurrentFile"], file);
        QCOMPARE(p.state["Caption"], ByteText::toText(name));
        QCOMPARE(p.state["LayoutDirection"], QStringLiteral("ltr"));
        // Save wrote the user's own file, and no other.
        QCOMPARE(readFile(file), QByteArray("x = 1\n# saved\n"));
        const QString folder = file.left(file.lastIndexOf(QLatin1Char('/')));
        QCOMPARE(TestSupport::entriesOf(folder), QStringList{file.mid(folder.size() + 1)});
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
