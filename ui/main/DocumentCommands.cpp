// Open, Save, Save as and the scratch file.
#include "ui/main/TForm1.h"

void TForm1::SpeedButton11Click(QObject *) {}
void TForm1::SpeedButton6Click(QObject *) {}
void TForm1::SpeedButton5Click(QObject *) {}
void TForm1::SpeedButton4Click(QObject *) {}
