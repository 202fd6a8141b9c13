#include "launch/ProcessRunner.h"

#include "app/ByteText.h"
#include "app/Errors.h"
#include "app/PathRules.h"
#include "launch/ChildReaper.h"
#include "launch/CommandLine.h"
#include "launch/ProgramLookup.h"
#include "launch/TerminalChoice.h"
#include "launch/TerminalConventions.h"

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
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

QStringList ProcessUTF8::arguments(QString *startDirectory) const
{
    const QStringList words = CommandLine::split(m_commandLine);
    if (!m_newTerminal)
        return words;
    // The terminal keeps the name it was chosen by; how the words follow it
    // depends on the program that name really starts.
    const QString terminal = TerminalChoice::chosen();
    return QStringList{terminal} +
           TerminalConventions::commandArguments(terminal, words, ProgramLookup::environmentPath(), startDirectory);
}

void ProcessUTF8::Execute()
{
    ChildReaper *reaper = ChildReaper::instance();
    reaper->reap();

    QString startDirectory;
    const QStringList args = arguments(&startDirectory);
    if (args.isEmpty())
        raiseNotFound(QString());
    const QString program = ProgramLookup::find(args.front(), ProgramLookup::environmentPath());
    if (program.isEmpty())
        raiseNotFound(args.front());

    // Everything the child needs is prepared here: between fork and exec
    // only async-signal-safe calls are allowed.
    const QByteArray childDirectory = ByteText::toBytes(startDirectory);
    // A program found from the working directory is named from there before
    // the child leaves it.
    const QByteArray programPath =
        ByteText::toBytes(childDirectory.isEmpty() ? program : PathRules::absoluteFromWorkingDirectory(program));
    std::vector<QByteArray> encoded;
    encoded.reserve(size_t(args.size()));
    for (const QString &a : args)
        encoded.push_back(ByteText::toBytes(a));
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
        if (!childDirectory.isEmpty() && ::chdir(childDirectory.constData()) != 0)
            ::_exit(127);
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
