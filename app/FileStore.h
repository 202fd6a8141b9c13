#pragma once
#include <QByteArray>
#include <QString>

// Whole-file reads and writes shared by every file the program touches.
// Failures raise the open error, the create error or "Stream write error".
namespace FileStore {
// Reads the file whole under a shared advisory lock, never waiting for it.
QByteArray load(const QString &path);

// Replaces the file's content so that a failure never leaves it half
// written: the bytes go to a temporary file beside it, reach the disk, and
// are renamed over it. A symbolic link is followed, the file's permissions,
// owner and group are kept (a new file gets 0666 less the umask), and a file
// that another process holds locked is left untouched. Where the folder
// allows no temporary file, the owner or group cannot be given to one, or
// the folder refuses the rename (a sticky folder), the file is rewritten in
// place instead.
void save(const QString &path, const QByteArray &bytes);
}  // namespace FileStore
