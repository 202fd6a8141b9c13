#include "launch/ProcessRunner.h"

#include "app/Errors.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// ---------------------------------------------------------------------------
// Reaping. Children outlive their command and nobody waits for them, so
// each one a runner started is collected here as soon as it ends. A SIGCHLD
// handler only pokes a pipe; the event loop then asks each of our own pids
// with WNOHANG. waitpid(-1) is never used: QProcess and other code in the
// program wait for their own children and must still find them.

int g_wakePipe[2] = {-1, -1};
struct sigaction g_previousChildAction;

void onChildSignal(int sig, siginfo_t *info, void *context)
{
    const int savedErrno = errno;
    if (g_wakePipe[1] >= 0) {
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

class ChildReaper : public QObject {
public:
    static ChildReaper *instance()
    {
        static QPointer<ChildReaper> reaper;
        if (!reaper)
            reaper = new ChildReaper;
        // Without an event loop there is nothing to wake; each start then
        // collects the children that ended before it.
        if (!reaper->m_installed && QCoreApplication::instance())
            reaper->listen();
        return reaper;
    }

    // A new child: collect it when it ends, and keep its status for the
    // runner that started it until that runner lets go of it.
    void track(pid_t pid)
    {
        m_pending.insert(pid);
        m_watched.insert(pid);
    }
    void release(pid_t pid)
    {
        m_watched.remove(pid);
        m_statuses.remove(pid);
    }
    // The runner's own wait collected it.
    void collected(pid_t pid) { m_pending.remove(pid); }
    bool takeStatus(pid_t pid, int *status)
    {
        const auto it = m_statuses.constFind(pid);
        if (it == m_statuses.constEnd())
            return false;
        *status = it.value();
        return true;
    }

    void reap()
    {
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            int status = 0;
            const pid_t r = ::waitpid(*it, &status, WNOHANG);
            if (r == *it || (r < 0 && errno == ECHILD)) {
                if (r == *it && m_watched.contains(*it))
                    m_statuses.insert(*it, status);
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
    }

    ~ChildReaper() override
    {
        if (m_installed)
            ::sigaction(SIGCHLD, &g_previousChildAction, nullptr);
        for (int &fd : g_wakePipe) {
            if (fd >= 0)
                ::close(fd);
            fd = -1;
        }
    }

private:
    ChildReaper() = default;

    void listen()
    {
        // Goes with the application, which also takes the event loop along.
        setParent(QCoreApplication::instance());
        if (::pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto *notifier = new QSocketNotifier(g_wakePipe[0], QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this] {
            char buf[64];
            while (::read(g_wakePipe[0], buf, sizeof buf) > 0) {
            }
            reap();
        });
        struct sigaction action = {};
        action.sa_sigaction = onChildSignal;
        action.sa_flags = SA_SIGINFO | SA_RESTART | SA_NOCLDSTOP;
        sigemptyset(&action.sa_mask);
        // The previous handler is known before ours can run and call it.
        ::sigaction(SIGCHLD, nullptr, &g_previousChildAction);
        m_installed = ::sigaction(SIGCHLD, &action, nullptr) == 0;
    }

    bool m_installed = false;
    QSet<pid_t> m_pending;
    QSet<pid_t> m_watched;
    QHash<pid_t, int> m_statuses;
};

// ---------------------------------------------------------------------------

bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Something that exec can start: not a directory, and executable by us.
bool isExecutableFile(const QString &path)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    return !p.isEmpty() && ::stat(p.constData(), &st) == 0 && !S_ISDIR(st.st_mode) && ::access(p.constData(), X_OK) == 0;
}

QString &rememberedTerminal()
{
    static QString terminal;
    return terminal;
}

[[noreturn]] void raiseNotFound(const QString &name)
{
    throw KorvelError(QStringLiteral("Executable not found: \"%1\"").arg(name));
}
}  // namespace

ProcessUTF8::ProcessUTF8(bool newTerminal, QObject *parent) : QObject(parent), m_newTerminal(newTerminal) {}

ProcessUTF8::~ProcessUTF8()
{
    if (m_pid > 0)
        ChildReaper::instance()->release(m_pid);
}

QStringList ProcessUTF8::splitCommandLine(const QString &commandLine)
{
    QStringList words;
    const qsizetype n = commandLine.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isSeparator(commandLine[i]))
            ++i;
        if (i >= n)
            break;
        const qsizetype start = i;
        QChar open;
        for (; i < n; ++i) {
            const QChar c = commandLine[i];
            if (open.isNull()) {
                if (isSeparator(c))
                    break;
                if (isQuote(c))
                    open = c;
            } else if (c == open) {
                open = QChar();
            }
        }
        QString word = commandLine.mid(start, i - start);
        if (word.size() >= 2 && isQuote(word.front()) && word.back() == word.front())
            word = word.mid(1, word.size() - 2);
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

QString ProcessUTF8::quoteWord(const QString &word)
{
    for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
        const QString quoted = quote + word + quote;
        if (splitCommandLine(quoted) == QStringList{word})
            return quoted;
    }
    throw KorvelError(
        QStringLiteral("The path \"%1\" cannot be passed on as one argument: it holds both quote characters")
            .arg(word));
}

QString ProcessUTF8::findExecutable(const QString &name, const QString &path)
{
    if (name.isEmpty())
        return QString();
    // A bare name never means a file in the working directory, which is
    // the document's folder after a run: a stray "python3" or "xterm" there
    // must not be started in place of the real one.
    if (name.contains(QLatin1Char('/')))
        return isExecutableFile(name) ? name : QString();
    for (const QString &dir : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString candidate = dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return QString();
}

QString ProcessUTF8::findTerminal(const QString &desktopSession, const QString &path)
{
    const QString session = desktopSession.toLower();
    QStringList candidates;
    if (session.contains(QLatin1String("kde")))
        candidates << QStringLiteral("konsole");
    else if (session == QLatin1String("gnome"))
        candidates << QStringLiteral("gnome-terminal");
    else if (session == QLatin1String("windowmaker"))
        candidates << QStringLiteral("aterm") << QStringLiteral("wterm");
    else if (session == QLatin1String("xfce"))
        candidates << QStringLiteral("xfce4-terminal");
    candidates << QStringLiteral("x-terminal-emulator") << QStringLiteral("xterm") << QStringLiteral("aterm")
               << QStringLiteral("wterm") << QStringLiteral("rxvt") << QStringLiteral("xfce4-terminal");
    for (const QString &name : candidates)
        if (!findExecutable(name, path).isEmpty())
            return name;
    return QString();
}

QString ProcessUTF8::chosenTerminal()
{
    QString &terminal = rememberedTerminal();
    if (terminal.isEmpty())
        terminal = findTerminal(qEnvironmentVariable("DESKTOP_SESSION"), qEnvironmentVariable("PATH"));
    if (terminal.isEmpty())
        throw KorvelError(QStringLiteral("Could not detect X-Terminal program"));
    return terminal;
}

void ProcessUTF8::forgetTerminal() { rememberedTerminal().clear(); }

QString ProcessUTF8::terminalCommandOption(const QString &terminal)
{
    // gnome-terminal takes a single command string after -e, and
    // xfce4-terminal parses its -e string itself; both take the command as
    // separate words only in these forms.
    if (terminal == QLatin1String("gnome-terminal"))
        return QStringLiteral("--");
    if (terminal == QLatin1String("xfce4-terminal"))
        return QStringLiteral("-x");
    return QStringLiteral("-e");
}

QStringList ProcessUTF8::arguments() const
{
    QStringList args = splitCommandLine(m_commandLine);
    if (m_newTerminal) {
        const QString terminal = chosenTerminal();
        args.prepend(terminalCommandOption(terminal));
        args.prepend(terminal);
    }
    return args;
}

void ProcessUTF8::Execute()
{
    ChildReaper *reaper = ChildReaper::instance();
    reaper->reap();

    const QStringList args = arguments();
    if (args.isEmpty())
        raiseNotFound(QString());
    const QString program = findExecutable(args.front(), qEnvironmentVariable("PATH"));
    if (program.isEmpty())
        raiseNotFound(args.front());

    // Everything the child needs is prepared here: between fork and exec
    // only async-signal-safe calls are allowed.
    const QByteArray programPath = QFile::encodeName(program);
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(args.size()));
    for (const QString &a : args)
        encoded.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : encoded)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    sigset_t emptyMask;
    sigemptyset(&emptyMask);
    struct rlimit files = {};
    long fdLimit = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY ? long(files.rlim_cur) : 65536;
    if (fdLimit > 65536)
        fdLimit = 65536;

    const pid_t pid = ::fork();
    if (pid < 0)
        throw KorvelError(QStringLiteral("Failed to Fork process"));
    if (pid == 0) {
        // The child starts clean: default signal handling (the program
        // itself ignores SIGXFSZ), nothing blocked, and none of the
        // program's own descriptors beyond the standard three.
        for (int s = 1; s < NSIG; ++s)
            if (s != SIGKILL && s != SIGSTOP)
                ::sigaction(s, &defaultAction, nullptr);
        ::sigprocmask(SIG_SETMASK, &emptyMask, nullptr);
        if (::syscall(SYS_close_range, 3U, ~0U, 0U) != 0)
            for (long fd = 3; fd < fdLimit; ++fd)
                ::close(int(fd));
        ::execv(programPath.constData(), argv.data());
        ::_exit(127);
    }

    // An earlier child of this runner is left to run on its own; the
    // reaper still collects it.
    if (m_pid > 0)
        reaper->release(m_pid);
    reaper->track(pid);
    m_pid = pid;
}

void ProcessUTF8::WaitOnExit()
{
    if (m_pid <= 0)
        return;
    ChildReaper *reaper = ChildReaper::instance();
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(m_pid, &status, 0);
        if (r == m_pid) {
            reaper->collected(m_pid);
            break;
        }
        if (r < 0 && errno == EINTR)
            continue;
        // Already collected by the reaper (or by someone else).
        if (!reaper->takeStatus(m_pid, &status))
            status = 0;
        break;
    }
    m_exitStatus = status;
    reaper->release(m_pid);
    m_pid = 0;
}
