#include "testsupport/TestSupport.h"

#include <QCoreApplication>
#include <QFile>
#include <stdexcept>
#include <sys/stat.h>

namespace TestSupport {
QString buildDir() { return qEnvironmentVariable("KORVEL_BUILD_DIR"); }
QString sourceDir() { return qEnvironmentVariable("KORVEL_SOURCE_DIR"); }
QString helperPath(const QString &name) { return buildDir() + QStringLiteral("/tests/helpers/") + name; }

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const KorvelError &e) {
        return e.message();
    }
    return QString();
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

ErrorCapture::ErrorCapture()
{
    ErrorDisplay::setPresenter([this](const QString &text) {
        messages.append(text);
        return ErrorDisplay::Answer::Ok;
    });
}

ErrorCapture::~ErrorCapture() { ErrorDisplay::resetPresenter(); }
}  // namespace TestSupport
