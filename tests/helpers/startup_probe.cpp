// Runs the real start-up, then prints the application state instead of
// entering the event loop. Error boxes are printed and answered with OK.
// Values are printed as bytes (ByteText), so names that are not UTF-8 show
// as they are. $KORVEL_PROBE_STEPS may name commands to run afterwards,
// separated by commas:
//   save      adds the line "# saved" and runs Save
//   windowed  runs the windowed run
//   script    runs the run through the launch script
//   shortcut  writes the desktop shortcut
//   keywords  shows the keyword list, adds the word "added" and saves
#include "app/AppState.h"
#include "app/ByteText.h"
#include "app/Entry.h"
#include "app/Errors.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/dialogs/KeywordListDialog.h"
#include "ui/main/FileDialogs.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <map>
#include <unistd.h>

static void print(const char *name, const QString &value)
{
    std::printf("%s=[%s]\n", name, ByteText::toBytes(value).constData());
}

static QString joined(const QList<QByteArray> &lines)
{
    QStringList texts;
    for (const QByteArray &l : lines)
        texts << ByteText::toText(l);
    return texts.join(QLatin1Char('|'));
}

// The caption as the toolkit hands it to the window system.
static QString shownCaption()
{
    Form1->winId();
    return Form1->windowHandle()->title();
}

int main(int argc, char **argv)
{
    ErrorDisplay::setPresenter([](const QString &text) {
        print("ERROR", text);
        return ErrorDisplay::Answer::Ok;
    });
    // A file dialog would wait for a user: it is reported and cancelled.
    TFileDialog::onShown = [](QFileDialog *dialog) {
        print("ERROR", QStringLiteral("a file dialog was shown"));
        dialog->reject();
    };
    return korvelMain(argc, argv, [] {
        Form1->FormActivate(Form1);
        print("ExePath", ExePath);
        print("ProgramDir", ProgramDir);
        print("CurrentFile", CurrentFile);
        print("CurrentDir", CurrentDir);
        print("Caption", shownCaption());
        print("SavedInterpreter", SavedInterpreter);
        print("Interpreter", Interpreter);
        print("Label1", Form1->findChild<QWidget *>(QStringLiteral("Label1"))->property("text").toString());
        const QList<QByteArray> lines = Form1->SynEdit1->lines();
        print("Editor", joined(lines));
        print("EditorLines", QString::number(lines.size()));
        print("Words", joined(Form1->SynCompletion1->itemList()));
        QRadioButton *radios[] = {Form6->RadioButton1, Form6->RadioButton2, Form6->RadioButton3,
                                  Form6->RadioButton4, Form6->RadioButton5, Form6->RadioButton6};
        for (int i = 0; i < 6; ++i)
            if (radios[i]->isChecked())
                print("Radio", QStringLiteral("RadioButton%1").arg(i + 1));
        print("Edit1", Form6->Edit1->text());
        char cwd[4096];
        print("Cwd", ::getcwd(cwd, sizeof cwd) ? ByteText::toText(QByteArray(cwd)) : QString());
        print("LayoutDirection", QGuiApplication::layoutDirection() == Qt::LeftToRight ? QStringLiteral("ltr")
                                                                                        : QStringLiteral("rtl"));

        const std::map<QString, std::function<void()>> steps = {
            {QStringLiteral("save"),
             [] {
                 Form1->SynEdit1->setLines(Form1->SynEdit1->lines() << "# saved");
                 Form1->SpeedButton5Click(nullptr);
             }},
            {QStringLiteral("windowed"), [] { Form1->SpeedButton3Click(nullptr); }},
            {QStringLiteral("script"), [] { Form1->SpeedButton1Click(nullptr); }},
            {QStringLiteral("shortcut"), [] { Form1->MenuItem28Click(nullptr); }},
            {QStringLiteral("keywords"),
             [] {
                 Form4->FormActivate(Form4);
                 Form4->Edit1->setText(QStringLiteral("added"));
                 Form4->Button3Click(nullptr);
                 Form4->Button2Click(nullptr);
             }},
        };
        for (const QString &step : qEnvironmentVariable("KORVEL_PROBE_STEPS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            print("STEP", step);
            guarded(steps.at(step));
            print("Caption", shownCaption());
            print("CurrentFile", CurrentFile);
        }
        std::fflush(stdout);
        return 0;
    });
}
