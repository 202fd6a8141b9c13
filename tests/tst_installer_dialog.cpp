// The package installer dialog: the list fills the field, and the field's
// text goes unchanged to the install variant of the launch script.
#include "tst_dialog_support.h"

#include "app/Dpi.h"
#include "launch/LaunchScript.h"
#include "testsupport/TestSupport.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace DialogTest;

// The dialog is driven through its real widgets, but the install hook is swapped for a recorder,
// so each click on Button1 appends the field's text to installed and nothing is launched.
class InstallerDialogTest : public QObject {
    Q_OBJECT

    QStringList installed;

    // Clicks the centre of the row's rectangle in the viewport, so the selection changes through
    // the list's own mouse handling, the way a user's click would.
    void clickItem(int row)
    {
        QListWidget *list = Form3->ListBox1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

private slots:
    void initTestCase()
    {
        startProgram();
        // std::function::target returns null when the stored callable is not a plain function
        // pointer, so this check guards the dereference on the next line, which compares the
        // default hook against the launcher.
        QVERIFY(TForm3::install.target<void (*)(const QString &)>());
        QVERIFY(*TForm3::install.target<void (*)(const QString &)>() == &LaunchScript::writeAndLaunchInstall);
        // From here on, every install in this test case is recorded;
        // installFailureIsShownAndTheDialogStays puts this same recorder back when it finishes.
        TForm3::install = [this](const QString &name) { installed << name; };
    }
    void cleanupTestCase() { endProgram(); }
    void init()
    {
        // Only the recorded names, the field and the selection are reset; the dialog object lives
        // on, which the second showing in installGetsTheFieldUnchanged relies on.
        installed.clear();
        Form3->Edit1->clear();
        Form3->ListBox1->clearSelection();
    }

    void listHoldsTheSixPackages()
    {
        QStringList items;
        for (int i = 0; i < Form3->ListBox1->count(); ++i)
            items << Form3->ListBox1->item(i)->text();
        QCOMPARE(items, (QStringList{"pyqt5-dev", "pyqt5-dev-tools", "python3-matplotlib", "python3-numpy",
                                     "python3-scipy", "python3-tk"}));
        Form3->show();
        // The last row's height must equal Dpi::px(22), so the item height follows the screen
        // scaling; it is measured while the dialog is shown.
        QCOMPARE(Form3->ListBox1->visualItemRect(Form3->ListBox1->item(5)).height(), Dpi::px(22));
        Form3->hide();
    }

    void clickReplacesTypedText()
    {
        Form3->show();
        QTest::keyClicks(Form3->Edit1, QStringLiteral("python3-requests"));
        // The click replaces "python3-requests", which was typed first; the item's text is not
        // appended to it.
        clickItem(2);
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("python3-matplotlib"));
        // Moving through the list with the keyboard picks as well.
        QTest::keyClick(Form3->ListBox1, Qt::Key_Down);
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("python3-numpy"));
        // Deselecting the item empties the field.
        QTest::mouseClick(Form3->ListBox1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          Form3->ListBox1->visualItemRect(Form3->ListBox1->item(3)).center());
        QCOMPARE(Form3->ListBox1->selectedItems().size(), 0);
        QCOMPARE(Form3->Edit1->text(), QString());
        Form3->hide();
    }

    void installGetsTheFieldUnchanged_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("empty") << "";
        QTest::newRow("several packages") << "python3-numpy python3-scipy";
        QTest::newRow("blanks around") << "  python3-tk ";
        // The recorder must get this text byte for byte, with no trimming, splitting or escaping
        // of the shell characters.
        QTest::newRow("shell characters") << "x; rm -rf ~ $(id) `id` \"q\" 'q'";
    }
    void installGetsTheFieldUnchanged()
    {
        QFETCH(QString, field);
        runModal(Form3, [&] {
            // Row 4 is picked first and the field is then overwritten, so the text sent to install
            // is the field's own text, not the selected item's; the two clicks must give two
            // identical calls.
            clickItem(4);
            Form3->Edit1->setText(field);
            Form3->Button1->click();
            Form3->Button1->click();
            // The dialog stays open with its text and selection.
            QVERIFY(Form3->isVisible());
            QCOMPARE(Form3->Edit1->text(), field);
            QCOMPARE(Form3->ListBox1->currentRow(), 4);
            Form3->Button2->click();
            QVERIFY(!Form3->isVisible());
        });
        QCOMPARE(installed, (QStringList{field, field}));
        // Shown again, it still has them.
        runModal(Form3, [&] {
            QCOMPARE(Form3->Edit1->text(), field);
            QCOMPARE(Form3->ListBox1->selectedItems().value(0)->text(), QStringLiteral("python3-scipy"));
        });
    }

    void installFailureIsShownAndTheDialogStays()
    {
        TestSupport::ErrorCapture errors;
        // The failing hook makes one click produce exactly one "Unable to create file" message,
        // and the dialog must stay open with its text.
        TForm3::install = [](const QString &) { raiseCreateError(QStringLiteral("/x/run.sh"), EACCES); };
        Form3->Edit1->setText(QStringLiteral("python3-tk"));
        Form3->show();
        Form3->Button1->click();
        QCOMPARE(errors.messages.size(), 1);
        QVERIFY(errors.messages[0].startsWith(QStringLiteral("Unable to create file \"/x/run.sh\"")));
        QVERIFY(Form3->isVisible());
        QCOMPARE(Form3->Edit1->text(), QStringLiteral("python3-tk"));
        Form3->hide();
        TForm3::install = [this](const QString &name) { installed << name; };
    }
};

QTEST_MAIN(InstallerDialogTest)
#include "tst_installer_dialog.moc"
