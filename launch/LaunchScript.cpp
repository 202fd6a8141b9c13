#include "launch/LaunchScript.h"

namespace LaunchScript {
// Placeholder until the launch script lands.
void writeAndLaunchInstall(const QString &) {}
}  // namespace LaunchScript
