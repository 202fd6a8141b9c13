#pragma once
#include <QString>

namespace PathRules {
// Text before the last "/" or "\"; the separator stays only when it is the
// first character or directly follows another separator.
QString directoryPart(const QString &path);

// Everything after the last "/" or "\" (the whole text when there is none).
QString fileNamePart(const QString &path);

// The running executable with symbolic links resolved; empty if unknown.
QString executablePath();

// A relative path made absolute against the current working directory.
QString absoluteFromWorkingDirectory(const QString &path);

// True when something other than a directory exists there (links followed).
bool fileExists(const QString &path);

// A path as the toolkit's file dialogs give it back to the name on disk.
// They show every byte of a name that is not UTF-8 as U+FFFD; each part of
// the path holding one is matched against the entries of its folder. A part
// that matches no entry, or several, stays as it is.
QString realName(const QString &shown);
}  // namespace PathRules
