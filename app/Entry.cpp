#include "app/Entry.h"

#include "app/AppState.h"
#include "app/Errors.h"
#include "app/ProgramArguments.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/InstallerDialog.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/dialogs/KeywordListDialog.h"
#include "ui/main/PictureLists.h"
#include "ui/main/TForm1.h"
#include "ui/main/ToolkitTranslation.h"

#include <QApplication>
#include <csignal>

namespace {
// A failure that slips past a handler's own guard still reaches the error
// display instead of ending the program.
class KorvelApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        bool result = false;
        guarded([&] { result = QApplication::notify(receiver, event); });
        return result;
    }
};
}  // namespace

int korvelMain(int argc, char **argv, const std::function<int()> &afterStart)
{
    // A save that meets the file-size limit must fail with an error, not
    // kill the program with the user's text in it.
    std::signal(SIGXFSZ, SIG_IGN);

    QApplication::setApplicationName(QStringLiteral("Korvel"));
    // The toolkit sees the program's name only: "-reverse", "-style x" or
    // "-platform x" on the command line name a document, not an option.
    ProgramArguments::take(argc, argv);
    static char fallbackName[] = "Korvel";
    char *toolkitArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    int toolkitArgc = 1;
    KorvelApplication app(toolkitArgc, toolkitArgv);
    installToolkitTranslation(app);
    QApplication::setWindowIcon(PictureList::applicationIcon());

    createWindows();

    int status = 0;
    if (afterStart) {
        status = afterStart();
    } else {
        Form1->showMaximized();
        app.exec();
    }
    destroyWindows();
    return status;
}

void createWindows()
{
    Form1 = new TForm1;
    Form5 = new TForm5(Form1);
    Form4 = new TForm4(Form1);
    Form3 = new TForm3(Form1);
    Form6 = new TForm6(Form1);
}

void destroyWindows()
{
    delete Form1;  // the dialogs are its children
    Form1 = nullptr;
    Form3 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
    Form6 = nullptr;
}
