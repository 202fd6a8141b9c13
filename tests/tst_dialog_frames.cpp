// What the four dialogs share: caption, fixed size, a title bar with only
// the close box, the keyboard order, and that Escape and Enter neither
// close a dialog nor press a button.
#include "tst_dialog_support.h"

#include "app/Dpi.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace DialogTest;

// The cases share the windows made by startProgram. Each dialog is found by object name among
// Form1's children, so a dialog not owned by Form1 fails the first check.
class DialogFramesTest : public QObject {
    Q_OBJECT

    static QDialog *dialog(const QString &name) { return Form1->findChild<QDialog *>(name); }

private slots:
    void initTestCase() { startProgram(); }
    void cleanupTestCase() { endProgram(); }

    void frame_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("focusOrder");
        QTest::newRow("Form6") << "Form6" << "Параметры" << QSize(530, 289)
                               << QStringList{"RadioButton1", "Edit1", "Button1", "Button2", "Button3",
                                              "RadioButton2", "RadioButton3", "Button4", "RadioButton4",
                                              "RadioButton5", "RadioButton6"};
        QTest::newRow("Form3") << "Form3" << "Установить python-пакеты" << QSize(456, 513)
                               << QStringList{"ListBox1", "Edit1", "Button1", "Button2"};
        QTest::newRow("Form4") << "Form4" << "Список ключевых слов" << QSize(681, 564)
                               << QStringList{"ListBox1", "Button1", "Button2", "Edit1", "Button3", "Button4",
                                              "Button5", "Button6"};
        // Form5 lists no focus order, matching its memos, which cannot take focus.
        QTest::newRow("Form5") << "Form5" << "О проекте Mirel" << QSize(467, 315) << QStringList{};
    }
    void frame()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        QFETCH(QStringList, focusOrder);
        QDialog *d = dialog(name);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), caption);
        // Sizes in the table are design units and go through Dpi::px. An equal minimum and maximum
        // size is what makes the dialog fixed.
        const QSize scaled(Dpi::px(size.width()), Dpi::px(size.height()));
        QCOMPARE(d->minimumSize(), scaled);
        QCOMPARE(d->maximumSize(), scaled);
        const Qt::WindowFlags flags = d->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        // CustomizeWindowHint turns off the default title-bar buttons, so only the hints that are
        // set, here just the close box, remain.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));

        QStringList order;
        // Walks the focus chain once, from the dialog back around to it. Widgets not named in the
        // row are skipped and repeats are dropped, so only the relative order of the named widgets
        // is checked.
        for (QWidget *w = d->nextInFocusChain(); w != d; w = w->nextInFocusChain())
            if (focusOrder.contains(w->objectName()) && !order.contains(w->objectName()))
                order << w->objectName();
        QCOMPARE(order, focusOrder);

        // Only buttons whose window is the dialog itself count. A file dialog made as a child has
        // its own window.
        QList<QPushButton *> buttons;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->window() == d)  // not those of a file dialog inside
                buttons << b;
        for (QPushButton *b : buttons) {
            // A default or auto-default button would be pressed by Enter, which the key check
            // below would then see as a click.
            QVERIFY2(!b->isDefault() && !b->autoDefault(), qPrintable(b->objectName()));
        }

        // Neither key closes the dialog or presses a button.
        QList<QSignalSpy *> spies;
        for (QPushButton *b : buttons)
            spies << new QSignalSpy(b, &QPushButton::clicked);
        d->show();
        // By default Escape rejects a QDialog and Enter presses its default button. After both
        // keys the dialog must still be visible and no button may have been clicked.
        QTest::keyClick(d, Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(d->isVisible());
        for (QSignalSpy *s : spies)
            QCOMPARE(s->count(), 0);
        qDeleteAll(spies);
        d->hide();
    }

    void interpreterDialogDetails()
    {
        QCOMPARE(Form6->Button2->text(), QString::fromUtf8("\xD0\x9E\xD0\x9A"));  // Cyrillic О, К
        // Font sizes are pixel sizes scaled by Dpi::px, like the frame sizes.
        QCOMPARE(Form6->findChild<QWidget *>(QStringLiteral("Label1"))->font().pixelSize(), Dpi::px(13));
        QVERIFY(Form6->findChild<QWidget *>(QStringLiteral("Label2"))->font().bold());
    }

    void keywordListDetails()
    {
        // Form4's place, font and panel widths are all scaled design units.
        QCOMPARE(Form4->pos(), QPoint(Dpi::px(331), Dpi::px(108)));
        QCOMPARE(Form4->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(Form4->font().pixelSize(), Dpi::px(15));
        QVERIFY(!Form4->windowIcon().isNull());
        // The panel widths are checked while the dialog is shown, since layouts set widths once a
        // widget is visible.
        Form4->show();
        QCOMPARE(Form4->Panel1->width(), Dpi::px(467));
        // Panel2 gets what is left of the width after Panel1 and a 5-unit gap: 681 - 467 - 5 =
        // 209.
        QCOMPARE(Form4->Panel2->width(), Dpi::px(681 - 467 - 5));
        Form4->hide();
    }
};

QTEST_MAIN(DialogFramesTest)
#include "tst_dialog_frames.moc"
