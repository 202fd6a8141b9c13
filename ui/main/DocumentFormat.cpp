#include "ui/main/DocumentFormat.h"

#include "app/TextLines.h"

// A document is split like every text file but never decoded: a byte-order
// mark, Latin-1 or broken UTF-8 comes back as it was.
namespace DocumentFormat {
QList<QByteArray> read(const QByteArray &bytes) { return TextLines::splitLines(bytes); }

QByteArray write(const QList<QByteArray> &lines) { return TextLines::encode(lines, TextLines::Mark::None); }
}  // namespace DocumentFormat
