#include "launch/TerminalConventions.h"

#include "app/ByteText.h"
#include "launch/ProgramLookup.h"

#include <QList>

#include <algorithm>
#include <climits>
#include <optional>
#include <unistd.h>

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

struct Convention {
    QStringList options;
    Form form = Form::Words;
    LoneWord loneWord = LoneWord::ShellIfNotExecutable;
};

using enum Form;
using enum LoneWord;

struct Row {
    QString program;  // file name once links are followed
    Convention convention;
};

// Every terminal Debian ships, as each was seen to behave. Whatever a
// terminal does with a lone word matters for the launch script, which is
// started as one word and may sit in a folder (a FAT stick, a noexec mount)
// where it cannot be executed.
const QList<Row> &table()
{
    const QStringList e{QStringLiteral("-e")};
    static const QList<Row> rows = {
        // xterm gives a lone word it cannot execute to $SHELL -c; lxterm,
        // uxterm and koi8rxterm start xterm with the same arguments.
        {QStringLiteral("xterm"), {e, Words, ShellIfNotExecutable}},
        {QStringLiteral("lxterm"), {e, Words, ShellIfNotExecutable}},
        {QStringLiteral("uxterm"), {e, Words, ShellIfNotExecutable}},
        {QStringLiteral("koi8rxterm"), {e, Words, ShellIfNotExecutable}},
        // konsole splits such a word with its shell-like parser, lxterminal
        // and Debian's gnome-terminal wrapper run it with a shell.
        {QStringLiteral("konsole"), {e, Words, ShellIfNotExecutable}},
        {QStringLiteral("lxterminal"), {e, Words, ShellIfNotExecutable}},
        {QStringLiteral("gnome-terminal.wrapper"), {e, Words, ShellIfNotExecutable}},
        {QStringLiteral("urxvt"), {e, Words, Run}},
        {QStringLiteral("rxvt-unicode"), {e, Words, Run}},
        {QStringLiteral("kitty"), {e, Words, Run}},
        {QStringLiteral("alacritty"), {e, Words, Run}},
        {QStringLiteral("st"), {e, Words, Run}},
        {QStringLiteral("stterm"), {e, Words, Run}},
        // Their -e takes one string; these options take the words apart.
        {QStringLiteral("gnome-terminal"), {{QStringLiteral("--")}, Words, Run}},
        {QStringLiteral("xfce4-terminal"), {{QStringLiteral("-x")}, Words, Run}},
        {QStringLiteral("mate-terminal"), {{QStringLiteral("-x")}, Words, Run}},
        // A second terminator hands its command to the one already running,
        // which joins the words with blanks and runs them with $SHELL -c;
        // without D-Bus it starts on its own and runs the words as they are.
        {QStringLiteral("terminator"), {{QStringLiteral("-u"), QStringLiteral("-x")}, Words, Run}},
        // Several words stay apart; a single one goes through its own
        // splitter, which has no way to keep both kinds of quote in one word.
        {QStringLiteral("qterminal"), {e, Words, Split}},
        // Both join whatever follows -e and parse it like a shell.
        {QStringLiteral("tilix"), {e, OneString, Run}},
        {QStringLiteral("sakura"), {e, OneString, Run}},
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
        return Convention{{QStringLiteral("-e")}, OneString, Run};
    return std::nullopt;
}

Convention forChain(const QStringList &chain)
{
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const std::optional<Convention> convention = known(fileName(*it)))
            return *convention;
    return {{QStringLiteral("-e")}, Words, ShellIfNotExecutable};
}
}  // namespace

QStringList linkChain(const QString &path)
{
    QStringList chain{path};
    QByteArray current = ByteText::toBytes(path);
    // A loop of links has to end somewhere; exec would refuse it anyway.
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t n = ::readlink(current.constData(), target, sizeof target);
        if (n <= 0)
            break;
        QByteArray next(target, n);
        if (!next.startsWith('/'))
            next.prepend(current.left(current.lastIndexOf('/') + 1));
        current = next;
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

QStringList commandArguments(const QString &terminal, const QStringList &words, const QString &path)
{
    const QString found = ProgramLookup::find(terminal, path);
    const Convention convention = forChain(found.isEmpty() ? QStringList{terminal} : linkChain(found));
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
