#include "ui/dialogs/InstallerDialog.h"

#include "app/Dpi.h"

#include <QLineEdit>
#include <QRadioButton>

TForm3::TForm3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Установить python-пакеты"));
    setFixedSize(Dpi::px(456), Dpi::px(513));
}
