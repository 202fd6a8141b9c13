/*
 * Helpers shared by the tests. They find the build and source folders from environment variables
 * and read, write and list files through ByteText, so names that are not UTF-8 stay byte for byte.
 * ScratchDir owns a temporary folder and deletes it with everything inside. runRaw starts a
 * program with fork and execve and collects its output and exit status. parseProbe turns the
 * "NAME=[value]" lines that the probe helpers print into errors and state. ErrorCapture records
 * error boxes while it lives.
 */
#include "testsupport/TestSupport.h"

#include "app/ByteText.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <poll.h>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace TestSupport {
QString buildDir() { return qEnvironmentVariable("KORVEL_BUILD_DIR"); }
QString sourceDir() { return qEnvironmentVariable("KORVEL_SOURCE_DIR"); }
QString helperPath(const QString &name) { return buildDir() + QStringLiteral("/tests/helpers/") + name; }

QByteArray readFile(const QString &path)
{
    // O_CLOEXEC keeps this descriptor out of any child that runRaw starts.
    const int fd = ::open(ByteText::toBytes(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot read " + path.toStdString());
    QByteArray bytes;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, n);
    ::close(fd);
    // If read fails partway, the function throws instead of returning the bytes it got so far. The
    // descriptor is already closed at that point.
    if (n < 0)
        throw std::runtime_error("cannot read " + path.toStdString());
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(ByteText::toBytes(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // A single write that writes fewer bytes than requested counts as a failure. The 0666 mode is
    // still reduced by the umask.
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    if (fd >= 0)
        ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A folder that is missing or cannot be opened gives an empty list, not an error. Sorting makes
// the order independent of readdir.
QStringList entriesOf(const QString &dir)
{
    QStringList names;
    DIR *d = ::opendir(ByteText::toBytes(dir).constData());
    if (!d)
        return names;
    while (const dirent *e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << ByteText::toText(name);
    }
    ::closedir(d);
    names.sort();
    return names;
}

namespace {
// A folder a test made read-only can still be emptied.
int openFolder(const char *path, const struct stat *, int type, FTW *)
{
    // Without FTW_DEPTH, nftw visits a folder before its entries, so each folder is made readable
    // and writable before its contents are walked.
    if (type == FTW_D)
        ::chmod(path, 0700);
    return 0;
}

// The second walk uses FTW_DEPTH, so entries are removed before their folder. Failures are
// ignored.
int removeEntry(const char *path, const struct stat *, int, FTW *)
{
    ::remove(path);
    return 0;
}
}  // namespace

ScratchDir::ScratchDir()
{
    // mkdtemp replaces the XXXXXX in place. If it fails, m_path stays empty and the destructor
    // does nothing.
    QByteArray name = qgetenv("TMPDIR");
    if (name.isEmpty())
        name = "/tmp";
    name += "/korvel-test-XXXXXX";
    if (::mkdtemp(name.data()))
        m_path = ByteText::toText(name);
}

ScratchDir::~ScratchDir()
{
    if (m_path.isEmpty())
        return;
    // FTW_PHYS does not follow symbolic links, so the links themselves are removed and their
    // targets are left alone.
    const QByteArray path = ByteText::toBytes(m_path);
    ::nftw(path.constData(), openFolder, 16, FTW_PHYS);
    ::nftw(path.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

RawRun runRaw(const QList<QByteArray> &argv, const QByteArray &cwd, const QList<QByteArray> &env)
{
    RawRun result;
    if (argv.isEmpty())
        return result;
    // Everything the child needs is made before the fork.
    QList<QByteArray> environment = env;
    // Variables in env win: an inherited entry is dropped when an entry of env starts with the
    // same "NAME=". For example, env {"LANG=C"} drops the inherited LANG entry.
    for (char **e = environ; *e; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('=') + 1);
        bool replaced = false;
        for (const QByteArray &mine : env)
            replaced = replaced || mine.startsWith(name);
        if (!replaced)
            environment << entry;
    }
    std::vector<char *> args, envp;
    // The copy keeps the argument bytes alive and writable while args points into them up to
    // execve.
    QList<QByteArray> argStore = argv;
    for (QByteArray &a : argStore)
        args.push_back(a.data());
    args.push_back(nullptr);
    for (QByteArray &e : environment)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int out[2], err[2];
    // Both pipes are close-on-exec. The dup2 copies onto 1 and 2 lack that flag, so only those two
    // survive exec.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return result;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        return result;
    }
    const pid_t pid = ::fork();
    // In the child, a failed chdir exits with 126 and a failed execve with 127. execve takes
    // args[0] as a path and does not search PATH.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (!cwd.isEmpty() && ::chdir(cwd.constData()) != 0)
            ::_exit(126);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    QByteArray *sinks[2] = {&result.out, &result.err};
    QDeadlineTimer deadline(60000);
    // If fork failed, the reading loop is skipped and status keeps its default.
    int open = pid > 0 ? 2 : 0;
    // A 100 ms poll timeout makes the loop check the 60-second deadline regularly, even when the
    // child is silent.
    while (open > 0 && !deadline.hasExpired()) {
        if (::poll(fds, 2, 100) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char chunk[65536];
            const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
            if (n > 0) {
                sinks[i]->append(chunk, n);
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd &f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    if (pid <= 0)
        return result;
    // Killing a child whose pipes are still open after the deadline keeps waitpid from blocking.
    if (open > 0)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child ended by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Reads lines of the form NAME=[value]. For "Caption=[Korvel]\n", eq = 7 and close = 15, so the
// value is mid(9, 6) = "Korvel". ERROR values are collected in order, and a later line with the
// same name overwrites an earlier one. Parsing stops at the first line without "=" or "]\n".
ProbeOutput parseProbe(const QByteArray &bytes)
{
    ProbeOutput result;
    const QString out = ByteText::toText(bytes);
    qsizetype pos = 0;
    while (pos < out.size()) {
        const qsizetype eq = out.indexOf(QLatin1Char('='), pos);
        const qsizetype close = out.indexOf(QStringLiteral("]\n"), eq);
        if (eq < 0 || close < 0)
            break;
        const QString name = out.mid(pos, eq - pos);
        const QString value = out.mid(eq + 2, close - eq - 2);
        if (name == QLatin1String("ERROR"))
            result.errors << value;
        else
            result.state[name] = value;
        pos = close + 2;
    }
    return result;
}

// Returns an empty string when no KorvelError is thrown. Other exceptions pass through.
QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const KorvelError &e) {
        return e.message();
    }
    return QString();
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    // Keeps the permission bits plus the setuid, setgid and sticky bits. A failed stat gives 0,
    // the same as a real mode of 0.
    return ::stat(ByteText::toBytes(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

ErrorCapture::ErrorCapture()
{
    // Records every error text and answers OK, so no box waits for a user.
    ErrorDisplay::setPresenter([this](const QString &text) {
        messages.append(text);
        return ErrorDisplay::Answer::Ok;
    });
}

// Restores the presenter so later code does not call into a destroyed capture.
ErrorCapture::~ErrorCapture() { ErrorDisplay::resetPresenter(); }
}  // namespace TestSupport
