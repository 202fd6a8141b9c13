/*
 * Builds the "Параметры" dialog at 96-dpi coordinates and turns its six radio buttons into the
 * Interpreter command. Typing or browsing a path checks RadioButton2, whose text field then
 * supplies the command. "ОК" applies the choice and closes; "Сохранить" applies it and writes it
 * as the single line of alter.ini; "Закрыть" closes and leaves Interpreter as it was. Both "ОК"
 * and "Сохранить" read the buttons through applyChoice, so they always agree.
 */
#include "ui/dialogs/InterpreterDialog.h"

#include "app/AppState.h"
#include "app/Dpi.h"
#include "app/Errors.h"
#include "app/TextLines.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

TForm6::TForm6(QWidget *parent)
    : DialogFrame(parent, "Form6", QStringLiteral("Параметры"), 530, 289)
{
    // Only the two labels get this bold 13-pixel font, scaled by Dpi. The radio buttons and push
    // buttons keep the dialog's own font.
    QFont labelFont(QStringLiteral("Sans"));
    labelFont.setPixelSize(Dpi::px(13));
    labelFont.setBold(true);
    auto label = [&](const char *name, const QString &caption, int left, int top, int width, int height) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QLatin1String(name));
        l->setFont(labelFont);
        place(l, left, top, width, height);
        // A label grows with its text, so a wider font never cuts it off.
        if (l->sizeHint().width() > l->width())
            l->resize(l->sizeHint().width(), l->height());
        return l;
    };
    auto radio = [&](const char *name, const QString &caption, int left, int top, int width, int height) {
        auto *r = new QRadioButton(caption, this);
        r->setObjectName(QLatin1String(name));
        place(r, left, top, width, height);
        return r;
    };

    Label1 = label("Label1", QStringLiteral("По умолчанию:"), 16, 8, 105, 18);
    RadioButton1 = radio("RadioButton1", QStringLiteral("python3.5"), 16, 32, 85, 21);
    Label2 = label("Label2", QStringLiteral("Альтернативные интерпретаторы:"), 16, 64, 238, 18);
    RadioButton4 = radio("RadioButton4", QStringLiteral("python3.7"), 16, 88, 85, 21);
    RadioButton5 = radio("RadioButton5", QStringLiteral("python3.8"), 128, 88, 85, 21);
    RadioButton6 = radio("RadioButton6", QStringLiteral("python3.9"), 16, 120, 85, 21);
    RadioButton3 = radio("RadioButton3", QStringLiteral("python3.10"), 128, 120, 92, 21);
    // This button has no caption: the line edit placed beside it serves as its label and as its
    // value.
    RadioButton2 = radio("RadioButton2", QString(), 16, 160, 21, 21);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    place(Edit1, 48, 157, 416, 30);
    Button1 = button(this, "Button1", QStringLiteral("..."), 472, 157, 48, 31);
    Button4 = button(this, "Button4", QStringLiteral("Сохранить"), 144, 216, 139, 33);
    // Cyrillic О and К.
    Button2 = button(this, "Button2", QStringLiteral("\u041E\u041A"), 288, 216, 112, 33);
    Button3 = button(this, "Button3", QStringLiteral("Закрыть"), 408, 216, 112, 33);
    // All six radio buttons share this parent, so Qt makes them one exclusive group. Checking the
    // default here means applyChoice finds one checked from the start.
    RadioButton1->setChecked(true);

    // The tab order differs from the on-screen layout. The loop links each widget to the next, so
    // eleven widgets give ten links.
    QWidget *order[] = {RadioButton1, Edit1,        Button1, Button2,      Button3,     RadioButton2,
                        RadioButton3, Button4,      RadioButton4, RadioButton5, RadioButton6};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // textChanged fires both for typing and for the setText in Button1Click, so a browsed path
    // checks RadioButton2 as well.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit1Change(Edit1); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(Button2); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { guarded([this] { Button3Click(Button3); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { guarded([this] { Button4Click(Button4); }); });
}

void TForm6::applyChoice()
{
    // Tested in this order; exactly one is checked. The default button is
    // captioned python3.5 but starts whatever python3 the system has.
    if (RadioButton1->isChecked())
        Interpreter = QStringLiteral("python3");
    // The field's text is taken as it stands. With RadioButton2 checked and the field empty,
    // Interpreter becomes an empty string.
    if (RadioButton2->isChecked())
        Interpreter = Edit1->text();
    if (RadioButton3->isChecked())
        Interpreter = QStringLiteral("python3.10");
    if (RadioButton4->isChecked())
        Interpreter = QStringLiteral("python3.7");
    if (RadioButton5->isChecked())
        Interpreter = QStringLiteral("python3.8");
    if (RadioButton6->isChecked())
        Interpreter = QStringLiteral("python3.9");
}

void TForm6::Edit1Change(QObject *)
{
    // Clearing the field does not uncheck RadioButton2. Only non-empty text checks it.
    if (!Edit1->text().isEmpty())
        RadioButton2->setChecked(true);
}

void TForm6::Button1Click(QObject *)
{
    // Made on first use: a file dialog is the dearest thing to build, and
    // every window is built at start-up.
    if (!OpenDialog1) {
        // The file dialog is parented to this dialog and kept after use, so later browses reuse
        // the same dialog.
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    }
    // exec blocks until the user picks a file or cancels. Cancelling leaves the field untouched.
    if (OpenDialog1->exec() != QDialog::Accepted)
        return;
    const QStringList files = OpenDialog1->selectedFiles();
    if (files.isEmpty())
        return;
    const QString path = files.first();
    // Browsing the file already in the field is still a choice of it.
    if (Edit1->text() == path)
        Edit1Change(Edit1);
    else
        Edit1->setText(path);
}

void TForm6::Button2Click(QObject *)
{
    // The choice is applied before closing. "Закрыть" skips this step, so closing that way keeps
    // the previous Interpreter.
    applyChoice();
    close();
}

void TForm6::Button3Click(QObject *) { close(); }

void TForm6::Button4Click(QObject *)
{
    // alter.ini is a relative name, so it is written in whatever directory is current once
    // ProgramDir has been made the working directory.
    changeWorkingDirectory(ProgramDir);
    auto lines = std::make_unique<TextLines>();
    lines->clear();
    applyChoice();
    // The file holds one line: the command that applyChoice has just set.
    lines->add(Interpreter);
    lines->saveToFile(QStringLiteral("alter.ini"));
}
