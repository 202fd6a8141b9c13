// sources: ui/main/DocumentFormat.cpp app/TextLines.cpp app/FileStore.cpp app/Errors.cpp app/ByteText.cpp app/PathRules.cpp
// The document format on arbitrary bytes: lines never hold a line end, and
// writing back changes nothing but the line ends.
#include "ui/main/DocumentFormat.h"

#include <cstdlib>

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

// What a save of a loaded document must give: CR LF and lone CR become LF,
// and a last line without an end gets one. Every other byte stays.
QByteArray normalised(const QByteArray &in)
{
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '\r') {
            out += '\n';
            if (i + 1 < in.size() && in[i + 1] == '\n')
                ++i;
        } else {
            out += in[i];
        }
    }
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += '\n';
    return out;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> lines = DocumentFormat::read(raw);
    qsizetype bytes = 0;
    for (const QByteArray &line : lines) {
        check(!line.contains('\n') && !line.contains('\r'));
        bytes += line.size();
    }
    // Every byte that is not a line end lands in some line.
    check(bytes == raw.size() - raw.count('\n') - raw.count('\r'));
    const QByteArray written = DocumentFormat::write(lines);
    check(written == normalised(raw));
    // Written text reads back as the same lines and is then stable.
    check(DocumentFormat::read(written) == lines);
    check(DocumentFormat::write(DocumentFormat::read(written)) == written);
    // The editor's direct load holds the same lines.
    bool oneEmptyLine = false;
    check(DocumentFormat::editorText(raw, &oneEmptyLine) == lines.join('\n'));
    check(oneEmptyLine == (lines.size() == 1 && lines[0].isEmpty()));
    return 0;
}
