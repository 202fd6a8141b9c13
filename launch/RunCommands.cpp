// The three runs of the document and the interpreter version command.
#include "ui/main/TForm1.h"

void TForm1::SpeedButton2Click(QObject *) {}
void TForm1::SpeedButton1Click(QObject *) {}
void TForm1::SpeedButton3Click(QObject *) {}
void TForm1::MenuItem25Click(QObject *) {}
