/*
 * Builds the lines of a bash script and writes them through the shared ScriptLines list. The
 * script either shows the interpreter version, runs the current document, or installs a package
 * with apt, and each ends by waiting for Enter. On linux the script is then made executable by a
 * chmod process that is waited for, and only then started through a second process. Version and
 * install scripts live in ProgramDir and run from there. The run script is written under
 * ScriptName and started from CurrentDir. Other systems get the file but no start.
 */
#include "launch/LaunchScript.h"

#include "app/AppState.h"
#include "app/ByteText.h"
#include "app/Errors.h"
#include "app/PathRules.h"
#include "app/ScriptLinesScope.h"
#include "app/TextLines.h"
#include "launch/CommandLine.h"
#include "launch/ProcessRunner.h"
#include "ui/main/TForm1.h"

#include <algorithm>

namespace LaunchScript {
namespace {
const QByteArray kShebang = "#!/bin/bash";
const QByteArray kBlankEcho = "echo \" \" ";
const QByteArray kVersionHeader = "echo \"--------------Версия python-----------\"";
const QByteArray kRunHeader = "echo \"---------Запуск python программы---------\"";
const QByteArray kRule = "echo -----------------------------------------";
const QByteArray kQuotedRule = "echo \"-----------------------------------------\"";
const QByteArray kPause = "read -p \"Нажмите Enter для продолжения: \"";

// Shared start of all three scripts: the shebang, an empty line, blank echoes around the header,
// and a call of the interpreter with --version.
QList<QByteArray> versionHeader(const QString &interpreter)
{
    return {kShebang,   QByteArray(), kBlankEcho, kBlankEcho, kVersionHeader, kBlankEcho,
            ByteText::toBytes(interpreter + QStringLiteral(" --version ")), kBlankEcho};
}

void saveScript(const QList<QByteArray> &lines, const QString &path)
{
    ScriptLinesScope scratch;
    ScriptLines->clear();
    for (const QByteArray &line : lines)
        ScriptLines->add(line);
    ScriptLines->saveToFile(path);
}

// A path as one word of a command line written without quotes, which is
// how these variants name the script; only a path that the splitting would
// break apart gets quotes.
QString unquotedWord(const QString &path)
{
    // A path without blanks or quotes stays bare. For example, /tmp/my dir/s.sh splits into two
    // words and so comes back inside double quotes.
    return CommandLine::split(path) == QStringList{path} ? path : CommandLine::quoteWord(path);
}

void makeExecutable(const QString &commandLine)
{
    // A script the program executes must not be writable by other users.
    // What chmod makes of it is not checked: the start follows regardless.
    Form1->ProcessUTF8_2->setCommandLine(commandLine);
    Form1->ProcessUTF8_2->Execute();
    // Waits so that chmod has finished before the script is started.
    Form1->ProcessUTF8_2->WaitOnExit();
}

void writeAndLaunchInProgramDir(const QList<QByteArray> &lines)
{
    // The child process starts in ProgramDir. The script path itself is absolute.
    changeWorkingDirectory(ProgramDir);
    const QString script = ProgramDir + ScriptName;
    saveScript(lines, script);
    Form1->setCaption(QString());
    // Elsewhere the script is written but neither changed nor started.
    if (OsName == QLatin1String("linux")) {
        makeExecutable(QStringLiteral("chmod 755 ") + unquotedWord(script));
        Form1->ProcessUTF8_3->setCommandLine(unquotedWord(script));
        Form1->ProcessUTF8_3->Execute();
    }
}
}  // namespace

QString runLineFileName(const QString &currentFile)
{
    QString name = PathRules::fileNamePart(currentFile);
    if (name.startsWith(QLatin1Char('-')))
        name.prepend(QStringLiteral("./"));
    QString escaped;
    escaped.reserve(name.size());
    for (const QChar c : name) {
        if (c == QLatin1Char('$') || c == QLatin1Char('`') || c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// Example: foo bar's becomes foo 'bar'\''s'. Words made only of letters, digits and +-.:=_/ stay
// bare, and each ' inside a quoted word closes the quote, adds an escaped quote and reopens it.
// Empty text gives empty text.
QString shellQuotedWords(const QString &text)
{
    static const QString plain = QStringLiteral("+-.:=_/");
    auto ordinary = [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
               (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || plain.contains(c);
    };
    // Blanks stay exactly where they were typed; only the words between
    // them may gain quotes.
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char(' ')) {
            out += text[i++];
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text[i] != QLatin1Char(' '))
            ++i;
        const QString word = text.mid(start, i - start);
        if (std::all_of(word.begin(), word.end(), ordinary)) {
            out += word;
        } else {
            QString quoted = word;
            quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
            out += QLatin1Char('\'') + quoted + QLatin1Char('\'');
        }
    }
    return out;
}

QList<QByteArray> versionLines(const QString &interpreter)
{
    return versionHeader(interpreter) + QList<QByteArray>{kRule, kPause};
}

QList<QByteArray> runLines(const QString &interpreter, const QString &currentFile)
{
    // For example, interpreter python3 and file /src/x.py give: python3 "x.py". The name is taken
    // without its folder, so the script relies on the working directory set below.
    const QString run = interpreter + QStringLiteral(" \"") + runLineFileName(currentFile) + QLatin1Char('"');
    return versionHeader(interpreter) +
           QList<QByteArray>{kRule, kRunHeader, kBlankEcho, ByteText::toBytes(run), kBlankEcho, kQuotedRule, kPause};
}

QList<QByteArray> installLines(const QString &packageName)
{
    QList<QByteArray> lines = versionHeader(QStringLiteral("python3"));
    // The package text is typed by the user, hence the word quoting.
    lines << ByteText::toBytes(QStringLiteral("sudo apt install ") + shellQuotedWords(packageName)) << kRule << kPause;
    return lines;
}

void writeAndLaunchVersion() { writeAndLaunchInProgramDir(versionLines(Interpreter)); }

void writeAndLaunchInstall(const QString &packageName) { writeAndLaunchInProgramDir(installLines(packageName)); }

void writeAndLaunchRun()
{
    saveScript(runLines(Interpreter, CurrentFile), ScriptName);
    if (OsName != QLatin1String("linux"))
        return;
    // Always quoted, unlike unquotedWord(). A path holding both quote kinds throws here, after the
    // script has been saved but before anything is started.
    const QString script = CommandLine::quoteWord(CurrentDir + ScriptName);
    const QString chmod = QStringLiteral("chmod 755 ") + script;
    // The caption shows the chmod command first and then the script being started.
    Form1->setCaption(chmod);
    makeExecutable(chmod);
    // The terminal and the script's run line rely on the document's folder.
    changeWorkingDirectory(CurrentDir);
    Form1->setCaption(script);
    Form1->ProcessUTF8_1->setCommandLine(script);
    Form1->ProcessUTF8_1->Execute();
}
}  // namespace LaunchScript
