// The three runs of the document and the interpreter version command.
#include "app/AppState.h"
#include "app/Errors.h"
#include "launch/CommandLine.h"
#include "launch/LaunchScript.h"
#include "launch/ProcessRunner.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

namespace {
// The interpreter with its options as the user wrote them, then the
// document as one word.
QString interpreterOnDocument() { return Interpreter + QLatin1Char(' ') + CommandLine::quoteWord(CurrentFile); }
}  // namespace

void TForm1::SpeedButton2Click(QObject *)
{
    SynEdit1->saveLinesToFile(CurrentFile);
    const QString commandLine = interpreterOnDocument();
    setCaption(commandLine);
    ProcessUTF8_1->setCommandLine(commandLine);
    ProcessUTF8_1->Execute();
}

void TForm1::SpeedButton1Click(QObject *)
{
    changeWorkingDirectory(CurrentDir);
    SynEdit1->saveLinesToFile(CurrentFile);
    LaunchScript::writeAndLaunchRun();
}

void TForm1::SpeedButton3Click(QObject *)
{
    SynEdit1->saveLinesToFile(CurrentFile);
    const QString commandLine = interpreterOnDocument();
    setCaption(commandLine);
    ProcessUTF8_2->setCommandLine(commandLine);
    ProcessUTF8_2->Execute();
}

void TForm1::MenuItem25Click(QObject *) { LaunchScript::writeAndLaunchVersion(); }
