#include "ui/main/DocumentFormat.h"

// Kept apart from the settings files' rules on purpose: a document is never
// decoded, so a byte-order mark, Latin-1 or broken UTF-8 comes back as it was.
namespace DocumentFormat {
QList<QByteArray> read(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && p[end] != '\n' && p[end] != '\r')
            ++end;
        lines.append(QByteArray(p + pos, end - pos));
        pos = end;
        if (pos < n && p[pos] == '\r')
            ++pos;
        if (pos < n && p[pos] == '\n')
            ++pos;
    }
    return lines;
}

QByteArray write(const QList<QByteArray> &lines)
{
    qsizetype size = 0;
    for (const QByteArray &line : lines)
        size += line.size() + 1;
    QByteArray out;
    out.reserve(size);
    for (const QByteArray &line : lines) {
        out += line;
        out += '\n';
    }
    return out;
}
}  // namespace DocumentFormat
