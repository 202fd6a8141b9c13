#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QFileDialog;

// A file open or save dialog that remembers its last confirmed path and
// applies the extension rule on confirmation. Each Execute shows a fresh,
// non-native Qt dialog so that its behaviour is the same on every desktop.
class TFileDialog : public QObject {
    Q_OBJECT
public:
    enum class Kind { Open, Save };
    TFileDialog(Kind kind, const QString &filter, QObject *parent);

    // Shows the dialog modally; true when the user confirmed a file, which
    // is then in FileName. Cancelling changes nothing.
    bool Execute();

    // The last confirmed path (absolute, links resolved); the next showing
    // starts in its folder with its name filled in.
    QString FileName;
    // Caption|pattern pairs separated by "|".
    QString Filter;
    // 1-based, as the choice that is selected when the dialog opens.
    int FilterIndex = 1;
    QString DefaultExt = QStringLiteral(".py");
    // The folder shown while nothing has been confirmed yet; empty means
    // the working directory.
    QString InitialDir;

    struct FilterChoice {
        QString caption;
        QString pattern;
    };
    // The choices a filter string offers, in order.
    static QList<FilterChoice> parseFilter(const QString &filter);

    // The confirmation rule: a name without an extension that names no
    // existing file gets the selected pattern's extension, or the default
    // extension when that pattern has a wildcard there.
    static QString applyExtensionRule(const QString &path, const QString &pattern, const QString &defaultExt);

    // The absolute form of a path with every symbolic link resolved, also
    // for a file that does not exist yet.
    static QString resolvedPath(const QString &path);

    // Tests drive the real dialog through this: it runs once the dialog is
    // on screen, inside its modal loop.
    static std::function<void(QFileDialog *dialog)> onShown;

private:
    Kind m_kind;
};
