#pragma once
#include <QString>

// The program has no options: its first argument is the document, whatever
// it looks like, and its name is kept byte for byte.
namespace ProgramArguments {
// Remembers the program's first argument.
void take(int argc, char **argv);
// The first argument as text (ByteText); empty when there is none.
QString document();
}  // namespace ProgramArguments
