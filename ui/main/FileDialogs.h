#pragma once
#include <QObject>
#include <QString>

// A file dialog that remembers its last confirmed path and applies the
// extension rule on confirmation.
class TFileDialog : public QObject {
    Q_OBJECT
public:
    enum class Kind { Open, Save };
    TFileDialog(Kind kind, const QString &filter, QObject *parent);

    // Shows the dialog; true when the user confirmed a file.
    bool Execute();
    QString FileName;
    QString Filter;
    QString DefaultExt = QStringLiteral(".py");

private:
    Kind m_kind;
};
