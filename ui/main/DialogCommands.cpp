// The four dialog commands: each shows its dialog, created at start-up,
// modally; the dialog's result is not looked at.
#include "app/AppState.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/InstallerDialog.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/dialogs/KeywordListDialog.h"
#include "ui/main/TForm1.h"

void TForm1::MenuItem30Click(QObject *) { Form6->exec(); }

void TForm1::MenuItem26Click(QObject *) { Form3->exec(); }

void TForm1::MenuItem27Click(QObject *) { Form4->exec(); }

void TForm1::SpeedButton7Click(QObject *) { Form5->exec(); }
