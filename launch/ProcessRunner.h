#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// Starts a command line as a child process, optionally inside a new
// terminal emulator window, optionally waiting for it. Started children
// that nobody waits for are collected by the ChildReaper.
class ProcessUTF8 : public QObject {
    Q_OBJECT
public:
    ProcessUTF8(bool newTerminal, QObject *parent);
    ~ProcessUTF8() override;

    void setCommandLine(const QString &commandLine) { m_commandLine = commandLine; }
    const QString &commandLine() const { return m_commandLine; }
    bool newTerminal() const { return m_newTerminal; }

    // Starts the child and returns as soon as it exists. Raises
    // "Could not detect X-Terminal program", `Executable not found: "%s"` or
    // "Failed to Fork process".
    void Execute();
    // Blocks until the child most recently started has ended; returns at
    // once when the runner is idle.
    void WaitOnExit();

    bool running() const { return m_pid > 0; }
    pid_t processId() const { return m_pid; }
    // The wait status of the last child waited for (as waitpid gives it).
    int exitStatus() const { return m_exitStatus; }

    // The argument list Execute would start, terminal included, and the
    // folder the child must start in when it is not the working directory.
    QStringList arguments(QString *startDirectory = nullptr) const;

private:
    bool m_newTerminal;
    QString m_commandLine;
    pid_t m_pid = 0;
    int m_exitStatus = 0;
};
