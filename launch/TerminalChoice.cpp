/*
 * Picks the terminal emulator for new-terminal runs. find lists the desktop session's own terminal
 * first, then fixed fallbacks, and returns the first name PATH resolves. chosen keeps that name in
 * one static so the search runs once, until forget clears it.
 */
#include "launch/TerminalChoice.h"

#include "app/ByteText.h"
#include "app/Errors.h"
#include "launch/ProgramLookup.h"

#include <QStringList>

namespace TerminalChoice {
namespace {
QString &remembered()
{
    static QString terminal;
    return terminal;
}
}  // namespace

QString find(const QString &desktopSession, const QString &path)
{
    // Session names compare case-insensitively; "kde" matches anywhere in the name, the others
    // only whole.
    const QString session = desktopSession.toLower();
    QStringList candidates;
    if (session.contains(QLatin1String("kde")))
        candidates << QStringLiteral("konsole");
    else if (session == QLatin1String("gnome"))
        candidates << QStringLiteral("gnome-terminal");
    else if (session == QLatin1String("windowmaker"))
        candidates << QStringLiteral("aterm") << QStringLiteral("wterm");
    else if (session == QLatin1String("xfce"))
        candidates << QStringLiteral("xfce4-terminal");
    // With xfce, xfce4-terminal is listed twice, which only repeats one lookup.
    candidates << QStringLiteral("x-terminal-emulator") << QStringLiteral("xterm") << QStringLiteral("aterm")
               << QStringLiteral("wterm") << QStringLiteral("rxvt") << QStringLiteral("xfce4-terminal");
    // The bare name is returned, not the path found.
    for (const QString &name : candidates)
        if (!ProgramLookup::find(name, path).isEmpty())
            return name;
    return QString();
}

QString chosen()
{
    QString &terminal = remembered();
    if (terminal.isEmpty())
        terminal = find(ByteText::toText(qgetenv("DESKTOP_SESSION")), ProgramLookup::environmentPath());
    // A failed search stores nothing, so the next call searches again.
    if (terminal.isEmpty())
        throw KorvelError(QStringLiteral("Could not detect X-Terminal program"));
    return terminal;
}

void forget() { remembered().clear(); }
}  // namespace TerminalChoice
