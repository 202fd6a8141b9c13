#include "ui/dialogs/AboutDialog.h"

#include "app/Dpi.h"

#include <QLineEdit>
#include <QRadioButton>

TForm5::TForm5(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("О проекте Mirel"));
    setFixedSize(Dpi::px(467), Dpi::px(315));
}
