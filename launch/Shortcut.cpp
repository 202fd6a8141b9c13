// The desktop shortcut that starts the program.
#include "app/AppState.h"
#include "app/Errors.h"
#include "app/ScriptLinesScope.h"
#include "app/TextLines.h"
#include "ui/main/TForm1.h"

#include <algorithm>

namespace {
// Values of a desktop entry are read with backslash escapes, and a line
// end would start a new key; an ordinary path needs none of this.
QString entryValue(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

// Exec is split into words by the desktop, and "%" introduces its field
// codes: a program path with blanks or shell characters has to be quoted
// there, or the shortcut would start nothing.
QString execValue(const QString &program)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString arg = program;
    arg.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (std::any_of(arg.begin(), arg.end(), [](QChar c) { return reserved.contains(c); })) {
        QString quoted;
        for (const QChar c : arg) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                quoted += QLatin1Char('\\');
            quoted += c;
        }
        arg = QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return entryValue(arg);
}
}  // namespace

void TForm1::MenuItem28Click(QObject *)
{
    changeWorkingDirectory(ProgramDir);
    ScriptLinesScope scratch;
    ScriptLines->clear();
    const QString icon = entryValue(ProgramDir + QStringLiteral("icon.png"));
    for (const QString &line : {QStringLiteral("[Desktop Entry]"), QStringLiteral("Name=KORVEL"),
                                QStringLiteral("Name[ru]=KORVEL"), QStringLiteral("Type=Application"),
                                QStringLiteral("NoDisplay=false"),
                                QStringLiteral("Exec=") + execValue(ProgramDir + QStringLiteral("Korvel")),
                                QStringLiteral("Icon=") + icon, QStringLiteral("Icon[ru]=") + icon,
                                QStringLiteral("Hidden=false"), QStringLiteral("Terminal=false"),
                                QStringLiteral("StartupNotify=false")})
        ScriptLines->add(line);
    ScriptLines->saveToFile(QStringLiteral("shortcut.desktop"));
}
