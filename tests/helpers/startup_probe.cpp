// Runs the real start-up, then prints the application state instead of
// entering the event loop. Error boxes are printed and answered with OK.
#include "app/AppState.h"
#include "app/Entry.h"
#include "app/Errors.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <cstdio>

static void print(const char *name, const QString &value)
{
    std::printf("%s=[%s]\n", name, value.toUtf8().constData());
}

int main(int argc, char **argv)
{
    ErrorDisplay::setPresenter([](const QString &text) {
        std::printf("ERROR=[%s]\n", text.toUtf8().constData());
        return ErrorDisplay::Answer::Ok;
    });
    return korvelMain(argc, argv, [] {
        Form1->FormActivate(Form1);
        print("ExePath", ExePath);
        print("ProgramDir", ProgramDir);
        print("CurrentFile", CurrentFile);
        print("CurrentDir", CurrentDir);
        print("Caption", Form1->windowTitle());
        print("SavedInterpreter", SavedInterpreter);
        print("Interpreter", Interpreter);
        print("Label1", Form1->findChild<QWidget *>(QStringLiteral("Label1"))->property("text").toString());
        QStringList lines;
        for (const QByteArray &l : Form1->SynEdit1->lines())
            lines << QString::fromUtf8(l);
        print("Editor", lines.join(QLatin1Char('|')));
        print("EditorLines", QString::number(lines.size()));
        QStringList words;
        for (const QByteArray &w : Form1->SynCompletion1->itemList())
            words << QString::fromUtf8(w);
        print("Words", words.join(QLatin1Char('|')));
        QRadioButton *radios[] = {Form6->RadioButton1, Form6->RadioButton2, Form6->RadioButton3,
                                  Form6->RadioButton4, Form6->RadioButton5, Form6->RadioButton6};
        for (int i = 0; i < 6; ++i)
            if (radios[i]->isChecked())
                print("Radio", QStringLiteral("RadioButton%1").arg(i + 1));
        print("Edit1", Form6->Edit1->text());
        print("Cwd", QDir::currentPath());
        std::fflush(stdout);
        return 0;
    });
}
