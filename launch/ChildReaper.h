#pragma once
#include <QHash>
#include <QObject>
#include <QSet>
#include <sys/types.h>

// Children outlive their command and nobody waits for them, so each one a
// runner started is collected here as soon as it ends. A SIGCHLD handler
// only pokes a pipe; the event loop then asks each of our own pids with
// WNOHANG. waitpid(-1) is never used: QProcess and other code in the
// program wait for their own children and must still find them.
class ChildReaper : public QObject {
public:
    static ChildReaper *instance();

    // A new child: collect it when it ends, and keep its status for the
    // runner that started it until that runner lets go of it.
    void track(pid_t pid);
    void release(pid_t pid);
    // The runner's own wait collected it.
    void collected(pid_t pid) { m_pending.remove(pid); }
    bool takeStatus(pid_t pid, int *status) const;
    // Collects every tracked child that has ended.
    void reap();

    ~ChildReaper() override;

private:
    ChildReaper() = default;
    void listen();

    bool m_installed = false;
    QSet<pid_t> m_pending;
    QSet<pid_t> m_watched;
    QHash<pid_t, int> m_statuses;
};
