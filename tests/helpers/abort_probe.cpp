// Answers the error box with Abort through the program's own terminator.
#include "app/Errors.h"

#include <cstdio>

int main()
{
    ErrorDisplay::setPresenter([](const QString &) { return ErrorDisplay::Answer::Abort; });
    std::printf("before\n");
    std::fflush(stdout);
    guarded([] { throw KorvelError(QStringLiteral("boom")); });
    std::printf("after\n");
    return 3;
}
