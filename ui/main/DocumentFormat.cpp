#include "ui/main/DocumentFormat.h"

#include "app/TextLines.h"

namespace DocumentFormat {
QList<QByteArray> read(const QByteArray &bytes) { return TextLines::splitLines(bytes); }

QByteArray write(const QList<QByteArray> &lines) { return TextLines::encode(lines, TextLines::Mark::None); }
}  // namespace DocumentFormat
