#pragma once
#include "app/Errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace TestSupport {
QString buildDir();
QString sourceDir();
QString helperPath(const QString &name);

QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// The message of the KorvelError the action raises; empty when it succeeds.
QString errorOf(const std::function<void()> &action);

// Collects what the error display would show and answers OK.
class ErrorCapture {
public:
    ErrorCapture();
    ~ErrorCapture();
    QStringList messages;  // the box texts
};
}  // namespace TestSupport
