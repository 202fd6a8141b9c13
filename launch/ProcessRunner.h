#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// Starts a command line as a child process, optionally inside a new
// terminal emulator window, optionally waiting for it.
//
// Started children are never waited for unless WaitOnExit is called, yet
// they do not linger as zombies: a process-wide reaper collects every child
// a runner started as soon as it ends, and only those (other children of
// the program, such as QProcess's, are left to their owners).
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

    // The argument list Execute would start, terminal included.
    QStringList arguments() const;

    // The words of a command line: blanks, tabs and line ends separate,
    // quoted stretches keep them, enclosing quotes are dropped.
    static QStringList splitCommandLine(const QString &commandLine);

    // The text that the splitting turns back into exactly this one word:
    // in double quotes, or in single quotes when that is what keeps it
    // whole. Raises an error when no quoting can.
    static QString quoteWord(const QString &word);

    // The terminal emulator for a desktop session name and a PATH value,
    // or an empty text when none of the candidates is installed.
    static QString findTerminal(const QString &desktopSession, const QString &path);
    // The terminal every new-terminal runner uses, found once and then kept.
    static QString chosenTerminal();
    static void forgetTerminal();  // the next start searches again
    // What goes between the terminal and the command's words.
    static QString terminalCommandOption(const QString &terminal);

    // Where the program named by the first word would be executed from, or
    // an empty text. A name with a "/" is a path (relative to the working
    // directory); a bare name is looked for in PATH only.
    static QString findExecutable(const QString &name, const QString &path);

private:
    bool m_newTerminal;
    QString m_commandLine;
    pid_t m_pid = 0;
    int m_exitStatus = 0;
};
