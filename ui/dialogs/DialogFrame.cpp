#include "ui/dialogs/DialogFrame.h"

#include <QPushButton>

#include "app/Dpi.h"

#include <QKeyEvent>
#include <QShowEvent>

DialogFrame::DialogFrame(QWidget *parent, const char *name, const QString &caption, int width, int height)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setFixedSize(Dpi::px(width), Dpi::px(height));
}

void DialogFrame::place(QWidget *control, int left, int top, int width, int height)
{
    control->setGeometry(Dpi::px(left), Dpi::px(top), Dpi::px(width), Dpi::px(height));
}

QPushButton *DialogFrame::button(QWidget *parent, const char *name, const QString &caption, int left, int top,
                                 int width, int height)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    place(b, left, top, width, height);
    return b;
}

void DialogFrame::showEvent(QShowEvent *e)
{
    // The toolkit's own centring guesses the frame sizes and lands a little
    // off, differently at the first and later showings; centring the client
    // areas is exact every time.
    if (m_centred && !e->spontaneous() && parentWidget()) {
        QRect r(QPoint(), size());
        r.moveCenter(parentWidget()->window()->geometry().center());
        setGeometry(r);
    }
    // Not QDialog's: it would place a dialog that names no place of its own
    // by that same guess, where the window manager is to place it.
    QWidget::showEvent(e);
    // A spontaneous show comes from the window system (say, after the
    // desktop was switched back) and is no new showing of the dialog.
    if (!e->spontaneous())
        QMetaObject::invokeMethod(this, [this] { shown(); }, Qt::QueuedConnection);
}

void DialogFrame::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Cancel)) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
