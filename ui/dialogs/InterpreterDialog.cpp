#include "ui/dialogs/InterpreterDialog.h"

#include "app/Dpi.h"

#include <QLineEdit>
#include <QRadioButton>

TForm6::TForm6(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(QStringLiteral("Параметры"));
    setFixedSize(Dpi::px(530), Dpi::px(289));
    RadioButton1 = new QRadioButton(QStringLiteral("python3.5"), this);
    RadioButton2 = new QRadioButton(this);
    RadioButton3 = new QRadioButton(QStringLiteral("python3.10"), this);
    RadioButton4 = new QRadioButton(QStringLiteral("python3.7"), this);
    RadioButton5 = new QRadioButton(QStringLiteral("python3.8"), this);
    RadioButton6 = new QRadioButton(QStringLiteral("python3.9"), this);
    RadioButton1->setChecked(true);
    Edit1 = new QLineEdit(this);
}
