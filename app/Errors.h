#pragma once
#include <QString>
#include <exception>
#include <functional>

// Every failure of a command is one of these; the guard around each handler
// turns it into the error box.
class KorvelError : public std::exception {
public:
    explicit KorvelError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

[[noreturn]] void raiseOpenError(const QString &path, int err);
[[noreturn]] void raiseCreateError(const QString &path, int err);
[[noreturn]] void raiseStreamWriteError();
[[noreturn]] void raiseSystemError(int err);  // the platform's own text, e.g. a failed chdir

// Changes the process's working directory or raises the platform's error.
void changeWorkingDirectory(const QString &dir);

namespace ErrorDisplay {
enum class Answer { Ok, Abort };

// The text shown in the box for an error message.
QString boxText(const QString &message);

// Shows the box and returns the user's answer. Tests replace it.
using Presenter = std::function<Answer(const QString &text)>;
void setPresenter(Presenter presenter);
void resetPresenter();

// What Abort does: the program ends at once with status 0. Tests replace it.
using Terminator = std::function<void()>;
void setTerminator(Terminator terminator);

void show(const QString &message);
}  // namespace ErrorDisplay

// Runs one user action; a failure ends it and goes to the error display.
void guarded(const std::function<void()> &action);
