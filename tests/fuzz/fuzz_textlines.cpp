// sources: app/TextLines.cpp app/FileStore.cpp app/Errors.cpp app/ByteText.cpp app/PathRules.cpp
// The text file rules on arbitrary bytes: marks, UTF-16 conversion, splitting.
#include "app/TextLines.h"

#include <QString>
#include <QStringDecoder>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    TextLines::Mark mark;
    const QByteArray text = TextLines::decode(raw, &mark);
    const QList<QByteArray> lines = TextLines::splitLines(text);

    for (const QByteArray &line : lines)
        if (line.contains('\r') || line.contains('\n'))
            std::abort();
    if (lines.size() > text.size())
        std::abort();

    // Converted UTF-16 is always well-formed UTF-8.
    if ((mark == TextLines::Mark::Utf16LE || mark == TextLines::Mark::Utf16BE) &&
        QString(QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom).decode(text))
                .toUtf8() != text)
        std::abort();

    // What is saved loads back as the same lines, with the same mark. (UTF-16
    // can only carry well-formed text, which converted text is.)
    const QByteArray saved = TextLines::encode(lines, mark);
    TextLines::Mark again;
    const QList<QByteArray> reloaded = TextLines::splitLines(TextLines::decode(saved, &again));
    if (reloaded != lines)
        std::abort();
    if (!lines.isEmpty() && again != mark)
        std::abort();
    return 0;
}
