#include "ui/main/FileDialogs.h"

TFileDialog::TFileDialog(Kind kind, const QString &filter, QObject *parent)
    : QObject(parent), Filter(filter), m_kind(kind)
{
}

bool TFileDialog::Execute()
{
    // The dialog itself comes with the document commands.
    return false;
}
