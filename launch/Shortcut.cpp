// The desktop shortcut that starts the program.
#include "ui/main/TForm1.h"

void TForm1::MenuItem28Click(QObject *) {}
