#pragma once
#include <QMainWindow>
#include <functional>

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QMenuBar;
class QSplitter;
class QToolButton;
class TSynEdit;
class TSynCompletion;
class TFileDialog;
class ProcessUTF8;
class PictureList;

// The main window: toolbar, splitter, editor, menus, and every user command.
// Handlers take the control that fired them; the command map binds them.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    using Handler = void (TForm1::*)(QObject *Sender);
    struct CommandBinding {
        QObject *control;
        Handler handler;
        const char *handlerName;
    };
    // The command map: which control runs which handler.
    QList<CommandBinding> commandMap();

    // Tests watch (and may stop) handler dispatch through this; a false
    // return skips the handler.
    static std::function<bool(const char *handlerName, QObject *sender)> commandObserver;

    // Lifecycle (application core).
    void FormCreate(QObject *Sender);
    void FormActivate(QObject *Sender);
    void FormClose(QObject *Sender);
    bool activatedOnce() const { return m_activated; }

    // The caption doubles as a status line and shows paths: it holds exactly
    // the text given, "[*]" included, which the toolkit would otherwise take
    // for its modified-marker placeholder.
    void setCaption(const QString &text);

    // Document files.
    void SpeedButton11Click(QObject *Sender);  // scratch file first.py
    void SpeedButton6Click(QObject *Sender);   // open
    void SpeedButton5Click(QObject *Sender);   // save
    void SpeedButton4Click(QObject *Sender);   // save as

    // Runs and utilities.
    void SpeedButton2Click(QObject *Sender);  // direct run in a terminal
    void SpeedButton1Click(QObject *Sender);  // run through the launch script
    void SpeedButton3Click(QObject *Sender);  // windowed run
    void MenuItem25Click(QObject *Sender);    // interpreter version
    void MenuItem28Click(QObject *Sender);    // desktop shortcut

    // Dialogs.
    void MenuItem30Click(QObject *Sender);    // interpreter settings
    void MenuItem26Click(QObject *Sender);    // package installer
    void MenuItem27Click(QObject *Sender);    // keyword list
    void SpeedButton7Click(QObject *Sender);  // about

    // Editor commands.
    void SpeedButton8Click(QObject *Sender);  // font one point smaller
    void SpeedButton9Click(QObject *Sender);  // font one point larger
    void MenuItem1Click(QObject *Sender);     // cut
    void MenuItem2Click(QObject *Sender);     // copy
    void MenuItem3Click(QObject *Sender);     // paste
    void MenuItem4Click(QObject *Sender);     // select all
    void MenuItem6Click(QObject *Sender);     // undo
    void MenuItem5Click(QObject *Sender);     // redo
    void MenuItem7Click(QObject *Sender);     // keep-open lines
    void SynEdit1Change(QObject *Sender);
    void stop();

    // Controls, named as the designer named them.
    QFrame *Panel2 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *MenuItem14 = nullptr, *MenuItem18 = nullptr, *MenuItem29 = nullptr, *MenuItem22 = nullptr,
          *MenuItem23 = nullptr;
    QAction *Separator1 = nullptr, *MenuItem15 = nullptr, *MenuItem16 = nullptr, *MenuItem17 = nullptr,
            *MenuItem19 = nullptr, *MenuItem20 = nullptr, *MenuItem21 = nullptr, *MenuItem30 = nullptr,
            *MenuItem28 = nullptr, *MenuItem25 = nullptr, *MenuItem26 = nullptr, *MenuItem27 = nullptr,
            *MenuItem24 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *MenuItem3 = nullptr, *MenuItem4 = nullptr, *MenuItem5 = nullptr, *MenuItem6 = nullptr,
            *MenuItem8 = nullptr, *MenuItem1 = nullptr, *MenuItem2 = nullptr, *MenuItem9 = nullptr,
            *MenuItem7 = nullptr, *MenuItem13 = nullptr, *MenuItem10 = nullptr, *MenuItem11 = nullptr,
            *MenuItem12 = nullptr;
    PictureList *ImageList1 = nullptr;
    PictureList *ImageList2 = nullptr;
    TSynEdit *SynEdit1 = nullptr;
    TSynCompletion *SynCompletion1 = nullptr;
    TFileDialog *OpenDialog1 = nullptr;
    TFileDialog *SaveDialog1 = nullptr;
    ProcessUTF8 *ProcessUTF8_1 = nullptr;
    ProcessUTF8 *ProcessUTF8_2 = nullptr;
    ProcessUTF8 *ProcessUTF8_3 = nullptr;

protected:
    bool event(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void createControls();
    void createToolbar();
    void placeRestoredWindow();
    void createMenus();
    void bindCommands();
    void dispatch(const CommandBinding &binding, QObject *sender);
    void placeVersionLabel();

    bool m_activated = false;
};
