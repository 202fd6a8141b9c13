// Starts /bin/true through a process runner while the process limit
// allows no new process, and prints what the runner raised.
#include "app/Errors.h"
#include "launch/ProcessRunner.h"

#include <QCoreApplication>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const rlimit none = {0, 0};
    if (::setrlimit(RLIMIT_NPROC, &none) != 0)
        return 2;
    // The limit does not hold for root: become nobody first.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
        return 3;
    ProcessUTF8 runner(false, nullptr);
    runner.setCommandLine(QStringLiteral("/bin/true"));
    try {
        runner.Execute();
        std::printf("started\n");
    } catch (const KorvelError &e) {
        std::printf("%s\n", e.message().toUtf8().constData());
    }
    // Out without the exit handlers: under the sanitizers the leak check
    // would need a thread of its own, which the limit refuses too.
    std::fflush(stdout);
    ::_exit(0);
}
