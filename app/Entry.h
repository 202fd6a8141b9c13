#pragma once
#include <functional>

// The program entry: application settings, the five windows in their order,
// the event loop. `afterStart`, when given, runs in place of the event loop
// (start-up probes in the tests use it); its result becomes the exit status.
int korvelMain(int argc, char **argv, const std::function<int()> &afterStart = {});

// The five windows in their order of creation (the main window first, its
// FormCreate included), and their end. Start-up uses these; so do tests.
void createWindows();
void destroyWindows();
