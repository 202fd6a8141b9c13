// Open, Save, Save as and the scratch file, run through the main window's
// toolbar buttons with the real file dialogs answered as a user would.
#include "app/AppState.h"
#include "app/Errors.h"
#include "testsupport/TestSupport.h"
#include "ui/main/FileDialogs.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::readFile;
using TestSupport::writeFile;
using Lines = QList<QByteArray>;

namespace {
// The document's own record of unsaved changes, the one the change marks follow.
bool modified(const QsciScintilla &editor) { return editor.SendScintilla(QsciScintillaBase::SCI_GETMODIFY) != 0; }
// Pointer overload for the editor members of TForm1.
bool modified(const QsciScintilla *editor) { return modified(*editor); }
// Markers used in the tables: cancel makes a dialog press Cancel, and absent stands for a file
// that does not exist.
const QString cancel = QStringLiteral("<cancel>");
const QString absent = QStringLiteral("<absent>");

// Holds an exclusive flock on a file for as long as it lives, as another program would. An empty
// path opens nothing and locks nothing.
class ForeignLock {
public:
    explicit ForeignLock(const QString &path)
        : m_fd(path.isEmpty() ? -1 : ::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        // The lock is taken only when open succeeded. A missing file gives -1, and the destructor
        // then closes nothing.
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~ForeignLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

private:
    int m_fd;
};

// Turns a path into what the tables compare: "<dir>" for a folder, the absent marker for nothing
// there, otherwise the file's bytes. The folder is checked first because a folder also exists.
QByteArray contentOf(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return "<dir>";
    if (!info.exists())
        return absent.toUtf8();
    return readFile(path);
}
}  // namespace

// One TForm1 serves the whole run. init rebuilds the folder tree, the program globals, the dialog
// state and the error capture before every case, and cleanup removes the dialog hook, the capture,
// the working folder and the tree again.
class DocumentCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void stateTable_data();
    void stateTable();
    void saveWithoutNameAsksAgain();
    void dialogsStartInDocumentFolder();
    void scratchFile_data();
    void scratchFile();
    void scratchFileSecondUseLoads();

private:
    // Each dialog that comes up takes the next answer: a name to type and
    // confirm, or `cancel`.
    void answerDialogs(const QStringList &answers);
    void startWithDocument(bool named);
    QString at(const QString &relative) const { return relative.isEmpty() ? QString() : m_root + "/" + relative; }

    // Also stored in the global Form1, which the program's commands use.
    TForm1 *m_form = nullptr;
    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<TestSupport::ErrorCapture> m_errors;
    QString m_root;
    QString m_originalCwd;
    // Names still to be given to dialogs, taken in order.
    QStringList m_answers;
    // The accept mode of each dialog that appeared, so a case can count dialogs and tell Open from
    // Save.
    QList<QFileDialog::AcceptMode> m_dialogs;
};

void DocumentCommandsTest::initTestCase()
{
    // Test mode keeps QStandardPaths lookups away from the user's own settings folders.
    QStandardPaths::setTestModeEnabled(true);
    m_originalCwd = QDir::currentPath();
    Form1 = m_form = new TForm1;
}

void DocumentCommandsTest::cleanupTestCase()
{
    delete m_form;
    Form1 = nullptr;
}

void DocumentCommandsTest::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    // canonicalFilePath resolves symbolic links in the temporary path, so expected paths built
    // from m_root have the same form as resolved paths.
    m_root = QFileInfo(m_tmp->path()).canonicalFilePath();
    for (const char *d : {"A", "B", "prog", "start"})
        QDir(m_root).mkdir(d);
    writeFile(at("A/doc.py"), "doc\n");
    // other.py has CRLF line endings and no final newline. The open rows expect the lines "other"
    // and "two" and unchanged bytes on disk.
    writeFile(at("B/other.py"), "other\r\ntwo");
    // A folder named folder.py stands where Save as is told to write, for the row with a directory
    // in the way.
    QDir(m_root).mkdir("B/folder.py");
    // The globals as the program sets them at start. ProgramDir ends in "/" and is where the
    // scratch file first.py goes.
    PathSep = "/";
    ExePath = at("prog/Korvel");
    ProgramDir = at("prog/");
    // The working folder is "start". Every case checks that commands leave it there, and dialogs
    // for an unnamed document open in it.
    QVERIFY(QDir::setCurrent(at("start")));
    // Clears the names and filters left from the previous case, so a typed name is not the next
    // dialog's starting name.
    m_form->OpenDialog1->FileName.clear();
    m_form->OpenDialog1->FilterIndex = 1;
    m_form->SaveDialog1->FileName.clear();
    m_form->SaveDialog1->FilterIndex = 1;
    // A known caption, so each case can check that the commands leave it unchanged.
    m_form->setWindowTitle("caption before");
    // A new capture for every case, so messages holds only this case's error boxes.
    m_errors = std::make_unique<TestSupport::ErrorCapture>();
    m_dialogs.clear();
    m_answers.clear();
}

void DocumentCommandsTest::cleanup()
{
    TFileDialog::onShown = nullptr;
    m_errors.reset();
    QDir::setCurrent(m_originalCwd);
    m_tmp.reset();
}

void DocumentCommandsTest::answerDialogs(const QStringList &answers)
{
    m_answers = answers;
    // Answers each file dialog as it comes up. It records the dialog's mode, then either presses
    // Cancel or types the next name and presses Save or Open, whichever matches the mode.
    TFileDialog::onShown = [this](QFileDialog *d) {
        m_dialogs << d->acceptMode();
        auto *buttons = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        // Running out of answers also cancels, so an extra dialog does not block the test, and it
        // still shows in m_dialogs.
        if (m_answers.isEmpty() || m_answers.first() == cancel) {
            if (!m_answers.isEmpty())
                m_answers.removeFirst();
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        // The name goes into the dialog's own name field, so it is resolved against the dialog's
        // folder: "../B/other.py" typed in A or in start names B/other.py.
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(m_answers.takeFirst());
        buttons->button(d->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save : QDialogButtonBox::Open)
            ->click();
    };
}

// The editor holds "edited doc", changed since it was loaded or set; with a
// name, the document is A/doc.py, whose disk content is "doc\n".
void DocumentCommandsTest::startWithDocument(bool named)
{
    // Named: loads A/doc.py and sets CurrentDir to its folder with a trailing "/".
    if (named) {
        CurrentFile = at("A/doc.py");
        CurrentDir = at("A/");
        m_form->SynEdit1->loadLinesFromFile(CurrentFile);
    } else {
        // As start-up leaves it without a file on the command line.
        CurrentFile.clear();
        CurrentDir = "/";
        m_form->SynEdit1->clearAll();
        m_form->SynEdit1->setLines({"doc"});
    }
    // Inserting "edited " at position 0 turns "doc" into "edited doc" and sets the modified flag
    // the cases check.
    m_form->SynEdit1->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "edited ");
    QVERIFY(modified(m_form->SynEdit1));
}

void DocumentCommandsTest::stateTable_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("named");
    // An empty answer means no dialog may appear; otherwise exactly one is expected.
    QTest::addColumn<QString>("answer");         // empty: no dialog may appear
    QTest::addColumn<QString>("lock");           // file held locked by another program
    QTest::addColumn<QString>("expectedFile");   // relative to the test folder; empty: no name
    QTest::addColumn<Lines>("expectedText");
    QTest::addColumn<bool>("expectedModified");
    QTest::addColumn<QStringList>("expectedDisk");  // "path=content"
    QTest::addColumn<QString>("expectedError");     // %1 is the test folder

    const Lines edited{"edited doc"};
    const QString untouched = "A/doc.py=doc\n";
    // Opening replaces the edits without asking, and leaves the document unmodified with no undo
    // history.
    QTest::newRow("open, confirmed") << "open" << true << "../B/other.py" << "" << "B/other.py" << Lines{"other", "two"}
                                     << false << QStringList{untouched, "B/other.py=other\r\ntwo"} << "";
    QTest::newRow("open, confirmed, no name before")
        << "open" << false << "../B/other.py" << "" << "B/other.py" << Lines{"other", "two"} << false
        << QStringList{"B/other.py=other\r\ntwo"} << "";
    // The typed name without an extension opens B/other.py, so ".py" is added to it.
    QTest::newRow("open, typed without extension") << "open" << true << "../B/other" << "" << "B/other.py"
                                                   << Lines{"other", "two"} << false << QStringList{} << "";
    QTest::newRow("open, cancelled: edits stay") << "open" << true << cancel << "" << "A/doc.py" << edited << true
                                                 << QStringList{untouched} << "";
    QTest::newRow("open, cancelled, no name: no error")
        << "open" << false << cancel << "" << "" << edited << true << QStringList{} << "";
    // The missing file is not created, and the message uses the system error text with %1 replaced
    // by the test folder.
    QTest::newRow("open, file missing: document stays")
        << "open" << true << "../B/missing" << "" << "A/doc.py" << edited << true
        << QStringList{untouched, "B/missing.py=" + absent}
        << "Unable to open file \"%1/B/missing.py\": No such file or directory";
    // With B/other.py locked, the open reports "Resource temporarily unavailable" instead of
    // waiting for the lock, and the old document and its edits stay.
    QTest::newRow("open, file locked: document stays")
        << "open" << true << "../B/other.py" << "B/other.py" << "A/doc.py" << edited << true
        << QStringList{untouched, "B/other.py=other\r\ntwo"}
        << "Unable to open file \"%1/B/other.py\": Resource temporarily unavailable";

    // Save writes the one line plus a final newline and asks nothing.
    QTest::newRow("save, named") << "save" << true << "" << "" << "A/doc.py" << edited << false
                                 << QStringList{"A/doc.py=edited doc\n"} << "";
    QTest::newRow("save, no name, confirmed") << "save" << false << "../B/new" << "" << "B/new.py" << edited
                                              << false << QStringList{"B/new.py=edited doc\n"} << "";
    // Cancelling Save's dialog leaves the document unnamed and reports a failure to create the
    // empty name "". A cancelled Open or Save as reports nothing.
    QTest::newRow("save, no name, cancelled")
        << "save" << false << cancel << "" << "" << edited << true << QStringList{}
        << "Unable to create file \"\": No such file or directory";
    // With A/doc.py locked, the disk keeps "doc\n" and the edits stay unsaved.
    QTest::newRow("save, named, file locked")
        << "save" << true << "" << "A/doc.py" << "A/doc.py" << edited << true << QStringList{untouched}
        << "Unable to create file \"%1/A/doc.py\": Resource temporarily unavailable";

    QTest::newRow("save as, confirmed") << "saveas" << true << "../B/copy" << "" << "B/copy.py" << edited << false
                                        << QStringList{untouched, "B/copy.py=edited doc\n"} << "";
    // Save as over an existing file writes without a further question; only one dialog appears.
    QTest::newRow("save as, over an existing file") << "saveas" << true << "../B/other.py" << "" << "B/other.py"
                                                    << edited << false
                                                    << QStringList{untouched, "B/other.py=edited doc\n"} << "";
    // A name typed with ".py" does not get a second extension.
    QTest::newRow("save as, no name before") << "saveas" << false << "../B/copy.py" << "" << "B/copy.py" << edited
                                             << false << QStringList{"B/copy.py=edited doc\n"} << "";
    QTest::newRow("save as, cancelled") << "saveas" << true << cancel << "" << "A/doc.py" << edited << true
                                        << QStringList{untouched} << "";
    // The name changes to B/folder.py although writing fails, and the edits stay marked as
    // unsaved.
    QTest::newRow("save as, directory in the way")
        << "saveas" << true << "../B/folder" << "" << "B/folder.py" << edited << true
        << QStringList{untouched, "B/folder.py=<dir>"}
        << "Unable to create file \"%1/B/folder.py\": Is a directory";
}

void DocumentCommandsTest::stateTable()
{
    QFETCH(QString, command);
    QFETCH(bool, named);
    QFETCH(QString, answer);
    QFETCH(QString, lock);
    QFETCH(QString, expectedFile);
    QFETCH(Lines, expectedText);
    QFETCH(bool, expectedModified);
    QFETCH(QStringList, expectedDisk);
    QFETCH(QString, expectedError);

    startWithDocument(named);
    // The values before the click, for rows where the name must not change.
    const QString fileBefore = CurrentFile, dirBefore = CurrentDir;
    answerDialogs(answer.isEmpty() ? QStringList{} : QStringList{answer});
    // With an empty lock column, at("") is empty and nothing is locked.
    ForeignLock held(at(lock));

    // SpeedButton6 opens, SpeedButton5 saves and SpeedButton4 saves as. click runs the command and
    // its dialogs to the end, with the hook answering from inside them.
    QToolButton *button = command == "open"   ? m_form->SpeedButton6
                          : command == "save" ? m_form->SpeedButton5
                                              : m_form->SpeedButton4;
    button->click();

    QCOMPARE(m_dialogs.size(), answer.isEmpty() ? 0 : 1);
    if (!m_dialogs.isEmpty())
        QCOMPARE(m_dialogs.first(), command == "open" ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // The name and folder stay when the row expects A/doc.py or an unnamed document. Otherwise
    // both follow the expected file, CurrentDir with a trailing "/".
    if (expectedFile == "A/doc.py" || (expectedFile.isEmpty() && !named)) {
        QCOMPARE(CurrentFile, fileBefore);
        QCOMPARE(CurrentDir, dirBefore);
    } else {
        QCOMPARE(CurrentFile, at(expectedFile));
        QCOMPARE(CurrentDir, QFileInfo(at(expectedFile)).absolutePath() + "/");
    }
    QCOMPARE(m_form->SynEdit1->lines(), expectedText);
    QCOMPARE(modified(m_form->SynEdit1), expectedModified);
    // A successful open starts with an empty undo history.
    if (command == "open" && !expectedModified)
        QVERIFY(!m_form->SynEdit1->isUndoAvailable());
    for (const QString &entry : expectedDisk) {
        // Splits at the first "=" only, so the content may itself contain "=".
        const QString path = entry.section('=', 0, 0), content = entry.section('=', 1);
        QCOMPARE(contentOf(at(path)), content.toUtf8());
    }
    if (expectedError.isEmpty()) {
        QCOMPARE(m_errors->messages, QStringList{});
    } else {
        QCOMPARE(m_errors->messages.size(), 1);
        // boxText gives the text the error display shows for that message.
        QCOMPARE(m_errors->messages.first(), ErrorDisplay::boxText(expectedError.arg(m_root)));
    }
    // Commands change neither the caption nor the working folder.
    QCOMPARE(m_form->windowTitle(), QStringLiteral("caption before"));
    QCOMPARE(QDir::currentPath(), at("start"));
}

// The first Save, from the menu, is cancelled and reports one error. The second, from the toolbar,
// takes "later", which resolves in the working folder "start" because an unnamed document's dialog
// opens there.
void DocumentCommandsTest::saveWithoutNameAsksAgain()
{
    startWithDocument(false);
    answerDialogs({cancel, "later"});
    m_form->MenuItem16->trigger();  // Файл / Сохранить
    QCOMPARE(m_dialogs.size(), 1);
    QCOMPARE(CurrentFile, QString());
    QCOMPARE(m_errors->messages.size(), 1);
    QVERIFY(m_errors->messages.first().startsWith("Unable to create file \"\": "));

    m_form->SpeedButton5->click();
    QCOMPARE(m_dialogs.size(), 2);
    QCOMPARE(CurrentFile, at("start/later.py"));
    QCOMPARE(CurrentDir, at("start/"));
    QCOMPARE(readFile(at("start/later.py")), QByteArray("edited doc\n"));
    QVERIFY(!modified(m_form->SynEdit1));
    QCOMPARE(m_errors->messages.size(), 1);

    // With a name, Save asks nothing.
    m_form->SpeedButton5->click();
    // The third Save already has a name, so no new dialog appears.
    QCOMPARE(m_dialogs.size(), 2);
}

void DocumentCommandsTest::dialogsStartInDocumentFolder()
{
    QStringList seen;
    // This hook only records each dialog's starting folder and cancels it.
    TFileDialog::onShown = [&](QFileDialog *d) {
        seen << d->directory().absolutePath();
        d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Cancel)->click();
    };
    startWithDocument(false);
    m_form->SpeedButton6->click();
    startWithDocument(true);
    m_form->SpeedButton6->click();
    m_form->SpeedButton4->click();
    // Unnamed, Open starts in the working folder. Named, both Open and Save as start in the
    // document's folder A.
    QCOMPARE(seen, (QStringList{at("start"), at("A"), at("A")}));
}

void DocumentCommandsTest::scratchFile_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("named");        // CurrentFile becomes first.py
    QTest::addColumn<Lines>("expectedText");
    QTest::addColumn<QString>("expectedCwd");
    QTest::addColumn<QByteArray>("expectedFirst");
    // ProgramDir ends in "/", so the message reads "...prog/first.py".
    QTest::addColumn<QString>("expectedError");  // %1 is the program folder

    const Lines edited{"edited doc"};
    // An existing first.py is loaded as it is. Its bytes stay unchanged and the working folder
    // stays "start".
    QTest::newRow("exists") << "exists" << true << Lines{"print(1)", "x"} << "start"
                            << QByteArray("print(1)\r\nx") << "";
    // A missing first.py is created empty and becomes the document, and the working folder moves
    // to prog.
    QTest::newRow("missing: created empty") << "missing" << true << Lines{} << "prog" << QByteArray() << "";
    // A locked first.py leaves the document, its edits and the working folder as they were, and
    // reports the error.
    QTest::newRow("exists but locked: document stays")
        << "locked" << false << edited << "start" << QByteArray("print(1)\r\nx")
        << "Unable to open file \"%1first.py\": Resource temporarily unavailable";
    // A folder named first.py: creating fails, yet the working folder has moved to prog.
    QTest::newRow("directory in the way") << "directory" << false << edited << "prog" << QByteArray("<dir>")
                                          << "Unable to create file \"%1first.py\": Is a directory";
    // With the program folder gone, only the bare system error text appears and nothing moves.
    QTest::newRow("program folder gone") << "gone" << false << edited << "start" << absent.toUtf8()
                                         << "No such file or directory";
}

void DocumentCommandsTest::scratchFile()
{
    QFETCH(QString, setup);
    QFETCH(bool, named);
    QFETCH(Lines, expectedText);
    QFETCH(QString, expectedCwd);
    QFETCH(QByteArray, expectedFirst);
    QFETCH(QString, expectedError);

    // Redirects the globals before first is built, so first points into a folder that does not
    // exist.
    if (setup == "gone") {
        ExePath = at("gone/Korvel");
        ProgramDir = at("gone/");
    }
    const QString first = ProgramDir + "first.py";
    if (setup == "exists" || setup == "locked")
        writeFile(first, "print(1)\r\nx");
    if (setup == "directory")
        QDir().mkdir(first);
    // Locks only for the locked row; the empty path otherwise locks nothing.
    ForeignLock held(setup == "locked" ? first : QString());
    startWithDocument(true);
    // An empty answer list would cancel any dialog and still record it, so a count of 0 proves
    // none appeared.
    answerDialogs({});

    m_form->SpeedButton11->click();

    QCOMPARE(m_dialogs.size(), 0);
    QCOMPARE(CurrentFile, named ? first : at("A/doc.py"));
    QCOMPARE(CurrentDir, named ? ProgramDir : at("A/"));
    QCOMPARE(m_form->SynEdit1->lines(), expectedText);
    // A loaded or created scratch file is unmodified; a failed one leaves the edits marked as
    // unsaved.
    QCOMPARE(modified(m_form->SynEdit1), !named);
    if (named)
        QVERIFY(!m_form->SynEdit1->isUndoAvailable());
    QCOMPARE(QDir::currentPath(), at(expectedCwd));
    QCOMPARE(contentOf(first), expectedFirst);
    // The edited document is never written, since the scratch command does not save it.
    QCOMPARE(contentOf(at("A/doc.py")), QByteArray("doc\n"));
    if (expectedError.isEmpty())
        QCOMPARE(m_errors->messages, QStringList{});
    else
        QCOMPARE(m_errors->messages, QStringList{ErrorDisplay::boxText(expectedError.arg(ProgramDir))});
    QCOMPARE(m_form->windowTitle(), QStringLiteral("caption before"));
    if (setup == "missing") {
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(first).constData(), &st) == 0);
        // The umask can only be read by setting it, so it is set to 0 and restored. The new file
        // must have 0666 minus the mask: a mask of 022 gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(st.st_mode & 07777, 0666 & ~mask);
    }
}

// The first click creates an empty first.py and moves the working folder to prog. After saving and
// going back to start, the second click loads the saved file and leaves the working folder alone,
// as in the exists row.
void DocumentCommandsTest::scratchFileSecondUseLoads()
{
    startWithDocument(true);
    m_form->SpeedButton11->click();
    QCOMPARE(QDir::currentPath(), at("prog"));
    QCOMPARE(m_form->SynEdit1->lines(), Lines{});

    // The user writes something, saves it, moves on.
    m_form->SynEdit1->setLines({"x = 1"});
    // first.py is now CurrentFile, so Save writes it without a dialog.
    m_form->SpeedButton5->click();
    QCOMPARE(readFile(at("prog/first.py")), QByteArray("x = 1\n"));
    QVERIFY(QDir::setCurrent(at("start")));
    startWithDocument(true);

    m_form->SpeedButton11->click();
    QCOMPARE(CurrentFile, at("prog/first.py"));
    QCOMPARE(CurrentDir, at("prog/"));
    QCOMPARE(m_form->SynEdit1->lines(), Lines{"x = 1"});
    QCOMPARE(QDir::currentPath(), at("start"));
    QCOMPARE(m_errors->messages, QStringList{});
}

QTEST_MAIN(DocumentCommandsTest)
#include "tst_document_commands.moc"
