#include "launch/TerminalConventions.h"

#include "app/ByteText.h"
#include "app/PathRules.h"
#include "launch/ProgramLookup.h"

#include <QList>

#include <algorithm>
#include <optional>

namespace TerminalConventions {
namespace {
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

// Whether bytes that are not UTF-8 reach the program as they are.
enum class Bytes {
    Kept,
    Lost,  // decoded as UTF-8 on the way: replaced, dropped or refused
};

struct Convention {
    QStringList options;
    Form form = Form::Words;
    LoneWord loneWord = LoneWord::ShellIfNotExecutable;
    Bytes bytes = Bytes::Lost;
};

using enum Form;
using enum LoneWord;
using enum Bytes;

struct Row {
    QString program;  // file name once links are followed
    Convention convention;
};

// Every terminal Debian ships, as each was seen to behave. Whatever a
// terminal does with a lone word matters for the launch script, which is
// started as one word and may sit in a folder (a FAT stick, a noexec mount)
// where it cannot be executed. Those written in toolkits that take their
// arguments as UTF-8 text lose any other byte of a file or folder name.
const QList<Row> &table()
{
    const QStringList e{QStringLiteral("-e")};
    static const QList<Row> rows = {
        // xterm gives a lone word it cannot execute to $SHELL -c; lxterm,
        // uxterm and koi8rxterm start xterm with the same arguments.
        {QStringLiteral("xterm"), {e, Words, ShellIfNotExecutable, Kept}},
        {QStringLiteral("lxterm"), {e, Words, ShellIfNotExecutable, Kept}},
        {QStringLiteral("uxterm"), {e, Words, ShellIfNotExecutable, Kept}},
        {QStringLiteral("koi8rxterm"), {e, Words, ShellIfNotExecutable, Kept}},
        // konsole splits such a word with its shell-like parser, lxterminal
        // and Debian's gnome-terminal wrapper run it with a shell.
        {QStringLiteral("konsole"), {e, Words, ShellIfNotExecutable, Lost}},
        {QStringLiteral("lxterminal"), {e, Words, ShellIfNotExecutable, Kept}},
        {QStringLiteral("gnome-terminal.wrapper"), {e, Words, ShellIfNotExecutable, Kept}},
        {QStringLiteral("urxvt"), {e, Words, Run, Kept}},
        {QStringLiteral("rxvt-unicode"), {e, Words, Run, Kept}},
        {QStringLiteral("kitty"), {e, Words, Run, Lost}},
        {QStringLiteral("alacritty"), {e, Words, Run, Lost}},
        {QStringLiteral("st"), {e, Words, Run, Kept}},
        {QStringLiteral("stterm"), {e, Words, Run, Kept}},
        // Their -e takes one string; these options take the words apart.
        {QStringLiteral("gnome-terminal"), {{QStringLiteral("--")}, Words, Run, Kept}},
        {QStringLiteral("xfce4-terminal"), {{QStringLiteral("-x")}, Words, Run, Kept}},
        {QStringLiteral("mate-terminal"), {{QStringLiteral("-x")}, Words, Run, Kept}},
        // A second terminator hands its command to the one already running,
        // which joins the words with blanks and runs them with $SHELL -c;
        // without D-Bus it starts on its own and runs the words as they are.
        {QStringLiteral("terminator"), {{QStringLiteral("-u"), QStringLiteral("-x")}, Words, Run, Lost}},
        // Several words stay apart; a single one goes through its own
        // splitter, which has no way to keep both kinds of quote in one word.
        {QStringLiteral("qterminal"), {e, Words, Split, Lost}},
        // Both join whatever follows -e and parse it like a shell.
        {QStringLiteral("tilix"), {e, OneString, Run, Lost}},
        {QStringLiteral("sakura"), {e, OneString, Run, Lost}},
    };
    return rows;
}

QString fileName(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

bool isPlain(QChar c)
{
    static const QString harmless = QStringLiteral("_./-+:,@");
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || harmless.contains(c);
}

// What qterminal's splitter leaves alone.
bool survivesQterminalSplit(const QString &word)
{
    return std::none_of(word.begin(), word.end(), [](QChar c) {
        return c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\\');
    });
}

// The convention of a terminal program by its file name, if the table knows it.
std::optional<Convention> known(const QString &programFileName)
{
    for (const Row &row : table())
        if (row.program == programFileName)
            return row.convention;
    // Debian's other wrappers (xfce4-terminal, mate-terminal, tilix) turn a
    // lone word after -e into the terminal's own -e, which parses it like a
    // shell; several words become its -x, which tilix joins and parses too.
    if (programFileName.endsWith(QLatin1String(".wrapper")))
        return Convention{{QStringLiteral("-e")}, OneString, Run, Lost};
    return std::nullopt;
}

Convention forChain(const QStringList &chain)
{
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const std::optional<Convention> convention = known(fileName(*it)))
            return *convention;
    return {{QStringLiteral("-e")}, Words, ShellIfNotExecutable, Lost};
}

// A word as bash reads it back byte for byte from a text that is all UTF-8:
// a byte that is not UTF-8 is spelled as an escape of bash's $'...'.
QString bashWord(const QString &word)
{
    if (!ByteText::holdsStrayBytes(word))
        return shellWord(word);
    QString quoted = QStringLiteral("$'");
    for (const QChar c : word) {
        const int byte = ByteText::strayByte(c);
        if (byte >= 0)
            quoted += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
        else if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            quoted += QLatin1Char('\\') + c;
        else
            quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

// Words or a working directory that hold bytes which are not UTF-8, in a
// form that keeps every character UTF-8 on its way through the terminal
// (which would also fail to enter such a directory): bash, which the
// launch script needs anyway, gets them back from escapes, enters the
// directory and executes the words.
QStringList carriedByBash(const QStringList &words, const QString &directory)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted << bashWord(word);
    QString command = QStringLiteral("exec -- ") + quoted.join(QLatin1Char(' '));
    if (!directory.isEmpty())
        command.prepend(QStringLiteral("cd -- ") + bashWord(directory) + QStringLiteral(" && "));
    return {QStringLiteral("/bin/bash"), QStringLiteral("-c"), command};
}
}  // namespace

QStringList linkChain(const QString &path)
{
    QStringList chain{path};
    QByteArray current = ByteText::toBytes(path);
    // A loop of links has to end somewhere; exec would refuse it anyway.
    for (int hop = 0; hop < 40; ++hop) {
        current = PathRules::linkTarget(current);
        if (current.isEmpty())
            break;
        chain << ByteText::toText(current);
    }
    return chain;
}

QString shellWord(const QString &word)
{
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isPlain))
        return word;
    // fish reads \' and \\ inside single quotes as escapes, so neither
    // character may stand inside them.
    QString quoted = QStringLiteral("'");
    for (const QChar c : word) {
        if (c == QLatin1Char('\''))
            quoted += QStringLiteral("'\\''");
        else if (c == QLatin1Char('\\'))
            quoted += QStringLiteral("'\\\\'");
        else
            quoted += c;
    }
    return quoted + QLatin1Char('\'');
}

QStringList commandArguments(const QString &terminal, const QStringList &commandWords, const QString &path,
                             QString *startDirectory)
{
    const QString found = ProgramLookup::find(terminal, path);
    const Convention convention = forChain(found.isEmpty() ? QStringList{terminal} : linkChain(found));
    const QString directory = PathRules::workingDirectory();
    const bool strayBytes = ByteText::holdsStrayBytes(directory) ||
                            std::any_of(commandWords.begin(), commandWords.end(), ByteText::holdsStrayBytes);
    const bool carried = convention.bytes == Lost && strayBytes;
    const QStringList words = carried ? carriedByBash(commandWords, directory) : commandWords;
    if (startDirectory)
        *startDirectory = carried && ByteText::holdsStrayBytes(directory) ? QStringLiteral("/") : QString();
    QStringList args = convention.options;
    if (convention.form == OneString) {
        QStringList quoted;
        for (const QString &word : words)
            quoted << shellWord(word);
        return args << quoted.join(QLatin1Char(' '));
    }
    if (words.size() == 1) {
        const QString &word = words.front();
        if (convention.loneWord == ShellIfNotExecutable && ProgramLookup::find(word, path).isEmpty())
            return args << shellWord(word);
        // Several words reach the program untouched, so a small shell that
        // only executes its first argument carries the word through.
        if (convention.loneWord == Split && !survivesQterminalSplit(word))
            return args << QStringLiteral("/bin/sh") << QStringLiteral("-c") << QStringLiteral("exec \"$0\"") << word;
    }
    return args + words;
}
}  // namespace TerminalConventions
