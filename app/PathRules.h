#pragma once
#include <QByteArray>
#include <QString>

namespace PathRules {
// Text before the last "/" or "\"; the separator stays only when it is the
// first character or directly follows another separator.
QString directoryPart(const QString &path);

// Everything after the last "/" or "\" (the whole text when there is none).
QString fileNamePart(const QString &path);

// The running executable with symbolic links resolved; empty if unknown.
QString executablePath();

// The working directory as the system has it, byte for byte (ByteText);
// empty if unknown.
QString workingDirectory();

// A relative path made absolute against the current working directory.
QString absoluteFromWorkingDirectory(const QString &path);

// Where the symbolic link at path points, a relative target taken from the
// link's own folder; empty when path is no link.
QByteArray linkTarget(const QByteArray &path);

// True when something other than a directory exists there (links followed).
bool fileExists(const QString &path);
}  // namespace PathRules
