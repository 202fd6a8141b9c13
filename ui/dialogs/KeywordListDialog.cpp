#include "ui/dialogs/KeywordListDialog.h"

#include "app/Dpi.h"

#include <QLineEdit>
#include <QRadioButton>

TForm4::TForm4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Список ключевых слов"));
    setFixedSize(Dpi::px(681), Dpi::px(564));
}
