// The main window: which control runs which handler, the menus as the user
// sees them, the toolbar, and the dialogs it opens.
#include "app/AppState.h"
#include "app/Dpi.h"
#include "app/Entry.h"
#include "testsupport/TestSupport.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/InstallerDialog.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/dialogs/KeywordListDialog.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// All tests share the one window made by createWindows, so the focus, visibility and geometry one
// test leaves are what the next one finds.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        createWindows();
    }
    void cleanupTestCase() { destroyWindows(); }

    void controlsRunTheirHandlers_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("handler");
        // Control names and handler names differ in number: MenuItem3 runs MenuItem1Click and
        // SpeedButton10 runs MenuItem30Click, while Separator1 must run nothing.
        const char *rows[][2] = {
            {"SpeedButton11", "SpeedButton11Click"}, {"SpeedButton6", "SpeedButton6Click"},
            {"SpeedButton5", "SpeedButton5Click"},   {"SpeedButton4", "SpeedButton4Click"},
            {"SpeedButton2", "SpeedButton2Click"},   {"SpeedButton1", "SpeedButton1Click"},
            {"SpeedButton3", "SpeedButton3Click"},   {"SpeedButton10", "MenuItem30Click"},
            {"SpeedButton8", "SpeedButton8Click"},   {"SpeedButton9", "SpeedButton9Click"},
            {"SpeedButton7", "SpeedButton7Click"},   {"MenuItem15", "SpeedButton6Click"},
            {"MenuItem16", "SpeedButton5Click"},     {"MenuItem17", "SpeedButton4Click"},
            {"MenuItem19", "SpeedButton2Click"},     {"MenuItem20", "SpeedButton1Click"},
            {"MenuItem21", "SpeedButton3Click"},     {"MenuItem30", "MenuItem30Click"},
            {"MenuItem28", "MenuItem28Click"},       {"MenuItem25", "MenuItem25Click"},
            {"MenuItem26", "MenuItem26Click"},       {"MenuItem27", "MenuItem27Click"},
            {"MenuItem24", "SpeedButton7Click"},     {"MenuItem3", "MenuItem1Click"},
            {"MenuItem4", "MenuItem2Click"},         {"MenuItem5", "MenuItem3Click"},
            {"MenuItem6", "MenuItem4Click"},         {"MenuItem1", "MenuItem6Click"},
            {"MenuItem2", "MenuItem5Click"},         {"MenuItem7", "MenuItem7Click"},
            {"MenuItem10", "SpeedButton2Click"},     {"MenuItem11", "SpeedButton1Click"},
            {"MenuItem12", "SpeedButton3Click"},     {"Separator1", ""},
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void controlsRunTheirHandlers()
    {
        QFETCH(QString, control);
        QFETCH(QString, handler);
        QStringList fired;
        // The hook records each handler name and flags any sender other than the clicked control;
        // it is cleared afterwards so later tests run without it.
        TForm1::commandObserver = [&](const char *name, QObject *sender) {
            fired << QString::fromLatin1(name);
            if (sender->objectName() != control)
                fired << QStringLiteral("wrong sender ") + sender->objectName();
            return false;
        };
        QObject *object = Form1->findChild<QObject *>(control);
        QVERIFY(object);
        // Toolbar controls are QToolButtons and are clicked; any other control is taken as a
        // QAction and triggered.
        if (auto *button = qobject_cast<QToolButton *>(object))
            button->click();
        else
            qobject_cast<QAction *>(object)->trigger();
        TForm1::commandObserver = nullptr;
        QCOMPARE(fired, handler.isEmpty() ? QStringList() : QStringList{handler});
    }

    void menusAsTheUserSeesThem()
    {
        QStringList seen;
        // Top-level menu titles are listed first, then their items indented by two blanks, with "
        // *" for each item that has an icon.
        for (QAction *top : Form1->menuBar()->actions()) {
            seen << top->text();
            for (QAction *item : top->menu()->actions())
                seen << QStringLiteral("  ") + item->text() + (item->icon().isNull() ? "" : " *");
        }
        const QStringList expected = {
            "Файл", "  first.py *", "  Открыть *", "  Сохранить *", "  Сохранить как *",
            "Запуск", "  Запуск *", "  Запуск с помощью script-файла *", "  Запуск оконной программы *",
            "Настройка", "  Параметры *",
            "Утилиты", "  Создать ярлык для запуска *", "  Версия python *", "  Установка библиотек python *",
            "  Список ключевых слов *",
            "О программе", "  О программе *",
        };
        QCOMPARE(seen, expected);

        QStringList popup;
        // The popup menu is listed separately, with each separator shown as "-".
        for (QAction *item : Form1->PopupMenu1->actions())
            popup << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(popup, (QStringList{"Вырезать", "Копировать", "Вставить", "Выделить Всё", "-", "Отменить",
                                     "Повторить", "-", "Остановка закрытия окна", "-", "Выполнить",
                                     "Выполнить через sh-файл", "Запустить оконную программу"}));
    }

    void toolbarButtonsNeverTakeFocus()
    {
        Form1->show();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Form1->SynEdit1->setFocus();
        // The eleven buttons are sorted by x position, so the list gives their left-to-right order
        // on the toolbar.
        QList<QToolButton *> buttons = Form1->Panel2->findChildren<QToolButton *>();
        QCOMPARE(buttons.size(), 11);
        std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        QStringList order;
        for (QToolButton *b : buttons) {
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            QVERIFY(b->text().isEmpty() && b->toolTip().isEmpty() && !b->icon().isNull());
            order << b->objectName();
        }
        QCOMPARE(order, (QStringList{"SpeedButton11", "SpeedButton6", "SpeedButton5", "SpeedButton4",
                                     "SpeedButton2", "SpeedButton1", "SpeedButton3", "SpeedButton10",
                                     "SpeedButton8", "SpeedButton9", "SpeedButton7"}));
        TForm1::commandObserver = [](const char *, QObject *) { return false; };
        // A real mouse click on SpeedButton9, with the hook in place, must leave the keyboard
        // focus in the editor.
        QTest::mouseClick(Form1->SpeedButton9, Qt::LeftButton);
        TForm1::commandObserver = nullptr;
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(Form1->SynEdit1));
    }

    // Restored from maximized: a client area of 922 × 575 below a menu bar
    // of 28, the captions in the bar's middle.
    void restoredWindowSizes()
    {
        Form1->showNormal();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // Dpi::px scales the design pixel values; the height of 603 is the 28-pixel menu bar plus
        // the 575-pixel client area.
        QCOMPARE(Form1->geometry(), QRect(Dpi::px(324), Dpi::px(120), Dpi::px(922), Dpi::px(603)));
        QCOMPARE(Form1->MainMenu1->geometry(), QRect(0, 0, Dpi::px(922), Dpi::px(28)));
        QCOMPARE(Form1->centralWidget()->geometry(), QRect(0, Dpi::px(28), Dpi::px(922), Dpi::px(575)));
        const QRect item = Form1->MainMenu1->actionGeometry(Form1->MenuItem14->menuAction());
        // The menu title counts as centred when its middle is within one pixel of the bar's
        // middle.
        QVERIFY2(qAbs(item.center().y() - Form1->MainMenu1->rect().center().y()) <= 1,
                 qPrintable(QStringLiteral("item at %1..%2").arg(item.top()).arg(item.bottom())));
    }

    // Each dialog command shows the one dialog made at start-up, modally,
    // and the same object again next time.
    void dialogCommandsOpenTheirDialogs_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("settings button") << "SpeedButton10" << "Form6";
        QTest::newRow("settings item") << "MenuItem30" << "Form6";
        QTest::newRow("installer") << "MenuItem26" << "Form3";
        QTest::newRow("keywords") << "MenuItem27" << "Form4";
        QTest::newRow("about button") << "SpeedButton7" << "Form5";
        QTest::newRow("about item") << "MenuItem24" << "Form5";
    }
    void dialogCommandsOpenTheirDialogs()
    {
        QFETCH(QString, control);
        QFETCH(QString, dialog);
        TestSupport::ErrorCapture errors;  // the keyword list finds no word file here
        for (int showing = 0; showing < 2; ++showing) {
            QString shown;
            // The zero timer is queued before the click, so it runs inside the modal loop the
            // dialog opens, records which widget is modal and closes it so the click returns.
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                shown = modal ? modal->objectName() : QStringLiteral("none");
                if (modal)
                    modal->close();
            });
            QObject *object = Form1->findChild<QObject *>(control);
            if (auto *button = qobject_cast<QToolButton *>(object))
                button->click();
            else
                qobject_cast<QAction *>(object)->trigger();
            // The second pass must find the same dialog name again, shown modally as before.
            QCOMPARE(shown, dialog);
        }
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
