#pragma once
#include <QString>
#include <QStringList>

#include <optional>

// How each terminal emulator takes the command it is to run. Terminals
// differ: most run the words after -e as they are, some want another option,
// some join the words and parse them as a shell would, and some hand a lone
// word to a shell when they cannot execute it. The program they start must
// receive exactly the command's words, and nothing a file or folder name
// holds may ever be read as shell code.
namespace TerminalConventions {
enum class Form {
    Words,      // each word its own argument after the options
    OneString,  // one argument, parsed by the terminal like a shell
};

// What the terminal does when the command is a single word.
enum class LoneWord {
    Run,                   // runs it as it is, or reports that it cannot
    ShellIfNotExecutable,  // hands it to a shell when it cannot execute it
    Split,                 // splits it by rules of its own
};

struct Convention {
    QStringList options;
    Form form = Form::Words;
    LoneWord loneWord = LoneWord::ShellIfNotExecutable;
};

// The convention of a terminal program by its file name, or nothing when
// the table does not know the name.
std::optional<Convention> known(const QString &programFileName);

// The path and every link target after it, to the file that really runs
// (x-terminal-emulator usually goes through two links to a terminal or to a
// Debian wrapper script that starts one).
QStringList linkChain(const QString &path);

// The convention for a chosen terminal: that of the last name along its
// chain of links that the table knows, so that a program starting the
// terminal by the name it was called (snap) still counts as that terminal;
// separate words after -e when none is known.
Convention forChain(const QStringList &chain);

// The arguments after the terminal's name that run exactly these words.
// The terminal is the chosen name; PATH finds it and any lone word.
QStringList commandArguments(const QString &terminal, const QStringList &words, const QString &path);

// The word in a form that a POSIX shell, fish, GLib's and KDE's shell-like
// parsers all read back as exactly this word: as it is when it holds only
// harmless characters, otherwise in single quotes with every single quote
// and backslash outside them.
QString shellWord(const QString &word);
}  // namespace TerminalConventions
