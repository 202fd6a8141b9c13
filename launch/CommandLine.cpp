/*
 * Splits a runner's command line into words and quotes a single word so that the same splitting
 * gives it back unchanged. split() skips separators, then reads one word up to the next separator
 * outside quotes, and drops a quote pair only when it encloses the whole word. quoteWord() does no
 * escaping. It tries each quote character in turn and checks the result by splitting it again.
 */
#include "launch/CommandLine.h"

#include "app/Errors.h"

namespace CommandLine {
namespace {
bool isSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }
}  // namespace

// Example: the text 'x y' "a"b gives the words x y and "a"b. The second word keeps its quotes
// because it does not end in its opening quote.
QStringList split(const QString &commandLine)
{
    QStringList words;
    const qsizetype n = commandLine.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isSeparator(commandLine[i]))
            ++i;
        if (i >= n)
            break;
        const qsizetype start = i;
        QChar open;
        for (; i < n; ++i) {
            const QChar c = commandLine[i];
            if (open.isNull()) {
                if (isSeparator(c))
                    break;
                if (isQuote(c))
                    open = c;
            } else if (c == open) {
                open = QChar();
            }
        }
        QString word = commandLine.mid(start, i - start);
        if (word.size() >= 2 && isQuote(word.front()) && word.back() == word.front())
            word = word.mid(1, word.size() - 2);
        // A bare "" becomes empty after stripping and is dropped.
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

// Example: for a" b, the double-quoted form breaks at the blank after the inner quote, so the
// single-quoted form is returned. A word holding both quote kinds can fail both tries, and then
// the error is thrown.
QString quoteWord(const QString &word)
{
    for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
        const QString quoted = quote + word + quote;
        if (split(quoted) == QStringList{word})
            return quoted;
    }
    throw KorvelError(
        QStringLiteral("The path \"%1\" cannot be passed on as one argument: it holds both quote characters")
            .arg(word));
}
}  // namespace CommandLine
