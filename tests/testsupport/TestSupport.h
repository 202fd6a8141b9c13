#pragma once
#include "app/Errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace TestSupport {
QString buildDir();
QString sourceDir();
QString helperPath(const QString &name);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// The message of the KorvelError the action raises; empty when it succeeds.
QString errorOf(const std::function<void()> &action);

// The permission bits of the file (links followed); 0 when there is none.
mode_t modeOf(const QString &path);

// Collects what the error display would show and answers OK.
class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    QStringList messages;  // the box texts
};
}  // namespace TestSupport
