/*
 * take stores the raw bytes of the first argument. document converts them to text on each call and
 * gives empty text when there was no argument.
 */
#include "app/ProgramArguments.h"

#include "app/ByteText.h"

namespace ProgramArguments {
namespace {
QByteArray &firstArgument()
{
    static QByteArray bytes;
    return bytes;
}
}  // namespace

void take(int argc, char **argv) { firstArgument() = argc > 1 && argv[1] ? QByteArray(argv[1]) : QByteArray(); }

QString document() { return ByteText::toText(firstArgument()); }
}  // namespace ProgramArguments
