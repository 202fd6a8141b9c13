/*
 * Builds the main window in a fixed order and routes its window-level events to the lifecycle
 * handlers. The constructor creates the picture lists first. It then creates the splitter with the
 * toolbar panel and editor, the toolbar buttons (which need Panel2 and ImageList1) and the menus
 * (which need ImageList2 and SynEdit1). Only then does it size the window, because that needs the
 * menu bar. The dialogs and the three ProcessUTF8 objects come next, with bindCommands and
 * FormCreate last. The first activation focuses the editor and runs FormActivate once, and each
 * close runs FormClose before the base close handling.
 */
#include "ui/main/TForm1.h"

#include "app/Dpi.h"
#include "app/Errors.h"
#include "launch/ProcessRunner.h"
#include "ui/main/FileDialogs.h"
#include "ui/main/PictureLists.h"
#include "ui/main/SourceEditor.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setCaption(QStringLiteral("Korvel"));
    QFont windowFont(QStringLiteral("DejaVu Sans Mono"));
    windowFont.setPixelSize(Dpi::px(15));
    // Children inherit this fixed-pitch font unless they set their own, as the menus and Label1
    // do.
    setFont(windowFont);

    ImageList1 = PictureList::toolbarPictures();
    ImageList2 = PictureList::menuPictures();
    createControls();
    createToolbar();
    createMenus();
    placeRestoredWindow();

    OpenDialog1 = new TFileDialog(
        TFileDialog::Kind::Open,
        QStringLiteral("Файлы Python (*.py)|*.py|Файлы Python (*.pyw)|*.pyw|Все файлы (*.*)|*.*"), this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    SaveDialog1 = new TFileDialog(TFileDialog::Kind::Save,
                                  QStringLiteral("Файлы Python (*.py)|*.py|Файлы Python (*.pyw)|*.pyw"), this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    ProcessUTF8_1 = new ProcessUTF8(true, this);
    ProcessUTF8_1->setObjectName(QStringLiteral("ProcessUTF8_1"));
    ProcessUTF8_2 = new ProcessUTF8(false, this);
    ProcessUTF8_2->setObjectName(QStringLiteral("ProcessUTF8_2"));
    ProcessUTF8_3 = new ProcessUTF8(true, this);
    ProcessUTF8_3->setObjectName(QStringLiteral("ProcessUTF8_3"));

    // Binding waits until every control, dialog and process object exists, so the command map can
    // reach all of them; FormCreate runs only after that.
    bindCommands();
    FormCreate(this);
}

// Only the picture lists are deleted by hand; every widget, dialog and ProcessUTF8 above has a
// parent inside the window and is destroyed with it.
TForm1::~TForm1()
{
    delete ImageList1;
    delete ImageList2;
}

namespace {
// Menu bar items as tall as the bar's least height, so that their captions
// stand in its middle rather than at its top.
class MenuBarStyle : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
                           const QWidget *widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        // Example: with a panel width of 1 and a vertical margin of 2, frame is 3. A minimum bar
        // height of 28 then gives items at least 22, and 22 + 2 × 3 fills the bar, so captions sit
        // centred.
        if (type == CT_MenuBarItem && widget) {
            const int frame = pixelMetric(PM_MenuBarPanelWidth, nullptr, widget) +
                              pixelMetric(PM_MenuBarVMargin, nullptr, widget);
            size.setHeight(qMax(size.height(), widget->minimumHeight() - 2 * frame));
        }
        return size;
    }
};
}  // namespace

void TForm1::placeRestoredWindow()
{
    // What the user gets on restoring the window from maximized: a client
    // area of 922 × 575 below a menu bar of 28, so 922 × 603 in all. The bar
    // grows beyond 28 only when its font needs more, and the client area
    // keeps its size then.
    MainMenu1->setMinimumHeight(Dpi::px(28));
    auto *style = new MenuBarStyle;
    // A widget does not own a style set on it, so parenting the style to the bar deletes it with
    // the bar.
    style->setParent(MainMenu1);
    MainMenu1->setStyle(style);
    // The bar's real height is the larger of its hint and its minimum. With a hint of 24 and a
    // minimum of 28, bar is 28 and the window height is px(575) + 28.
    const int bar = qMax(MainMenu1->sizeHint().height(), MainMenu1->minimumHeight());
    setGeometry(Dpi::px(324), Dpi::px(120), Dpi::px(922), Dpi::px(575) + bar);
}

void TForm1::createControls()
{
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(Dpi::px(5));
    // With collapsing off, neither pane can be dragged down to nothing; Panel2 stops at its
    // minimum height of px(10).
    Splitter1->setChildrenCollapsible(false);
    setCentralWidget(Splitter1);

    Panel2 = new QFrame(Splitter1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setLineWidth(1);
    Panel2->setMinimumHeight(Dpi::px(10));

    Panel1 = new QFrame(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *editorLayout = new QVBoxLayout(Panel1);
    editorLayout->setContentsMargins(1, 1, 1, 1);
    SynEdit1 = new TSynEdit(Panel1);
    SynCompletion1 = SynEdit1->completion();
    editorLayout->addWidget(SynEdit1);

    Splitter1->addWidget(Panel2);
    Splitter1->addWidget(Panel1);
    // Only the editor pane stretches when the window resizes, so the toolbar pane keeps the height
    // it starts with.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({Dpi::px(45), Dpi::px(525)});
    // Giving focus to the window hands it on to the editor.
    setFocusProxy(SynEdit1);

    Label1 = new QLabel(Panel2);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont labelFont(QStringLiteral("Segoe UI"));
    labelFont.setPixelSize(Dpi::px(12));
    labelFont.setBold(true);
    Label1->setFont(labelFont);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette labelPalette = Label1->palette();
    labelPalette.setColor(QPalette::WindowText, Qt::blue);
    Label1->setPalette(labelPalette);
    // Label1 sits in no layout, so it is placed by hand whenever Panel2 is resized, through
    // eventFilter.
    Panel2->installEventFilter(this);
}

bool TForm1::eventFilter(QObject *watched, QEvent *e)
{
    // The version label keeps to the toolbar's right edge, as high as its inside.
    if (watched == Panel2 && e->type() == QEvent::Resize)
        placeVersionLabel();
    return QMainWindow::eventFilter(watched, e);
}

void TForm1::placeVersionLabel()
{
    const QRect inside = Panel2->contentsRect();
    const int width = Label1->sizeHint().width();
    // QRect::right() is left + width − 1, hence the + 1. Example: an inside spanning x 1 to 898
    // and a label 60 wide put the label's left at 898 + 1 − 60 = 839, so it ends flush with the
    // right edge.
    Label1->setGeometry(inside.right() + 1 - width, inside.top(), width, inside.height());
}

void TForm1::createToolbar()
{
    // Positions and widths are in unscaled pixels; picture is an index into ImageList1.
    struct Place {
        QToolButton **button;
        const char *name;
        int left;
        int width;
        int picture;
    };
    // Entries run left to right by position, not by name. Buttons 32 wide touch, and the 8-pixel
    // gaps (72 to 80, 144 to 152, 248 to 256) split them into groups of 2, 2, 3 and 4.
    const Place places[] = {
        {&SpeedButton11, "SpeedButton11", 8, 32, 11},  {&SpeedButton6, "SpeedButton6", 40, 32, 5},
        {&SpeedButton5, "SpeedButton5", 80, 32, 4},    {&SpeedButton4, "SpeedButton4", 112, 32, 3},
        {&SpeedButton2, "SpeedButton2", 152, 32, 1},   {&SpeedButton1, "SpeedButton1", 184, 32, 0},
        {&SpeedButton3, "SpeedButton3", 216, 32, 2},   {&SpeedButton10, "SpeedButton10", 256, 33, 10},
        {&SpeedButton8, "SpeedButton8", 288, 32, 7},   {&SpeedButton9, "SpeedButton9", 320, 32, 8},
        {&SpeedButton7, "SpeedButton7", 352, 32, 6},
    };
    for (const Place &p : places) {
        auto *b = new QToolButton(Panel2);
        b->setObjectName(QLatin1String(p.name));
        // Clicking a button leaves keyboard focus in the editor.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        b->setIcon(ImageList1->icon(p.picture));
        b->setIconSize(ImageList1->size());
        b->setGeometry(Dpi::px(p.left), Dpi::px(8), Dpi::px(p.width), Dpi::px(32));
        *p.button = b;
    }
    // SpeedButton10 is one pixel wider and overlaps SpeedButton8.
    SpeedButton8->raise();
}

void TForm1::createMenus()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Menus speak in the desktop's font, not the window's fixed-pitch one.
    MainMenu1->setFont(QApplication::font(MainMenu1));

    // Each helper stores the new menu or action through slot into its member pointer and names it
    // after that member.
    auto menu = [this](QMenu **slot, const char *name, const QString &caption) {
        *slot = MainMenu1->addMenu(caption);
        (*slot)->setObjectName(QLatin1String(name));
    };
    // picture indexes ImageList2, which holds the menu icons, not the toolbar ones.
    auto item = [this](QMenu *owner, QAction **slot, const char *name, const QString &caption, int picture) {
        *slot = owner->addAction(ImageList2->icon(picture), caption);
        (*slot)->setObjectName(QLatin1String(name));
    };

    menu(&MenuItem14, "MenuItem14", QStringLiteral("Файл"));
    // Separator1 is an ordinary action with a caption and an icon here, not a separator.
    item(MenuItem14, &Separator1, "Separator1", QStringLiteral("first.py"), 22);
    item(MenuItem14, &MenuItem15, "MenuItem15", QStringLiteral("Открыть"), 10);
    item(MenuItem14, &MenuItem16, "MenuItem16", QStringLiteral("Сохранить"), 11);
    item(MenuItem14, &MenuItem17, "MenuItem17", QStringLiteral("Сохранить как"), 12);
    menu(&MenuItem18, "MenuItem18", QStringLiteral("Запуск"));
    item(MenuItem18, &MenuItem19, "MenuItem19", QStringLiteral("Запуск"), 13);
    item(MenuItem18, &MenuItem20, "MenuItem20", QStringLiteral("Запуск с помощью script-файла"), 14);
    item(MenuItem18, &MenuItem21, "MenuItem21", QStringLiteral("Запуск оконной программы"), 15);
    menu(&MenuItem29, "MenuItem29", QStringLiteral("Настройка"));
    item(MenuItem29, &MenuItem30, "MenuItem30", QStringLiteral("Параметры"), 21);
    menu(&MenuItem22, "MenuItem22", QStringLiteral("Утилиты"));
    item(MenuItem22, &MenuItem28, "MenuItem28", QStringLiteral("Создать ярлык для запуска"), 20);
    item(MenuItem22, &MenuItem25, "MenuItem25", QStringLiteral("Версия python"), 17);
    item(MenuItem22, &MenuItem26, "MenuItem26", QStringLiteral("Установка библиотек python"), 18);
    item(MenuItem22, &MenuItem27, "MenuItem27", QStringLiteral("Список ключевых слов"), 19);
    menu(&MenuItem23, "MenuItem23", QStringLiteral("О программе"));
    item(MenuItem23, &MenuItem24, "MenuItem24", QStringLiteral("О программе"), 16);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The popup takes the desktop font for the same reason as the menu bar.
    PopupMenu1->setFont(QApplication::font(PopupMenu1));
    auto separator = [this](QAction **slot, const char *name) {
        *slot = PopupMenu1->addSeparator();
        (*slot)->setObjectName(QLatin1String(name));
    };
    item(PopupMenu1, &MenuItem3, "MenuItem3", QStringLiteral("Вырезать"), 1);
    item(PopupMenu1, &MenuItem4, "MenuItem4", QStringLiteral("Копировать"), 2);
    item(PopupMenu1, &MenuItem5, "MenuItem5", QStringLiteral("Вставить"), 0);
    item(PopupMenu1, &MenuItem6, "MenuItem6", QStringLiteral("Выделить Всё"), 5);
    separator(&MenuItem8, "MenuItem8");
    item(PopupMenu1, &MenuItem1, "MenuItem1", QStringLiteral("Отменить"), 3);
    item(PopupMenu1, &MenuItem2, "MenuItem2", QStringLiteral("Повторить"), 4);
    separator(&MenuItem9, "MenuItem9");
    item(PopupMenu1, &MenuItem7, "MenuItem7", QStringLiteral("Остановка закрытия окна"), 6);
    separator(&MenuItem13, "MenuItem13");
    item(PopupMenu1, &MenuItem10, "MenuItem10", QStringLiteral("Выполнить"), 7);
    item(PopupMenu1, &MenuItem11, "MenuItem11", QStringLiteral("Выполнить через sh-файл"), 8);
    item(PopupMenu1, &MenuItem12, "MenuItem12", QStringLiteral("Запустить оконную программу"), 9);
    // The editor shows this menu as its context menu.
    SynEdit1->setPopupMenu(PopupMenu1);
}

bool TForm1::event(QEvent *e)
{
    // The base class handles the event first; its result is returned unchanged whatever the
    // first-activation step does.
    const bool handled = QMainWindow::event(e);
    // Start-up's saved interpreter is applied once, at the first activation;
    // the window is maximized by then.
    if (e->type() == QEvent::WindowActivate && !m_activated) {
        // The flag is set before FormActivate runs, so an activation caused while that handler is
        // still working cannot run it a second time.
        m_activated = true;
        SynEdit1->setFocus();
        guarded([this] { FormActivate(this); });
    }
    return handled;
}

void TForm1::closeEvent(QCloseEvent *e)
{
    guarded([this] { FormClose(this); });
    QMainWindow::closeEvent(e);
}

// Example: "run [*] x" is passed on as "run [*][*] x", and the title bar shows "run [*] x".
void TForm1::setCaption(const QString &text)
{
    // The toolkit shows a doubled placeholder as one literal "[*]".
    setWindowTitle(QString(text).replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}
