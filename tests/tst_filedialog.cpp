// The open and save dialogs, driven through the real Qt dialog: what the
// user types and selects, what the program gets back, what is remembered.
#include "testsupport/TestSupport.h"
#include "ui/main/FileDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using TestSupport::writeFile;

namespace {
// Caption and pattern alternate, separated by "|". Open offers three choices, the last being all
// files.
const QString openFilter =
    QStringLiteral("Файлы Python (*.py)|*.py|Файлы Python (*.pyw)|*.pyw|Все файлы (*.*)|*.*");
// Save offers only the two Python choices, with no all-files entry.
const QString saveFilter = QStringLiteral("Файлы Python (*.py)|*.py|Файлы Python (*.pyw)|*.pyw");

// What the user does in the dialog once it is on screen.
struct UserAction {
    QString filter;  // caption to pick in the type box; empty keeps it
    QString typed;   // text typed into the name box; empty keeps it
    // True presses Open or Save, false presses Cancel.
    bool confirm = true;
};

// What the dialog looked like when it came up.
struct Seen {
    QString directory;
    QString name;
    QString filter;
    QString title;
    QStringList offered;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    // These starting values are overwritten only if the hook runs; shown stays false otherwise,
    // which lets a test tell that the dialog never came up.
    bool native = true;
    bool confirmsOverwrite = true;
    bool shown = false;
};

Seen drive(TFileDialog &dialog, const UserAction &action, bool *result)
{
    Seen seen;
    TFileDialog::onShown = [&](QFileDialog *d) {
        // This name belongs to the widget-based QFileDialog, so it is found only because the
        // dialog is not native, which dialogSetUp asserts.
        auto *nameEdit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        seen.shown = d->isVisible();
        seen.directory = d->directory().absolutePath();
        seen.name = nameEdit ? nameEdit->text() : QString();
        seen.filter = d->selectedNameFilter();
        seen.title = d->windowTitle();
        seen.offered = d->nameFilters();
        seen.acceptMode = d->acceptMode();
        seen.fileMode = d->fileMode();
        seen.native = !d->testOption(QFileDialog::DontUseNativeDialog);
        seen.confirmsOverwrite = !d->testOption(QFileDialog::DontConfirmOverwrite);
        if (!action.filter.isEmpty()) {
            auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
            const int i = combo->findText(action.filter);
            QVERIFY2(i >= 0, qPrintable(action.filter));
            // setCurrentIndex alone emits only currentIndexChanged. The activated signals are sent
            // by hand because Qt emits them only on real user interaction, and the dialog's
            // reaction to a chosen type hangs on them; both overloads are emitted so listeners of
            // either are reached.
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            emit combo->textActivated(action.filter);
        }
        if (!action.typed.isEmpty()) {
            QVERIFY(nameEdit);
            nameEdit->setText(action.typed);
        }
        // The buttons, as the user would press them.
        auto *buttons = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        // The confirm button is Save or Open depending on the accept mode, just as the dialog
        // labels it.
        QPushButton *confirm = buttons->button(d->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                          : QDialogButtonBox::Open);
        QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
        QVERIFY(confirm && cancel);
        // A disabled button's click() does nothing, so a confirm on a disabled button would
        // silently turn into a dialog that never closes.
        QVERIFY(!action.confirm || confirm->isEnabled());
        (action.confirm ? confirm : cancel)->click();
    };
    *result = dialog.Execute();
    TFileDialog::onShown = nullptr;
    return seen;
}
}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Redirects QStandardPaths to test locations, so anything written under the standard locations
    // during the run stays out of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void filterChoices_data();
    void filterChoices();
    void dialogSetUp_data();
    void dialogSetUp();
    void extensionRule_data();
    void extensionRule();
    void symbolicLinksResolved();
    void remembersConfirmedPathPerDialog();
    void cancelChangesNothing();
    void allFilesListsNamesWithoutDot();

private:
    // Parent for every dialog created by the tests; it is never shown.
    QWidget m_owner;
};

// Pairs come back in the order written. An empty filter string yields no choices at all.
void FileDialogTest::filterChoices_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("patterns");
    QTest::newRow("open") << openFilter
                          << QStringList{"Файлы Python (*.py)", "Файлы Python (*.pyw)", "Все файлы (*.*)"}
                          << QStringList{"*.py", "*.pyw", "*.*"};
    QTest::newRow("save") << saveFilter << QStringList{"Файлы Python (*.py)", "Файлы Python (*.pyw)"}
                          << QStringList{"*.py", "*.pyw"};
    QTest::newRow("empty") << QString() << QStringList{} << QStringList{};
}

void FileDialogTest::filterChoices()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, patterns);
    QStringList gotCaptions, gotPatterns;
    for (const auto &c : TFileDialog::parseFilter(filter)) {
        gotCaptions << c.caption;
        gotPatterns << c.pattern;
    }
    QCOMPARE(gotCaptions, captions);
    QCOMPARE(gotPatterns, patterns);
}

void FileDialogTest::dialogSetUp_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("open") << false << openFilter
                          << QStringList{"Файлы Python (*.py)", "Файлы Python (*.pyw)", "Все файлы (*.*)"};
    QTest::newRow("save") << true << saveFilter << QStringList{"Файлы Python (*.py)", "Файлы Python (*.pyw)"};
}

// Cancels at once without touching anything. confirmed starts true so that a false returned by
// Execute is visible. The folder is compared with its canonical form because the dialog is
// expected to show the resolved path.
void FileDialogTest::dialogSetUp()
{
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(QStringList, offered);
    QTemporaryDir dir;
    TFileDialog dialog(save ? TFileDialog::Kind::Save : TFileDialog::Kind::Open, filter, &m_owner);
    dialog.InitialDir = dir.path();
    bool confirmed = true;
    const Seen seen = drive(dialog, {{}, {}, false}, &confirmed);
    QVERIFY(seen.shown);
    QVERIFY(!confirmed);
    QCOMPARE(seen.offered, offered);
    QCOMPARE(seen.filter, offered.first());
    QCOMPARE(seen.acceptMode, save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(seen.fileMode, QFileDialog::AnyFile);  // one file, and a typed name may be new
    QVERIFY(!seen.native);
    QVERIFY(!seen.confirmsOverwrite);
    QCOMPARE(seen.title, save ? QStringLiteral("Save As") : QStringLiteral("Open"));
    QCOMPARE(seen.directory, QFileInfo(dir.path()).canonicalFilePath());
    QCOMPARE(seen.name, QString());
}

// The extension of the chosen type is added only to a name that has none and does not already
// exist. For example, "test" under the *.pyw choice gives "test.pyw", and under all files on open
// it falls back to ".py". A name with any dot, even a trailing one like "draft.", is kept as
// typed, and so is an existing name such as "script" or "Makefile". "test" still becomes "test.py"
// when only test.py exists, and "sub/new" gets the extension inside its subfolder.
void FileDialogTest::extensionRule_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    const QString py = QStringLiteral("Файлы Python (*.py)");
    const QString pyw = QStringLiteral("Файлы Python (*.pyw)");
    const QString all = QStringLiteral("Все файлы (*.*)");
    QTest::newRow("save test, first choice") << true << py << QStringList{} << "test" << "test.py";
    QTest::newRow("save test, second choice") << true << pyw << QStringList{} << "test" << "test.pyw";
    QTest::newRow("save notes.txt stays") << true << py << QStringList{} << "notes.txt" << "notes.txt";
    QTest::newRow("save over existing, no question")
        << true << py << QStringList{"old.py"} << "old.py" << "old.py";
    QTest::newRow("existing name without extension stays")
        << true << py << QStringList{"script"} << "script" << "script";
    QTest::newRow("test.py exists, test does not") << true << py << QStringList{"test.py"} << "test" << "test.py";
    QTest::newRow("trailing dot counts as extension") << true << py << QStringList{} << "draft." << "draft.";
    QTest::newRow("open test, first choice") << false << py << QStringList{"test.py"} << "test" << "test.py";
    QTest::newRow("open test, second choice") << false << pyw << QStringList{} << "test" << "test.pyw";
    QTest::newRow("open test, all files: default extension")
        << false << all << QStringList{} << "test" << "test.py";
    QTest::newRow("open existing file without extension")
        << false << all << QStringList{"Makefile"} << "Makefile" << "Makefile";
    QTest::newRow("subfolder typed") << true << py << QStringList{"sub/keep"} << "sub/new" << "sub/new.py";
}

void FileDialogTest::extensionRule()
{
    QFETCH(bool, save);
    QFETCH(QString, filter);
    QFETCH(QStringList, existing);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    // The canonical folder is used so the expected path compares exactly with FileName, which is
    // resolved.
    const QString dir = QFileInfo(tmp.path()).canonicalFilePath();
    for (const QString &name : existing) {
        // Creates parent folders for nested names such as "sub/keep" before writing them.
        QDir().mkpath(QFileInfo(dir + "/" + name).absolutePath());
        writeFile(dir + "/" + name, "x\n");
    }
    TFileDialog dialog(save ? TFileDialog::Kind::Save : TFileDialog::Kind::Open, save ? saveFilter : openFilter,
                       &m_owner);
    dialog.InitialDir = dir;
    bool confirmed = false;
    // The filter column is the caption picked in the type box. The whole filter string is chosen
    // by the save flag.
    drive(dialog, {filter, typed, true}, &confirmed);
    QVERIFY(confirmed);
    QCOMPARE(dialog.FileName, dir + "/" + expected);
    // The dialog only names the file; it never creates or touches one.
    for (const QString &name : existing)
        QCOMPARE(TestSupport::readFile(dir + "/" + name), QByteArray("x\n"));
    if (!existing.contains(expected))
        QVERIFY(!QFileInfo::exists(dir + "/" + expected));
}

// Covers a link to a file, a link to a folder, and a dangling link whose target does not exist
// yet. FileName is expected to name the final target in every case. "dangling" first gets ".py",
// then resolves through the link, and "folderlink/inner/new" gets ".py" inside the real folder.
void FileDialogTest::symbolicLinksResolved()
{
    QTemporaryDir tmp;
    const QString dir = QFileInfo(tmp.path()).canonicalFilePath();
    QDir(dir).mkpath("real/inner");
    writeFile(dir + "/real/inner/target.py", "x\n");
    QVERIFY(QFile::link(dir + "/real/inner/target.py", dir + "/link.py"));
    QVERIFY(QFile::link(dir + "/real", dir + "/folderlink"));
    QVERIFY(QFile::link(dir + "/real/inner/future.py", dir + "/dangling.py"));

    struct Case {
        const char *typed;
        const char *expected;
    };
    const Case cases[] = {
        {"link.py", "/real/inner/target.py"},
        {"folderlink/inner/target.py", "/real/inner/target.py"},
        {"folderlink/inner/new", "/real/inner/new.py"},
        {"dangling.py", "/real/inner/future.py"},
        {"dangling", "/real/inner/future.py"},
    };
    // A fresh dialog for each case, so nothing remembered from one case leaks into the next.
    for (const Case &c : cases) {
        TFileDialog dialog(TFileDialog::Kind::Save, saveFilter, &m_owner);
        dialog.InitialDir = dir;
        bool confirmed = false;
        drive(dialog, {{}, c.typed, true}, &confirmed);
        QVERIFY(confirmed);
        QCOMPARE(dialog.FileName, dir + c.expected);
    }
}

void FileDialogTest::remembersConfirmedPathPerDialog()
{
    QTemporaryDir tmp;
    const QString dir = QFileInfo(tmp.path()).canonicalFilePath();
    QDir(dir).mkpath("a");
    QDir(dir).mkpath("b");
    writeFile(dir + "/a/one.pyw", "");
    TFileDialog open(TFileDialog::Kind::Open, openFilter, &m_owner);
    TFileDialog save(TFileDialog::Kind::Save, saveFilter, &m_owner);
    open.InitialDir = dir;
    save.InitialDir = dir;
    bool confirmed = false;

    // The open dialog is confirmed under the *.pyw choice, so that choice is what it should
    // restore later.
    drive(open, {QStringLiteral("Файлы Python (*.pyw)"), "a/one.pyw", true}, &confirmed);
    QVERIFY(confirmed);
    drive(save, {{}, "b/two", true}, &confirmed);
    QVERIFY(confirmed);
    QCOMPARE(save.FileName, dir + "/b/two.py");

    // Each starts where it was last confirmed, name filled in, with the
    // choice the user made there; a different starting folder given later
    // does not override what was confirmed.
    open.InitialDir = save.InitialDir = QDir::tempPath();
    Seen seen = drive(open, {{}, {}, false}, &confirmed);
    QCOMPARE(seen.directory, dir + "/a");
    QCOMPARE(seen.name, QStringLiteral("one.pyw"));
    QCOMPARE(seen.filter, QStringLiteral("Файлы Python (*.pyw)"));
    seen = drive(save, {{}, {}, false}, &confirmed);
    QCOMPARE(seen.directory, dir + "/b");
    QCOMPARE(seen.name, QStringLiteral("two.py"));
    QCOMPARE(seen.filter, QStringLiteral("Файлы Python (*.py)"));

    // Confirming the filled-in name returns it unchanged.
    drive(save, {{}, {}, true}, &confirmed);
    QVERIFY(confirmed);
    QCOMPARE(save.FileName, dir + "/b/two.py");
}

// After a cancel, the file name, the filter choice and the remembered folder stay as the last
// confirmed save left them, and the dialog still never creates the file.
void FileDialogTest::cancelChangesNothing()
{
    QTemporaryDir tmp;
    const QString dir = QFileInfo(tmp.path()).canonicalFilePath();
    QDir(dir).mkpath("elsewhere");
    TFileDialog save(TFileDialog::Kind::Save, saveFilter, &m_owner);
    save.InitialDir = dir;
    bool confirmed = false;
    drive(save, {{}, "kept", true}, &confirmed);
    QVERIFY(confirmed);

    // The user wanders off, picks another type and name, then cancels.
    drive(save, {QStringLiteral("Файлы Python (*.pyw)"), "elsewhere/other", false}, &confirmed);
    QVERIFY(!confirmed);
    QCOMPARE(save.FileName, dir + "/kept.py");
    // FilterIndex counts from 1, so 1 is the first choice, *.py.
    QCOMPARE(save.FilterIndex, 1);
    const Seen seen = drive(save, {{}, {}, false}, &confirmed);
    QCOMPARE(seen.directory, dir);
    QCOMPARE(seen.name, QStringLiteral("kept.py"));
    QCOMPARE(seen.filter, QStringLiteral("Файлы Python (*.py)"));
    QVERIFY(!QFileInfo::exists(dir + "/kept.py"));
}

// With the all-files choice active, Makefile, which has no dot, must be listed just like the other
// files. This must hold whether that choice was set through FilterIndex 3 before showing or picked
// in the box afterwards.
void FileDialogTest::allFilesListsNamesWithoutDot()
{
    QTemporaryDir tmp;
    const QString dir = QFileInfo(tmp.path()).canonicalFilePath();
    for (const char *name : {"a.py", "b.pyw", "c.txt", "Makefile"})
        writeFile(dir + "/" + name, "");

    struct Case {
        int filterIndex;
        QString pickedByUser;
        QStringList visible;
    };
    const Case cases[] = {
        {1, {}, {"a.py"}},
        {2, {}, {"b.pyw"}},
        {3, {}, {"Makefile", "a.py", "b.pyw", "c.txt"}},
        {1, QStringLiteral("Все файлы (*.*)"), {"Makefile", "a.py", "b.pyw", "c.txt"}},
        {3, QStringLiteral("Файлы Python (*.py)"), {"a.py"}},
    };
    for (const Case &c : cases) {
        TFileDialog open(TFileDialog::Kind::Open, openFilter, &m_owner);
        open.InitialDir = dir;
        open.FilterIndex = c.filterIndex;
        QStringList visible;
        TFileDialog::onShown = [&](QFileDialog *d) {
            if (!c.pickedByUser.isEmpty()) {
                auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                const int i = combo->findText(c.pickedByUser);
                combo->setCurrentIndex(i);
                emit combo->activated(i);
                emit combo->textActivated(c.pickedByUser);
            }
            // QFileSystemModel keeps rows that the name filter rejects but shows them disabled, so
            // only enabled rows count as visible.
            auto *model = d->findChild<QFileSystemModel *>();
            QVERIFY(model);
            // The listing fills in from a worker thread; wait for it to settle.
            QStringList last;
            // Polls for up to about 2 s, 100 rounds of 20 ms, and stops early on a match.
            // Otherwise the last listing is kept so a failing comparison shows what was actually
            // listed.
            for (int round = 0; round < 100; ++round) {
                QTest::qWait(20);
                const QModelIndex root = model->index(dir);
                QStringList now;
                for (int r = 0; r < model->rowCount(root); ++r) {
                    const QModelIndex idx = model->index(r, 0, root);
                    if (model->flags(idx) & Qt::ItemIsEnabled)
                        now << model->fileName(idx);
                }
                now.sort();
                if (now == c.visible) {
                    visible = now;
                    break;
                }
                visible = now;
            }
            // Rejecting closes the dialog so Execute returns.
            d->reject();
        };
        open.Execute();
        TFileDialog::onShown = nullptr;
        QCOMPARE(visible, c.visible);
    }
}

QTEST_MAIN(FileDialogTest)
#include "tst_filedialog.moc"
