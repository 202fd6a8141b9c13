// Runs every command that writes into the program's folder against the
// folder given, through the real windows, and prints what each one showed
// and what it left behind. The fault tests run it as an unprivileged user
// on a folder without write permission.
//   programdir_probe FOLDER
#include "app/AppState.h"
#include "app/Entry.h"
#include "app/Errors.h"
#include "ui/dialogs/InstallerDialog.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/dialogs/KeywordListDialog.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

static void print(const char *name, const QString &value)
{
    std::printf("%s=[%s]\n", name, value.toUtf8().constData());
}

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    const QString folder = QFile::decodeName(argv[1]);
    int fakeArgc = 1;
    // Start-up reads this helper's own folder; what it reports there is
    // not what the commands do.
    static bool started = false;
    ErrorDisplay::setPresenter([](const QString &text) {
        print(started ? "ERROR" : "STARTUP_ERROR", text.section(QStringLiteral("\n\n"), 0, 0));
        return ErrorDisplay::Answer::Ok;
    });
    return korvelMain(fakeArgc, argv, [&] {
        started = true;
        ExePath = folder + QStringLiteral("/Korvel");
        ProgramDir = folder + QLatin1Char('/');
        OsName = QStringLiteral("linux");
        const QString document = QDir::tempPath() + QStringLiteral("/unsaved.py");
        const std::vector<std::pair<const char *, std::function<void()>>> commands = {
            {"settings", [] { Form6->Button4Click(nullptr); }},
            {"shortcut", [] { Form1->MenuItem28Click(nullptr); }},
            {"scratch", [] { Form1->SpeedButton11Click(nullptr); }},
            {"keywords",
             [] {
                 Form4->ListBox1->addItem(QStringLiteral("print"));
                 Form4->Button2Click(nullptr);
             }},
            {"version", [] { Form1->MenuItem25Click(nullptr); }},
            {"install",
             [] {
                 Form3->Edit1->setText(QStringLiteral("numpy"));
                 Form3->Button1Click(nullptr);
             }},
        };
        for (const auto &[name, command] : commands) {
            CurrentFile = document;
            Form1->SynEdit1->setLines({"keep = 1", "print(keep)"});
            Form1->setWindowTitle(QStringLiteral("Korvel"));
            std::printf("COMMAND=[%s]\n", name);
            guarded(command);
            QStringList lines;
            for (const QByteArray &l : Form1->SynEdit1->lines())
                lines << QString::fromUtf8(l);
            print("Editor", lines.join(QLatin1Char('|')));
            print("CurrentFile", CurrentFile);
            print("Caption", Form1->windowTitle());
        }
        std::fflush(stdout);
        return 0;
    });
}
