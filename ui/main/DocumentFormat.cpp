#include "ui/main/DocumentFormat.h"

#include "app/TextLines.h"

// A document is split like every text file but never decoded: a byte-order
// mark, Latin-1 or broken UTF-8 comes back as it was.
namespace DocumentFormat {
QList<QByteArray> read(const QByteArray &bytes) { return TextLines::splitLines(bytes); }

QByteArray write(const QList<QByteArray> &lines) { return TextLines::encode(lines, TextLines::Mark::None); }

QByteArray editorText(QByteArray bytes, bool *oneEmptyLine)
{
    const bool hadBytes = !bytes.isEmpty();
    char *p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype out = 0;
    for (qsizetype in = 0; in < n; ++in) {
        if (p[in] == '\r') {
            p[out++] = '\n';
            if (in + 1 < n && p[in + 1] == '\n')
                ++in;
        } else {
            p[out++] = p[in];
        }
    }
    // A line end at the very end starts no further line.
    if (out > 0 && p[out - 1] == '\n')
        --out;
    bytes.truncate(out);
    *oneEmptyLine = hadBytes && out == 0;
    return bytes;
}
}  // namespace DocumentFormat
