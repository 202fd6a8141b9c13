#pragma once
#include <QString>

namespace ProgramLookup {
// Where the program named by a command's first word would be executed
// from, or an empty text. An absolute name is taken as it is; a relative
// name with a "/" is a file of that name below the working directory, else
// below a PATH directory; a bare name is looked for in PATH only.
QString find(const QString &name, const QString &path);

// The PATH of this program's environment, byte for byte (ByteText).
QString environmentPath();

// Something that exec can start: not a directory, and executable by us.
bool isExecutableFile(const QString &path);
}  // namespace ProgramLookup
