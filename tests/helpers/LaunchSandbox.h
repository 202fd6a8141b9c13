#pragma once
// The ground every launch test stands on: a main window for the whole test
// program, and per test case a PATH that holds only fake programs (plus the
// real chmod), no desktop session, fresh program and document folders, and a
// working directory that is neither of them. Each test adds the fakes it
// needs; everything is put back when the sandbox goes.
#include "app/AppState.h"
#include "helpers/FakePrograms.h"
#include "launch/ProcessRunner.h"
#include "launch/TerminalChoice.h"
#include "ui/main/TForm1.h"

#include <QDir>
#include <QTemporaryDir>

// For initTestCase()/cleanupTestCase().
inline void createLaunchMainWindow()
{
    Form1 = new TForm1;
    ScriptName = QStringLiteral("run.sh");
    OsName = QStringLiteral("linux");
    PathSep = QStringLiteral("/");
}

inline void destroyLaunchMainWindow()
{
    delete Form1;
    Form1 = nullptr;
}

// Made in init(), destroyed in cleanup().
class LaunchSandbox {
public:
    LaunchSandbox() : m_startDir(QDir::currentPath()), m_path("PATH"), m_session("DESKTOP_SESSION")
    {
        TerminalChoice::forget();  // the terminal found by the last test may be gone
        m_session.unset();
        QFile::link(QStringLiteral("/bin/chmod"), fakes.bin() + QStringLiteral("/chmod"));
        m_path.set(fakes.bin());
        ProgramDir = m_program.path() + QLatin1Char('/');
        Interpreter = QStringLiteral("python3");
        Form1->setWindowTitle(QStringLiteral("Korvel"));
        QDir::setCurrent(m_elsewhere.path());
    }
    ~LaunchSandbox() { QDir::setCurrent(m_startDir); }
    LaunchSandbox(const LaunchSandbox &) = delete;
    LaunchSandbox &operator=(const LaunchSandbox &) = delete;

    QString docs() const { return m_docs.path(); }            // where the test puts its documents
    QString elsewhere() const { return m_elsewhere.path(); }  // the working directory at the start

    FakePrograms fakes;

private:
    QString m_startDir;
    EnvGuard m_path, m_session;
    QTemporaryDir m_program, m_docs, m_elsewhere;
};
