#pragma once
#include <QByteArray>
#include <QList>

// The document format: bytes taken as they are, no byte-order mark
// handling, CR LF, LF and CR each end a line; writing puts LF after every
// line, the last one too.
namespace DocumentFormat {
QList<QByteArray> read(const QByteArray &bytes);
QByteArray write(const QList<QByteArray> &lines);

// The lines of `bytes` joined by LF, as the editor holds them, made in place
// without a list of lines. `oneEmptyLine` tells a file of one empty line
// from an empty file, which both give an empty text.
QByteArray editorText(QByteArray bytes, bool *oneEmptyLine);
}  // namespace DocumentFormat
