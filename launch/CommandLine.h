#pragma once
#include <QString>
#include <QStringList>

// How a runner's command line becomes words.
namespace CommandLine {
// Blanks, tabs and line ends separate; quoted stretches keep them;
// enclosing quotes are dropped.
QStringList split(const QString &commandLine);

// The text that the splitting turns back into exactly this one word: in
// double quotes, or in single quotes when that is what keeps it whole.
// Raises an error when no quoting can.
QString quoteWord(const QString &word);
}  // namespace CommandLine
