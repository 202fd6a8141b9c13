#pragma once
#include <QByteArray>
#include <QList>

// The document format: bytes taken as they are, no byte-order mark
// handling, CR LF, LF and CR each end a line; writing puts LF after every
// line, the last one too.
namespace DocumentFormat {
QList<QByteArray> read(const QByteArray &bytes);
QByteArray write(const QList<QByteArray> &lines);
}  // namespace DocumentFormat
