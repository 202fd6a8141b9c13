// sources: launch/CommandLine.cpp app/Errors.cpp launch/TerminalConventions.cpp launch/ProgramLookup.cpp app/ByteText.cpp app/PathRules.cpp
// The process runner's command-line splitting and the quoting that must
// survive it, and the shell quoting of words for terminals, on arbitrary
// text.
#include "app/Errors.h"
#include "launch/CommandLine.h"
#include "launch/TerminalConventions.h"

#include <cstdlib>

namespace {
bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}
bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void splitProperties(const QString &line)
{
    const QStringList words = CommandLine::split(line);
    const bool quoted = line.contains(QLatin1Char('"')) || line.contains(QLatin1Char('\''));
    qsizetype runs = 0;
    for (qsizetype i = 0; i < line.size(); ++i)
        if (!isSeparator(line[i]) && (i == 0 || isSeparator(line[i - 1])))
            ++runs;
    check(words.size() <= runs);

    qsizetype pos = 0;
    for (const QString &w : words) {
        check(!w.isEmpty());
        // Words come from the line in order and never overlap.
        const qsizetype at = line.indexOf(w, pos);
        check(at >= 0);
        pos = at + w.size();
        // Separators survive only inside a quoted stretch.
        if (!quoted)
            for (QChar c : w)
                check(!isSeparator(c));
        // A word that still has matching quotes at both ends lost an outer
        // pair (of either kind): only one pair is ever stripped.
        if (w.size() >= 2 && isQuote(w.front()) && w.back() == w.front())
            check(line.contains(QLatin1Char('"') + w + QLatin1Char('"')) ||
                  line.contains(QLatin1Char('\'') + w + QLatin1Char('\'')));
    }
    if (!quoted) {
        QStringList plain;
        QString current;
        for (QChar c : line) {
            if (isSeparator(c)) {
                if (!current.isEmpty())
                    plain << current;
                current.clear();
            } else {
                current += c;
            }
        }
        if (!current.isEmpty())
            plain << current;
        check(words == plain);
        // Joined with one blank, the words split back the same.
        check(CommandLine::split(words.join(QLatin1Char(' '))) == words);
    }
}

// The input read as NUL-separated words: each word that quoteWord accepts
// must come back alone, also as the last word after an interpreter with
// options (where every run command puts the document). Only the last place
// is promised: a quoted word may leave a stretch open that would swallow
// words after it.
void quotingProperties(const QString &input)
{
    const QStringList parts = input.split(QChar(0));
    for (const QString &word : parts) {
        if (word.isEmpty())
            continue;
        QString q;
        try {
            q = CommandLine::quoteWord(word);
        } catch (const KorvelError &) {
            // Only a word with both quote characters can be refused.
            check(word.contains(QLatin1Char('"')) && word.contains(QLatin1Char('\'')));
            continue;
        }
        check(q.size() == word.size() + 2 && q.mid(1, word.size()) == word && isQuote(q.front()) &&
              q.back() == q.front());
        check(CommandLine::split(q) == QStringList{word});
        for (const QString sep : {QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral(" \n ")})
            check(CommandLine::split(QStringLiteral("python3 -X dev") + sep + q) ==
                  (QStringList{QStringLiteral("python3"), QStringLiteral("-X"), QStringLiteral("dev"), word}));
    }
}

// Reads a command string the way a POSIX shell reads words made only of
// single-quoted stretches, backslash escapes and harmless characters; any
// other character outside quotes would be the shell's to interpret.
bool readShellWords(const QString &text, QStringList *words)
{
    static const QString harmless = QStringLiteral("_./-+:,@");
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ')) {
            if (inWord)
                *words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            word += text[++i];
        } else if (c == QLatin1Char('\'')) {
            const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return false;
            const QString inside = text.mid(i + 1, end - i - 1);
            // fish reads \\ and \' inside single quotes as escapes.
            if (inside.contains(QLatin1Char('\\')))
                return false;
            word += inside;
            i = end;
        } else if (c.isLetterOrNumber() && c.unicode() < 128) {
            word += c;
        } else if (harmless.contains(c)) {
            word += c;
        } else {
            return false;
        }
    }
    if (inWord)
        *words << word;
    return true;
}

void shellQuotingProperties(const QString &input)
{
    const QStringList parts = input.split(QChar(0));
    QStringList quoted;
    for (const QString &word : parts)
        quoted << TerminalConventions::shellWord(word);
    QStringList words;
    check(readShellWords(quoted.join(QLatin1Char(' ')), &words));
    check(words == parts);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString line = text;
    line.replace(QChar(0), QLatin1Char(' '));
    splitProperties(line);
    quotingProperties(text);
    shellQuotingProperties(text);
    return 0;
}
