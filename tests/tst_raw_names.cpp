// Names and settings that are not UTF-8, through the real program: a
// program folder, an interpreter path, a document folder, the words of the
// keyword list and a folder reached in the open dialog keep their bytes,
// and the files written are the very files the user has.
#include "app/AppState.h"
#include "app/ByteText.h"
#include "testsupport/TestSupport.h"
#include "ui/main/FileDialogs.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {
QString text(const QByteArray &bytes) { return ByteText::toText(bytes); }

void makeFolder(const QString &path) { QVERIFY(::mkdir(ByteText::toBytes(path).constData(), 0755) == 0); }

void makeLink(const QString &target, const QString &link)
{
    QVERIFY(::symlink(ByteText::toBytes(target).constData(), ByteText::toBytes(link).constData()) == 0);
}

// How a fake program was started: its working directory and arguments.
struct Record {
    QString cwd;
    QStringList args;
};

Record recordOf(const QString &path)
{
    Record r;
    const QList<QByteArray> parts = readFile(path).split('\0');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i] == "cwd")
            r.cwd = text(parts[i + 1]);
        else if (parts[i] == "arg")
            r.args << text(parts[i + 1]);
    }
    return r;
}
}  // namespace

class TestRawNames : public QObject {
    Q_OBJECT
    std::unique_ptr<TestSupport::ScratchDir> m_root;
    QString m_programDir, m_program, m_records;

    // Runs the program in m_programDir with these arguments, then the steps
    // (see startup_probe), from the scratch folder, with the environment
    // entries given.
    TestSupport::ProbeOutput runProgram(const QList<QByteArray> &args, const QString &steps,
                                        const QList<QByteArray> &env = {})
    {
        const TestSupport::RawRun run = TestSupport::runRaw(
            QList<QByteArray>{ByteText::toBytes(m_program)} + args, ByteText::toBytes(m_root->path()),
            QList<QByteArray>{"QT_QPA_PLATFORM=offscreen", "KORVEL_PROBE_STEPS=" + steps.toUtf8(),
                              "KORVEL_RECORD_DIR=" + ByteText::toBytes(m_records)} + env);
        if (run.status != 0)
            qWarning() << "probe failed" << run.status << run.err;
        return TestSupport::parseProbe(run.out);
    }

private slots:
    void init()
    {
        m_root = std::make_unique<TestSupport::ScratchDir>();
        m_programDir = m_root->filePath(text("prog\xE9\xFF"));
        makeFolder(m_programDir);
        m_program = m_programDir + QStringLiteral("/korvel_probe");
        writeFile(m_program, readFile(TestSupport::helperPath(QStringLiteral("startup_probe"))));
        QVERIFY(::chmod(ByteText::toBytes(m_program).constData(), 0755) == 0);
        m_records = m_root->filePath(QStringLiteral("records"));
        makeFolder(m_records);
    }
    void cleanup() { m_root.reset(); }

    // The settings files and the shortcut live beside the executable,
    // whatever bytes its folder's name holds.
    void programFolderNotUtf8()
    {
        writeFile(m_programDir + QStringLiteral("/alter.ini"), "python3.8\n");
        writeFile(m_programDir + QStringLiteral("/key_korvel.ini"), "caf\xE9\nprint\n");
        const TestSupport::ProbeOutput p = runProgram({}, QStringLiteral("shortcut"));
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(p.state["ExePath"], m_program);
        QCOMPARE(p.state["ProgramDir"], m_programDir + QLatin1Char('/'));
        QCOMPARE(p.state["Interpreter"], QStringLiteral("python3.8"));
        QCOMPARE(p.state["Words"], text("caf\xE9|print"));
        const QList<QByteArray> shortcut = readFile(m_programDir + QStringLiteral("/shortcut.desktop")).split('\n');
        QVERIFY(shortcut.contains("Exec=" + ByteText::toBytes(m_programDir) + "/Korvel"));
        QVERIFY(shortcut.contains("Icon=" + ByteText::toBytes(m_programDir) + "/icon.png"));
    }

    // alter.ini names an interpreter below a folder that is not UTF-8; the
    // windowed run starts exactly that file.
    void interpreterPathNotUtf8()
    {
        const QString bin = m_root->filePath(text("p\xE9"));
        makeFolder(bin);
        const QString interpreter = bin + QStringLiteral("/python3");
        makeLink(TestSupport::helperPath(QStringLiteral("argv_recorder")), interpreter);
        writeFile(m_programDir + QStringLiteral("/alter.ini"), ByteText::toBytes(interpreter) + "\n");
        const QString document = m_root->filePath(QStringLiteral("doc.py"));
        writeFile(document, "print(1)\n");

        const TestSupport::ProbeOutput p = runProgram({ByteText::toBytes(document)}, QStringLiteral("windowed"));
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(p.state["SavedInterpreter"], interpreter);
        QCOMPARE(p.state["Radio"], QStringLiteral("RadioButton2"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_records + QStringLiteral("/python3")), 10000);
        QCOMPARE(recordOf(m_records + QStringLiteral("/python3")).args, (QStringList{interpreter, document}));
    }

    // The run through the launch script in a document folder that is not
    // UTF-8: the document, the script and its run line, chmod, the working
    // directory and the terminal all meet the same folder; the caption
    // shows the quoted script path as it is.
    void scriptRunInFolderNotUtf8()
    {
        const QString folder = m_root->filePath(text("d\xE9 [*]"));
        makeFolder(folder);
        const QString document = folder + text("/x\xFF.py");
        writeFile(document, "print(1)\n");
        const QString bin = m_root->filePath(QStringLiteral("bin"));
        makeFolder(bin);
        makeLink(TestSupport::helperPath(QStringLiteral("argv_recorder")), bin + QStringLiteral("/xterm"));
        makeLink(QStringLiteral("/bin/chmod"), bin + QStringLiteral("/chmod"));

        const TestSupport::ProbeOutput p = runProgram({ByteText::toBytes(document)}, QStringLiteral("script"),
                                                      {"PATH=" + ByteText::toBytes(bin), "DESKTOP_SESSION="});
        QCOMPARE(p.errors, QStringList());
        const QString script = folder + QStringLiteral("/run.sh");
        QCOMPARE(p.state["Caption"], QLatin1Char('"') + script + QLatin1Char('"'));
        QCOMPARE(TestSupport::entriesOf(folder), (QStringList{QStringLiteral("run.sh"), text("x\xFF.py")}));
        const QList<QByteArray> lines = readFile(script).split('\n');
        QVERIFY2(lines.size() > 11, readFile(script).constData());
        QCOMPARE(lines[11], QByteArray("python3 \"x\xFF.py\""));
        QCOMPARE(TestSupport::modeOf(script) & 0777, mode_t(0755));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_records + QStringLiteral("/xterm")), 10000);
        const Record terminal = recordOf(m_records + QStringLiteral("/xterm"));
        QCOMPARE(terminal.cwd, folder);
        QCOMPARE(terminal.args.last(), script);
    }

    // Сохранить writes back every word as it was read, the ones nobody
    // touched included; a line holding only U+FEFF is a word like any other.
    void keywordListKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("without mark") << QByteArray("caf\xE9\nprint\n\xEF\xBB\xBF\n\xC0\xAF\n");
        QTest::newRow("with mark") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF\ncaf\xE9\n\xEF\xBB\xBF\n");
    }
    void keywordListKeepsBytes()
    {
        QFETCH(QByteArray, file);
        const QString words = m_programDir + QStringLiteral("/key_korvel.ini");
        writeFile(words, file);
        const TestSupport::ProbeOutput p = runProgram({}, QStringLiteral("keywords"));
        QCOMPARE(p.errors, QStringList());
        QCOMPARE(readFile(words), file + "added\n");
    }

    // The toolkit's dialog lists no name that is not UTF-8, but reaches such
    // a folder through a link: the path the dialog resolves names the real
    // folder, the file is opened from there, and Save writes it there.
    void openDialogThroughLinkToFolderNotUtf8()
    {
        const QString folder = m_root->filePath(text("d\xFF"));
        makeFolder(folder);
        const QString document = folder + QStringLiteral("/a.py");
        writeFile(document, "x = 1\n");
        const QString link = m_root->filePath(QStringLiteral("docs"));
        makeLink(text("d\xFF"), link);

        TForm1 form;
        Form1 = &form;
        PathSep = QStringLiteral("/");
        CurrentFile.clear();
        TFileDialog::onShown = [&](QFileDialog *d) {
            d->setDirectory(link);
            auto *model = d->findChild<QFileSystemModel *>();
            QVERIFY(model);
            // As a click on the entry once the folder is listed.
            QVERIFY(QTest::qWaitFor([&] { return model->index(link + QStringLiteral("/a.py")).isValid(); }));
            d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("a.py"));
            d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Open)->click();
        };
        TestSupport::ErrorCapture errors;
        form.SpeedButton6Click(nullptr);
        TFileDialog::onShown = nullptr;
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(CurrentFile, document);
        QCOMPARE(CurrentDir, folder + QLatin1Char('/'));
        QCOMPARE(form.SynEdit1->lines(), QList<QByteArray>{"x = 1"});
        form.SynEdit1->setLines({"x = 2"});
        form.SpeedButton5Click(nullptr);
        QCOMPARE(errors.messages, QStringList());
        QCOMPARE(readFile(document), QByteArray("x = 2\n"));
        QCOMPARE(TestSupport::entriesOf(folder), QStringList{QStringLiteral("a.py")});
        Form1 = nullptr;
    }
};

QTEST_MAIN(TestRawNames)
#include "tst_raw_names.moc"
