#pragma once
#include <QString>

class TextLines;
class TForm1;
class TForm3;
class TForm4;
class TForm5;
class TForm6;

// The state every command shares. Handlers read and assign these directly.
// ProgramDir and CurrentDir always end with PathSep.
extern QString ExePath;
extern QString PathSep;
extern QString ProgramDir;
extern QString CurrentFile;
extern QString CurrentDir;
extern QString OsName;
extern QString VersionText;
extern QString ScriptName;
extern QString Interpreter;
extern QString SavedInterpreter;

// Scratch lists: a command that composes a file makes a new list here and
// discards it when done; between commands they refer to no list.
extern TextLines *ScriptLines;
extern TextLines *AlterLines;

extern TForm1 *Form1;
extern TForm3 *Form3;
extern TForm4 *Form4;
extern TForm5 *Form5;
extern TForm6 *Form6;

namespace AppState {
// Back to the values before start-up; lets tests run start-up repeatedly.
void reset();
}
