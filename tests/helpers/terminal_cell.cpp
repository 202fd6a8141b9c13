// One cell of the real-terminal matrix (tests/terminals/): runs one command
// through the main window's own handlers, the way a click does, with the
// given program folder, document and interpreter, and prints the arguments
// the terminal was started with, one tab between them (paths shown as <doc>
// and <run.sh>).
//   terminal_cell [Qt options] direct|script|version|install PROGRAMDIR DOCUMENT INTERPRETER
// Exit status 3 with the error's text when the command fails.
#include "app/AppState.h"
#include "app/ByteText.h"
#include "app/Errors.h"
#include "app/PathRules.h"
#include "launch/LaunchScript.h"
#include "launch/ProcessRunner.h"
#include "launch/TerminalConventions.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QApplication>
#include <cstdio>

namespace {
QString shown(QString arg, const QList<std::pair<QString, QString>> &names)
{
    for (const auto &[path, label] : names) {
        const QString quoted = TerminalConventions::shellWord(path);
        if (quoted != path)
            arg.replace(quoted, QLatin1Char('\'') + label + QLatin1Char('\''));
        arg.replace(path, label);
    }
    return arg;
}
}  // namespace

int main(int argc, char **argv)
{
    // The last four arguments are ours, as bytes; Qt takes what precedes them.
    if (argc < 5) {
        std::fprintf(stderr, "usage: terminal_cell direct|script|version|install PROGRAMDIR DOCUMENT INTERPRETER\n");
        return 2;
    }
    QStringList own;
    for (int i = argc - 4; i < argc; ++i)
        own << ByteText::toText(argv[i]);
    int qtArgc = argc - 4;
    QApplication app(qtArgc, argv);
    const QString command = own[0];
    // Creating the main window fills the application state; the cell's own
    // values go in after it.
    Form1 = new TForm1;
    PathSep = QStringLiteral("/");
    ScriptName = QStringLiteral("run.sh");
    OsName = QStringLiteral("linux");
    ProgramDir = own[1];
    if (!ProgramDir.endsWith(PathSep))
        ProgramDir += PathSep;
    CurrentFile = own[2];
    CurrentDir = PathRules::directoryPart(CurrentFile) + PathSep;
    Interpreter = own[3];

    ProcessUTF8 *terminal = command == QLatin1String("script") || command == QLatin1String("direct")
                                ? Form1->ProcessUTF8_1
                                : Form1->ProcessUTF8_3;
    try {
        Form1->SynEdit1->loadLinesFromFile(CurrentFile);
        if (command == QLatin1String("direct"))
            Form1->SpeedButton2Click(nullptr);
        else if (command == QLatin1String("script"))
            Form1->SpeedButton1Click(nullptr);
        else if (command == QLatin1String("version"))
            Form1->MenuItem25Click(nullptr);
        else if (command == QLatin1String("install"))
            LaunchScript::writeAndLaunchInstall(QStringLiteral("python3-tk"));
        else
            return 2;
    } catch (const KorvelError &e) {
        std::fprintf(stderr, "%s\n", ByteText::toBytes(e.message()).constData());
        return 3;
    }
    const QList<std::pair<QString, QString>> names{{CurrentDir + ScriptName, QStringLiteral("<run.sh>")},
                                                   {ProgramDir + ScriptName, QStringLiteral("<run.sh>")},
                                                   {CurrentFile, QStringLiteral("<doc>")},
                                                   {Interpreter, QStringLiteral("<interpreter>")}};
    QStringList args;
    for (const QString &arg : terminal->arguments())
        args << shown(arg, names);
    std::printf("%s\n", ByteText::toBytes(args.join(QLatin1Char('\t'))).constData());
    return 0;
}
