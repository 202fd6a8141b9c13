// sources: app/ByteText.cpp
// Any bytes become text and come back as the very same bytes; valid UTF-8
// becomes the characters it encodes.
#include "app/ByteText.h"

#include <QStringDecoder>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = ByteText::toText(bytes);
    if (ByteText::toBytes(text) != bytes)
        std::abort();
    QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = strict(bytes);
    if (!strict.hasError() && !bytes.startsWith("\xEF\xBB\xBF") && decoded != text)
        std::abort();
    return 0;
}
