// Opens a document the way the command line does (through the real
// start-up into the real editor), optionally adds a line of N bytes, and
// saves it with the editor's Save command. Prints what the error box showed
// at each step and what the editor held.
//   document_probe FILE [EXTRA_BYTES]
#include "app/AppState.h"
#include "app/Entry.h"
#include "app/Errors.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

static void print(const char *name, const QString &value)
{
    std::printf("%s=[%s]\n", name, value.toUtf8().constData());
    std::fflush(stdout);
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    const qsizetype extra = argc > 2 ? std::atoll(argv[2]) : 0;
    ErrorDisplay::setPresenter([](const QString &text) {
        print("ERROR", text.section(QStringLiteral("\n\n"), 0, 0));
        return ErrorDisplay::Answer::Ok;
    });
    int fakeArgc = 2;
    QElapsedTimer clock;
    clock.start();
    return korvelMain(fakeArgc, argv, [&] {
        print("OpenMs", QString::number(clock.restart()));
        print("CurrentFile", CurrentFile);
        QList<QByteArray> lines = Form1->SynEdit1->lines();
        print("EditorLines", QString::number(lines.size()));
        if (extra > 0) {
            lines.append(QByteArray(extra, 'x'));
            Form1->SynEdit1->setLines(lines);
        }
        print("SAVE", QString());
        clock.restart();
        guarded([] { Form1->SpeedButton5Click(nullptr); });
        print("SaveMs", QString::number(clock.elapsed()));
        print("CurrentFile", CurrentFile);
        print("EditorLinesAfter", QString::number(Form1->SynEdit1->lines().size()));
        return 0;
    });
}
