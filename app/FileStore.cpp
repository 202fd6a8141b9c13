#include "app/FileStore.h"

#include "app/ByteText.h"
#include "app/Errors.h"
#include "app/PathRules.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileStore {
namespace {
class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The file a save really replaces: the end of a chain of symbolic links.
QByteArray followLinks(const QByteArray &path)
{
    QByteArray current = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QByteArray target = PathRules::linkTarget(current);
        if (target.isEmpty())
            return current;
        current = target;
    }
    return current;
}

// Rewrites the open, locked file where it lies.
void writeInPlace(const QString &path, int fd, const QByteArray &bytes)
{
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Without a temporary file the old content is overwritten where it
        // lies, so the room for the new content is claimed first: a full
        // disk, a quota or a file-size limit then stops the save while the
        // old content is still whole. The file is cut to size only once the
        // new content is all there.
        if (!bytes.isEmpty()) {
            int err;
            do
                err = ::posix_fallocate(fd, 0, off_t(bytes.size()));
            while (err == EINTR);
            if (err == EFBIG || err == ENOSPC || err == EDQUOT)
                raiseStreamWriteError();
        }
        if (!writeAll(fd, bytes))
            raiseStreamWriteError();
        if (::ftruncate(fd, off_t(bytes.size())) != 0)
            raiseCreateError(path, errno);
    } else {
        if (::ftruncate(fd, 0) != 0)
            raiseCreateError(path, errno);
        if (!writeAll(fd, bytes))
            raiseStreamWriteError();
    }
    ::fsync(fd);
}

void saveInPlace(const QString &path, const QByteArray &target, const QByteArray &bytes)
{
    // Not waiting for a reader: a named pipe nobody reads would otherwise
    // hold the save (and the window) forever.
    Fd fd(::open(target.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666));
    if (fd.get() < 0)
        raiseCreateError(path, errno);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        raiseCreateError(path, errno);
    writeInPlace(path, fd.get(), bytes);
}

// Gives the new file the old one's owner and group. Only root may give a
// file away, and only a member may give it a group: where that is refused
// the new file would change more than the content.
bool takeOwner(int fd, uid_t owner, gid_t group)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    if (st.st_uid == owner && st.st_gid == group)
        return true;
    return ::fchown(fd, owner, group) == 0;
}
}  // namespace

QByteArray load(const QString &path)
{
    const QByteArray native = ByteText::toBytes(path);
    // O_NONBLOCK keeps a named pipe without a writer from holding the open
    // forever; only regular files are read at all, since a pipe or a device
    // such as /dev/zero may never end.
    Fd fd(path.isEmpty() ? (errno = ENOENT, -1) : ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0)
        raiseOpenError(path, errno);
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        raiseOpenError(path, errno);
    if (S_ISDIR(st.st_mode))
        raiseOpenError(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        raiseOpenError(path, EINVAL);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0)
        raiseOpenError(path, errno);
    QByteArray content;
    if (st.st_size > 0)
        content.reserve(qsizetype(st.st_size));
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            raiseOpenError(path, errno);
        if (n == 0)
            break;
        content.append(chunk, qsizetype(n));
    }
    return content;
}

void save(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        raiseCreateError(path, ENOENT);
    const QByteArray target = followLinks(ByteText::toBytes(path));

    mode_t mode = newFileMode();
    uid_t owner = 0;
    gid_t group = 0;
    Fd existing;
    struct stat st;
    if (::stat(target.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            raiseCreateError(path, EISDIR);
        if (!S_ISREG(st.st_mode)) {  // a fifo or device cannot be replaced by rename
            saveInPlace(path, target, bytes);
            return;
        }
        // Opening for writing both proves we may change the file and lets us
        // hold its lock while the new content takes its place.
        existing.reset(::open(target.constData(), O_WRONLY | O_CLOEXEC));
        if (existing.get() < 0)
            raiseCreateError(path, errno);
        if (::flock(existing.get(), LOCK_EX | LOCK_NB) != 0)
            raiseCreateError(path, errno);
        mode = st.st_mode & 07777;
        owner = st.st_uid;
        group = st.st_gid;
    }

    const int slash = target.lastIndexOf('/');
    const QByteArray dir = slash >= 0 ? target.left(slash + 1) : QByteArray();
    QByteArray tmpName = dir + '.' + target.mid(slash + 1) + ".korvel-XXXXXX";
    Fd tmp(::mkostemp(tmpName.data(), O_CLOEXEC));
    if (tmp.get() < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR)
            raiseCreateError(path, err);
        if (existing.get() >= 0)
            writeInPlace(path, existing.get(), bytes);
        else
            saveInPlace(path, target, bytes);
        return;
    }
    auto discard = [&] {
        tmp.reset();
        ::unlink(tmpName.constData());
    };
    // Another user's file, or one whose group we are not in, keeps its
    // owner only by being rewritten where it lies; so does a file that the
    // folder does not let us replace (a sticky folder such as /tmp).
    if (existing.get() >= 0 && !takeOwner(tmp.get(), owner, group)) {
        discard();
        writeInPlace(path, existing.get(), bytes);
        return;
    }
    // After the change of owner, which clears the set-id bits.
    ::fchmod(tmp.get(), mode);
    if (!writeAll(tmp.get(), bytes) || ::fsync(tmp.get()) != 0) {
        discard();
        raiseStreamWriteError();
    }
    if (::rename(tmpName.constData(), target.constData()) != 0) {
        const int err = errno;
        discard();
        if (existing.get() >= 0 && (err == EPERM || err == EACCES)) {
            writeInPlace(path, existing.get(), bytes);
            return;
        }
        raiseCreateError(path, err);
    }
    tmp.reset();
    Fd dirFd(::open(dir.isEmpty() ? "." : dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.get() >= 0)
        ::fsync(dirFd.get());
}
}  // namespace FileStore
