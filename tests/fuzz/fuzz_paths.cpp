// sources: app/PathRules.cpp app/ByteText.cpp
// The directory-part and file-name-part rules on arbitrary text.
#include "app/PathRules.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString dir = PathRules::directoryPart(path);
    const QString name = PathRules::fileNamePart(path);
    if (!path.startsWith(dir) || !path.endsWith(name))
        std::abort();
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        std::abort();
    const bool hasSeparator = path.contains(QLatin1Char('/')) || path.contains(QLatin1Char('\\'));
    if (hasSeparator != (path.size() != name.size()))
        std::abort();
    // The directory never reaches into the file name; only a kept separator
    // lies between them.
    if (hasSeparator && dir.size() + name.size() != path.size() && dir.size() + name.size() + 1 != path.size())
        std::abort();
    if (!hasSeparator && !dir.isEmpty())
        std::abort();
    return 0;
}
