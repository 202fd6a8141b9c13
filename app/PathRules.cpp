#include "app/PathRules.h"

#include "app/ByteText.h"

#include <QFile>
#include <QStringList>
#include <climits>
#include <dirent.h>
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
    const bool keepSeparator = i == 0 || isSeparator(path[i - 1]);
    return path.left(keepSeparator ? i + 1 : i);
}

QString fileNamePart(const QString &path) { return path.mid(lastSeparator(path) + 1); }

QString executablePath()
{
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0 || buf[0] != '/')
        return QString();
    return ByteText::toText(QByteArray(buf, int(n)));
}

QString absoluteFromWorkingDirectory(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return path;
    char buf[PATH_MAX + 1];
    if (!::getcwd(buf, sizeof buf))
        return path;
    QString cwd = ByteText::toText(QByteArray(buf));
    if (!cwd.endsWith(QLatin1Char('/')))
        cwd += QLatin1Char('/');
    return cwd + path;
}

bool fileExists(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(ByteText::toBytes(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

namespace {
// The entry of the folder whose name the toolkit shows as `shown`, when
// exactly one does; otherwise `shown` itself.
QByteArray entryShownAs(const QByteArray &folder, const QString &shown)
{
    const QByteArray exact = ByteText::toBytes(shown);
    struct stat st;
    if (::lstat((folder + exact).constData(), &st) == 0)
        return exact;
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return exact;
    QByteArray found;
    int matches = 0;
    while (const dirent *e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (QFile::decodeName(name) == shown && ++matches == 1)
            found = name;
    }
    ::closedir(dir);
    return matches == 1 ? found : exact;
}
}  // namespace

QString realName(const QString &shown)
{
    if (!shown.contains(QChar::ReplacementCharacter))
        return shown;
    QByteArray path;
    const QStringList parts = shown.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            path += '/';
        const QString &part = parts[i];
        path += part.contains(QChar::ReplacementCharacter) ? entryShownAs(path, part) : ByteText::toBytes(part);
    }
    return ByteText::toText(path);
}
}  // namespace PathRules
