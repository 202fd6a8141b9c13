#include "app/Errors.h"

#include "app/ByteText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {
QString systemReason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

ErrorDisplay::Answer defaultPresenter(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text);
    // A path holding "<b>" or "&lt;" is shown as it is, and the blank lines
    // between the paragraphs stay.
    box.setTextFormat(Qt::PlainText);
    // Buttons of our own: the text names them "OK" and "Abort", so a
    // translation of the toolkit's standard buttons must not rename them.
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *abort = box.addButton(QStringLiteral("Abort"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    // The box appears when the user's text is not on disk; Escape, the
    // window manager's close and anything else but Abort itself must not
    // end the program.
    box.setEscapeButton(ok);
    box.exec();
    return box.clickedButton() == abort ? ErrorDisplay::Answer::Abort : ErrorDisplay::Answer::Ok;
}

ErrorDisplay::Presenter &presenter()
{
    static ErrorDisplay::Presenter p = defaultPresenter;
    return p;
}

ErrorDisplay::Terminator &terminator()
{
    static ErrorDisplay::Terminator t = [] { _exit(0); };
    return t;
}
}  // namespace

void raiseOpenError(const QString &path, int err)
{
    throw KorvelError(QStringLiteral("Unable to open file \"%1\": %2").arg(path, systemReason(err)));
}

void raiseCreateError(const QString &path, int err)
{
    throw KorvelError(QStringLiteral("Unable to create file \"%1\": %2").arg(path, systemReason(err)));
}

void raiseStreamWriteError() { throw KorvelError(QStringLiteral("Stream write error")); }

void raiseSystemError(int err) { throw KorvelError(systemReason(err)); }

void changeWorkingDirectory(const QString &dir)
{
    if (::chdir(ByteText::toBytes(dir).constData()) != 0)
        raiseSystemError(errno);
}

namespace ErrorDisplay {
QString boxText(const QString &message)
{
    QString m = message;
    if (!m.endsWith(QLatin1Char('.')))
        m += QLatin1Char('.');
    return QStringLiteral("%1%2Press OK to ignore and risk data corruption.%3Press Abort to kill the program.")
        .arg(m, QStringLiteral("\n\n"), QStringLiteral("\n"));
}

void setPresenter(Presenter p) { presenter() = std::move(p); }
void resetPresenter() { presenter() = defaultPresenter; }
void setTerminator(Terminator t) { terminator() = std::move(t); }

void show(const QString &message)
{
    if (presenter()(boxText(message)) == Answer::Abort)
        terminator()();
}
}  // namespace ErrorDisplay

void guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const KorvelError &e) {
        ErrorDisplay::show(e.message());
    } catch (const std::exception &e) {
        ErrorDisplay::show(QString::fromLocal8Bit(e.what()));
    }
}
