#include "launch/ProgramLookup.h"

#include "app/ByteText.h"

#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace ProgramLookup {
QString environmentPath() { return ByteText::toText(qgetenv("PATH")); }

bool isExecutableFile(const QString &path)
{
    const QByteArray p = ByteText::toBytes(path);
    struct stat st;
    return !p.isEmpty() && ::stat(p.constData(), &st) == 0 && !S_ISDIR(st.st_mode) && ::access(p.constData(), X_OK) == 0;
}

QString find(const QString &name, const QString &path)
{
    if (name.isEmpty())
        return QString();
    if (name.startsWith(QLatin1Char('/')))
        return isExecutableFile(name) ? name : QString();
    // A name with a folder in it ("bin/python3") is first a file of exactly
    // that name below the working directory. A bare name never is: after a
    // run the working directory is the document's folder, where a stray
    // "python3" or "xterm" must not be started in place of the real one.
    if (name.contains(QLatin1Char('/')) && isExecutableFile(name))
        return name;
    for (const QString &dir : path.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString candidate = dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
        if (isExecutableFile(candidate))
            return candidate;
    }
    return QString();
}
}  // namespace ProgramLookup
