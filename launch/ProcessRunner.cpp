#include "launch/ProcessRunner.h"

ProcessUTF8::ProcessUTF8(bool newTerminal, QObject *parent) : QObject(parent), m_newTerminal(newTerminal) {}

void ProcessUTF8::Execute() {}

void ProcessUTF8::WaitOnExit() {}
