#pragma once
#include <QString>
#include <QStringList>

// How each terminal emulator takes the command it is to run. Terminals
// differ: most run the words after -e as they are, some want another option,
// some join the words and parse them as a shell would, and some hand a lone
// word to a shell when they cannot execute it. The program they start must
// receive exactly the command's words, and nothing a file or folder name
// holds may ever be read as shell code.
namespace TerminalConventions {
// The path and every link target after it, to the file that really runs
// (x-terminal-emulator usually goes through two links to a terminal or to a
// Debian wrapper script that starts one).
QStringList linkChain(const QString &path);

// The arguments after the terminal's name that run exactly these words, in
// the way of the last name along the chosen name's chain of links that the
// table knows (so that a program starting the terminal its link is named
// after, as snap does, still counts as that terminal); separate words after
// -e when none is known. PATH finds the terminal and any lone word.
// Some terminals cannot even start in a folder whose name is not UTF-8; for
// them *startDirectory names a folder to start the terminal in instead (the
// command itself still runs in the working directory), and stays empty
// otherwise.
QStringList commandArguments(const QString &terminal, const QStringList &words, const QString &path,
                             QString *startDirectory = nullptr);

// The word in a form that a POSIX shell, fish, GLib's and KDE's shell-like
// parsers all read back as exactly this word: as it is when it holds only
// harmless characters, otherwise in single quotes with every single quote
// and backslash outside them.
QString shellWord(const QString &word);
}  // namespace TerminalConventions
