/*
 * Defines the shared state the header declares, every string empty and every pointer null until
 * start-up assigns them. reset() clears the strings and frees both scratch lists, but leaves the
 * window pointers as they are.
 */
#include "app/AppState.h"

#include "app/TextLines.h"

QString ExePath;
QString PathSep;
QString ProgramDir;
QString CurrentFile;
QString CurrentDir;
QString OsName;
QString VersionText;
QString ScriptName;
QString Interpreter;
QString SavedInterpreter;
TextLines *ScriptLines = nullptr;
TextLines *AlterLines = nullptr;
TForm1 *Form1 = nullptr;
TForm3 *Form3 = nullptr;
TForm4 *Form4 = nullptr;
TForm5 *Form5 = nullptr;
TForm6 *Form6 = nullptr;

void AppState::reset()
{
    for (QString *s : {&ExePath, &PathSep, &ProgramDir, &CurrentFile, &CurrentDir, &OsName, &VersionText,
                       &ScriptName, &Interpreter, &SavedInterpreter})
        s->clear();
    delete ScriptLines;
    delete AlterLines;
    ScriptLines = nullptr;
    AlterLines = nullptr;
}
