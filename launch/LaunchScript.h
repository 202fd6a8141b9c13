#pragma once
#include <QString>

namespace LaunchScript {
// Writes the install variant of run.sh into ProgramDir and starts it in a
// new terminal: "sudo apt install " followed by the package name.
void writeAndLaunchInstall(const QString &packageName);
}  // namespace LaunchScript
