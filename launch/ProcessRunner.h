#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

// Starts a command line as a child process, optionally inside a new
// terminal emulator window, optionally waiting for it.
class ProcessUTF8 : public QObject {
    Q_OBJECT
public:
    ProcessUTF8(bool newTerminal, QObject *parent);

    void setCommandLine(const QString &commandLine) { m_commandLine = commandLine; }
    const QString &commandLine() const { return m_commandLine; }
    bool newTerminal() const { return m_newTerminal; }

    // Starts the child and returns as soon as it exists.
    void Execute();
    // Blocks until the child most recently started has ended.
    void WaitOnExit();

private:
    bool m_newTerminal;
    QString m_commandLine;
};
