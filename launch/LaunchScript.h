#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// The launch script run.sh: a bash script that shows the interpreter
// version and a header, runs something in a new terminal, and waits for
// Enter before the terminal closes.
namespace LaunchScript {
// The script's lines, without line ends.
QList<QByteArray> versionLines(const QString &interpreter);
QList<QByteArray> runLines(const QString &interpreter, const QString &currentFile);
QList<QByteArray> installLines(const QString &packageName);

// A file name as it stands between the double quotes of the run line:
// bash still expands $, ` and \ there and ends the text at ", so those are
// escaped; a leading "-" gets "./" so the interpreter takes it as a file.
QString runLineFileName(const QString &currentFile);
// The package field as words for "apt install": ordinary names as typed,
// anything holding a shell metacharacter in single quotes.
QString shellQuotedWords(const QString &text);

// Each writes its script, makes it executable and starts it in a new
// terminal; the caption of the main window changes on the way.
void writeAndLaunchVersion();
// For the package installer dialog.
void writeAndLaunchInstall(const QString &packageName);
// The caller has made CurrentDir the working directory and saved the text.
void writeAndLaunchRun();
}  // namespace LaunchScript
