#pragma once
#include <QString>

// Which terminal emulator a new-terminal runner opens.
namespace TerminalChoice {
// The terminal for a desktop session name and a PATH value, or an empty
// text when none of the candidates is installed.
QString find(const QString &desktopSession, const QString &path);
// The terminal every new-terminal runner uses, found once and then kept.
// Raises "Could not detect X-Terminal program" when there is none.
QString chosen();
void forget();  // the next start searches again
}  // namespace TerminalChoice
