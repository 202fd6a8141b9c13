#pragma once
#include <QDialog>

class QPushButton;

// What the four dialogs share: a fixed-size frame whose title bar has only
// the close box, controls placed at 96-dpi coordinates, and an activation
// handler that runs once each time the dialog is shown.
class DialogFrame : public QDialog {
    Q_OBJECT
public:
    DialogFrame(QWidget *parent, const char *name, const QString &caption, int width, int height);

    // Shown centred over the main window each time. A dialog that is not
    // centred and not moved to a place of its own is placed by the window
    // manager.
    void setCentredOverParent(bool centred) { m_centred = centred; }

    // Puts a control at a 96-dpi position and size, scaled to the screen.
    static void place(QWidget *control, int left, int top, int width, int height);

    // A push button placed so; Enter presses none, as no button is the
    // window's default.
    static QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top,
                               int width, int height);

protected:
    // Runs once per showing, after the dialog has been shown, so an error box
    // raised there stands over the dialog instead of before it.
    virtual void shown() {}

    void showEvent(QShowEvent *e) override;
    // Escape is no shortcut for closing: no button is the cancel button, and
    // in the keyword list it would throw away unsaved edits.
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_centred = false;
};
