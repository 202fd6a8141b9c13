// The main window's lifecycle handlers: what start-up reads, the saved
// interpreter applied at the first activation, the clipboard kept at exit.
#include "app/AppState.h"
#include "app/ByteText.h"
#include "app/Errors.h"
#include "app/PathRules.h"
#include "app/ProgramArguments.h"
#include "app/TextLines.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>

void TForm1::FormCreate(QObject *)
{
    ScriptLines = new TextLines;
    AlterLines = new TextLines;
    OsName = QStringLiteral("linux");
    Interpreter = QStringLiteral("python3");
    if (OsName == QLatin1String("linux"))
        PathSep = QStringLiteral("/");
    if (OsName == QLatin1String("linux"))
        ScriptName = QStringLiteral("run.sh");

    // A file that cannot be opened here is not worth a message: the user
    // simply starts with an empty editor.
    try {
        ExePath = PathRules::executablePath();
        const QString argument = ProgramArguments::document();
        // Resolved now, so that later changes of the working directory
        // cannot send the user's text to another folder.
        CurrentFile = PathRules::absoluteFromWorkingDirectory(argument);
        ProgramDir = PathRules::directoryPart(ExePath) + PathSep;
        CurrentDir = PathRules::directoryPart(CurrentFile) + PathSep;
        SynEdit1->clearAll();
        SynEdit1->loadLinesFromFile(CurrentFile);
        setCaption(argument);
    } catch (const std::exception &) {
    }

    VersionText = QStringLiteral("  [Версия 0.077]  ");
    Label1->setText(VersionText);

    // The settings files: a file that exists but cannot be read is an error
    // worth showing; the rest of start-up goes on after it.
    guarded([this] {
        const QString words = PathRules::directoryPart(ExePath) + PathSep + QStringLiteral("key_korvel.ini");
        if (PathRules::fileExists(words))
            SynCompletion1->loadFromFile(words);
        const QString alter = PathRules::directoryPart(ExePath) + PathSep + QStringLiteral("alter.ini");
        if (PathRules::fileExists(alter))
            AlterLines->loadFromFile(alter);
        if (AlterLines->count() > 0)
            SavedInterpreter = ByteText::toText((*AlterLines)[0]);
    });
    delete ScriptLines;
    delete AlterLines;
    ScriptLines = nullptr;
    AlterLines = nullptr;
}

void TForm1::FormActivate(QObject *)
{
    if (!Form6)  // a main window made on its own, as tests do
        return;
    struct Choice {
        const char *saved;
        QRadioButton *button;
    };
    const Choice choices[] = {
        {"python3", Form6->RadioButton1},    {"python3.10", Form6->RadioButton3},
        {"python3.7", Form6->RadioButton4},  {"python3.8", Form6->RadioButton5},
        {"python3.9", Form6->RadioButton6},
    };
    if (SavedInterpreter.isEmpty()) {
        Interpreter = QStringLiteral("python3");
        Form6->RadioButton1->setChecked(true);
        return;
    }
    for (const Choice &c : choices) {
        if (SavedInterpreter == QLatin1String(c.saved)) {
            Interpreter = SavedInterpreter;
            c.button->setChecked(true);
            return;
        }
    }
    Interpreter = SavedInterpreter;
    Form6->RadioButton2->setChecked(true);
}

void TForm1::FormClose(QObject *)
{
    // Owning the clipboard at exit lets the toolkit hand its text to the
    // desktop's clipboard manager, so a copy survives the program.
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard->text(QClipboard::Clipboard);
    clipboard->setText(text, QClipboard::Clipboard);
}
