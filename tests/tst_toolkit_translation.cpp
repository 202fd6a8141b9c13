// The toolkit's own dialogs in Russian: the document Open and Save dialogs
// and the interpreter dialog's browse dialog, with the program's own filter
// captions and the extension rule left as they are.
#include "tst_dialog_support.h"

#include "testsupport/TestSupport.h"
#include "ui/main/FileDialogs.h"
#include "ui/main/ToolkitTranslation.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

using namespace DialogTest;

namespace {
// What a file dialog showed the user.
struct Seen {
    // The dialog's texts; a field stays empty when its widget is not found.
    QString title, accept, cancel;
    QStringList labels;   // look in, file name, file type
    QStringList filters;  // the type box's entries
};

// The widgets are found by Qt's object names in its own file dialog. A missing one only leaves its
// field empty, so the comparison fails rather than the test crashing.
Seen seenIn(QFileDialog *d)
{
    Seen seen;
    seen.title = d->windowTitle();
    auto *buttons = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (buttons) {
        // The button checked depends on the dialog's mode: Save for a save dialog, otherwise Open.
        if (QPushButton *b = buttons->button(d->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                         : QDialogButtonBox::Open))
            seen.accept = b->text();
        if (QPushButton *b = buttons->button(QDialogButtonBox::Cancel))
            seen.cancel = b->text();
    }
    for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        if (auto *label = d->findChild<QLabel *>(QLatin1String(name)))
            seen.labels << label->text();
    if (auto *combo = d->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < combo->count(); ++i)
            seen.filters << combo->itemText(i);
    return seen;
}
}  // namespace

class ToolkitTranslationTest : public QObject {
    Q_OBJECT
private slots:
    // Standard paths are put in test mode, and the translation is installed before the program
    // starts, so every dialog the program builds is already translated.
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        installToolkitTranslation(*qApp);
        startProgram();
        QDir::setCurrent(ProgramDir);
    }
    void cleanupTestCase() { endProgram(); }

    void fileDialogsSpeakRussian_data();
    void fileDialogsSpeakRussian();
    void extensionRuleUnchanged_data();
    void extensionRuleUnchanged();
};

void ToolkitTranslationTest::fileDialogsSpeakRussian_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("accept");
    QTest::addColumn<QStringList>("filters");
    // Only the Open dialog offers "all files"; the Save dialog lists just the two program
    // patterns.
    QTest::newRow("open") << "open" << "Открыть" << "&Открыть"
                          << QStringList{"Файлы Python (*.py)", "Файлы Python (*.pyw)", "Все файлы (*.*)"};
    QTest::newRow("save") << "save" << "Сохранить как" << "&Сохранить"
                          << QStringList{"Файлы Python (*.py)", "Файлы Python (*.pyw)"};
    // No filter of the program's own: the toolkit's default, in Russian too.
    QTest::newRow("interpreter browse") << "browse" << "Открыть" << "&Открыть" << QStringList{"Все файлы (*)"};
}

void ToolkitTranslationTest::fileDialogsSpeakRussian()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QString, accept);
    QFETCH(QStringList, filters);
    Seen seen;
    bool shown = false;
    // The hook records what it sees and rejects the dialog so that Execute or the modal browse
    // returns.
    auto look = [&](QFileDialog *d) {
        seen = seenIn(d);
        shown = true;
        d->reject();
    };
    if (dialog == QLatin1String("browse")) {
        Form6->show();
        // The queued call runs inside the modal loop that Button1's click starts; QTRY_VERIFY
        // waits there until the browse dialog is visible.
        QTimer::singleShot(0, Form6, [&] {
            QTRY_VERIFY(Form6->OpenDialog1 && Form6->OpenDialog1->isVisible());
            look(Form6->OpenDialog1);
        });
        Form6->Button1->click();
        Form6->hide();
    } else {
        // The hook is cleared after each use, so it cannot act on a later dialog.
        TFileDialog::onShown = look;
        (dialog == QLatin1String("open") ? Form1->OpenDialog1 : Form1->SaveDialog1)->Execute();
        TFileDialog::onShown = nullptr;
    }
    QVERIFY(shown);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.accept, accept);
    QCOMPARE(seen.cancel, QStringLiteral("Отмена"));
    // The order matches the name order in seenIn: look in, file name, file type.
    QCOMPARE(seen.labels, (QStringList{"Перейти к:", "&Имя файла:", "Типы файлов:"}));
    QCOMPARE(seen.filters, filters);
}

// The chosen caption still selects the program's own pattern.
void ToolkitTranslationTest::extensionRuleUnchanged_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expected");
    QTest::newRow("py") << "Файлы Python (*.py)" << "prog.py";
    QTest::newRow("pyw") << "Файлы Python (*.pyw)" << "prog.pyw";
}

void ToolkitTranslationTest::extensionRuleUnchanged()
{
    QFETCH(QString, filter);
    QFETCH(QString, expected);
    // The hook picks the filter, types "prog" without an extension and presses Save, as a user
    // would. filterSelected is emitted by hand so that code listening for the user's choice of
    // filter sees it.
    TFileDialog::onShown = [&](QFileDialog *d) {
        d->setDirectory(ProgramDir);
        d->selectNameFilter(filter);
        emit d->filterSelected(filter);
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("prog"));
        d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->click();
    };
    const bool confirmed = Form1->SaveDialog1->Execute();
    TFileDialog::onShown = nullptr;
    QVERIFY(confirmed);
    // The saved name must gain the extension of the chosen caption's pattern and lie in the
    // canonical ProgramDir.
    QCOMPARE(Form1->SaveDialog1->FileName, QDir(ProgramDir).canonicalPath() + QLatin1Char('/') + expected);
}

QTEST_MAIN(ToolkitTranslationTest)
#include "tst_toolkit_translation.moc"
