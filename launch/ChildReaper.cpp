/*
 * Collects the runners' ended children without ever calling waitpid(-1). The SIGCHLD handler only
 * writes a byte to a non-blocking pipe and then calls whatever handler was installed before. A
 * socket notifier on the pipe's read end wakes the event loop, which drains the pipe and calls
 * reap(). reap() asks each pending pid with WNOHANG and keeps the status only for pids still
 * watched. A runner calls track() right after starting a child, reads the exit code with
 * takeStatus(), and ends with release().
 */
#include "launch/ChildReaper.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// The write end is used by the signal handler and the read end by the notifier; -1 means not open,
// and the handler checks this before it writes.
int g_wakePipe[2] = {-1, -1};
// Filled in by listen() before our handler is installed, so the handler never calls an unset
// action.
struct sigaction g_previousChildAction;

// Runs as a signal handler, so it only writes to the pipe and restores errno, which write() may
// change.
void onChildSignal(int sig, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    if (g_wakePipe[1] >= 0) {
        // The byte's value does not matter. If the pipe is full, the non-blocking write fails, but
        // the bytes already waiting will still wake the loop.
        const char c = 0;
        [[maybe_unused]] ssize_t n = ::write(g_wakePipe[1], &c, 1);
    }
    errno = savedErrno;
    // Whoever handled SIGCHLD before us keeps being told.
    if (g_previousChildAction.sa_flags & SA_SIGINFO) {
        if (g_previousChildAction.sa_sigaction)
            g_previousChildAction.sa_sigaction(sig, info, context);
    } else if (g_previousChildAction.sa_handler != SIG_DFL && g_previousChildAction.sa_handler != SIG_IGN) {
        g_previousChildAction.sa_handler(sig);
    }
}
}  // namespace

ChildReaper *ChildReaper::instance()
{
    // QPointer becomes null once the application, as parent, deletes the reaper, and a fresh one
    // is then made.
    static QPointer<ChildReaper> reaper;
    if (!reaper)
        reaper = new ChildReaper;
    // Without an event loop there is nothing to wake; each start then
    // collects the children that ended before it.
    if (!reaper->m_installed && QCoreApplication::instance())
        reaper->listen();
    return reaper;
}

void ChildReaper::track(pid_t pid)
{
    // Pending means not yet collected; watched means its status is wanted. release() drops only
    // the second, so the child is still collected.
    m_pending.insert(pid);
    m_watched.insert(pid);
}

void ChildReaper::release(pid_t pid)
{
    m_watched.remove(pid);
    m_statuses.remove(pid);
}

bool ChildReaper::takeStatus(pid_t pid, int *status) const
{
    const auto it = m_statuses.constFind(pid);
    if (it == m_statuses.constEnd())
        return false;
    *status = it.value();
    return true;
}

void ChildReaper::reap()
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        int status = 0;
        const pid_t r = ::waitpid(*it, &status, WNOHANG);
        // ECHILD means the pid is no longer our child to wait for, so it is dropped without a
        // status; a status is stored only for a pid that was actually collected.
        if (r == *it || (r < 0 && errno == ECHILD)) {
            if (r == *it && m_watched.contains(*it))
                m_statuses.insert(*it, status);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
}

ChildReaper::~ChildReaper()
{
    if (m_installed)
        ::sigaction(SIGCHLD, &g_previousChildAction, nullptr);
    for (int &fd : g_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void ChildReaper::listen()
{
    // Goes with the application, which also takes the event loop along.
    setParent(QCoreApplication::instance());
    // Non-blocking, so the drain loop below ends on an empty pipe and the handler never blocks.
    if (::pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_wakePipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char buf[64];
        // Reads every waiting byte, so one reap() answers several signals.
        while (::read(g_wakePipe[0], buf, sizeof buf) > 0) {
        }
        reap();
    });
    struct sigaction action = {};
    action.sa_sigaction = onChildSignal;
    // SA_NOCLDSTOP: children that stop or continue do not wake the loop; only ended ones do.
    action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
    sigemptyset(&action.sa_mask);
    // The previous handler is known before ours can run and call it.
    ::sigaction(SIGCHLD, nullptr, &g_previousChildAction);
    m_installed = ::sigaction(SIGCHLD, &action, nullptr) == 0;
}
