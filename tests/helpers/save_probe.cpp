// Saves N bytes of "x" through the program's own entry and save path, then
// prints the error text if any. Tests run it under a file-size limit.
#include "app/Entry.h"
#include "app/Errors.h"
#include "app/FileStore.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const QByteArray bytes(std::atoi(argv[2]), 'x');
    int fakeArgc = 1;
    return korvelMain(fakeArgc, argv, [&] {
        try {
            FileStore::save(path, bytes);
            std::printf("saved\n");
        } catch (const KorvelError &e) {
            std::printf("%s\n", e.message().toUtf8().constData());
        }
        return 0;
    });
}
