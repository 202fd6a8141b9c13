/*
 * Splits paths on either slash or backslash and reads facts about paths from the system. Names
 * pass between bytes and text through ByteText, so a name that is not UTF-8 survives the trip.
 */
#include "app/PathRules.h"

#include "app/ByteText.h"

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace PathRules {
namespace {
bool isSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

qsizetype lastSeparator(const QString &path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (isSeparator(path[i]))
            return i;
    return -1;
}
}  // namespace

QString directoryPart(const QString &path)
{
    const qsizetype i = lastSeparator(path);
    if (i < 0)
        return QString();
    // For example "/a/b" gives "/a", "/x" gives "/" and "a//b" gives "a//".
    const bool keepSeparator = i == 0 || isSeparator(path[i - 1]);
    return path.left(keepSeparator ? i + 1 : i);
}

QString fileNamePart(const QString &path) { return path.mid(lastSeparator(path) + 1); }

QString executablePath()
{
    char buf[PATH_MAX + 1];
    // readlink writes no terminating zero, so the result is built from the returned length n.
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0 || buf[0] != '/')
        return QString();
    return ByteText::toText(QByteArray(buf, int(n)));
}

QString workingDirectory()
{
    char buf[PATH_MAX + 1];
    return ::getcwd(buf, sizeof buf) ? ByteText::toText(QByteArray(buf)) : QString();
}

QString absoluteFromWorkingDirectory(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return path;
    QString cwd = workingDirectory();
    if (cwd.isEmpty())
        return path;
    if (!cwd.endsWith(QLatin1Char('/')))
        cwd += QLatin1Char('/');
    return cwd + path;
}

QByteArray linkTarget(const QByteArray &path)
{
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink(path.constData(), buf, PATH_MAX);
    if (n <= 0)
        return QByteArray();
    QByteArray target(buf, n);
    // A relative target is taken from the link's folder: "/d/l" pointing to "b" gives "/d/b".
    if (!target.startsWith('/'))
        target.prepend(path.left(path.lastIndexOf('/') + 1));
    return target;
}

bool fileExists(const QString &path)
{
    struct stat st;
    // An empty path is answered false without asking the system.
    return !path.isEmpty() && ::stat(ByteText::toBytes(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}
}  // namespace PathRules
