#pragma once
#include "app/Errors.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace TestSupport {
QString buildDir();
QString sourceDir();
QString helperPath(const QString &name);

// Paths are ByteText, so a test can name files that are not UTF-8.
QByteArray readFile(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);
// The names in a folder, "." and ".." left out, sorted.
QStringList entriesOf(const QString &dir);

// A temporary folder that is removed with everything below it, also names
// that are not UTF-8 (which the toolkit's own temporary folder leaves behind).
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

private:
    QString m_path;
};

// Runs a program whose arguments and working directory are bytes (the
// toolkit's process class would pass them through lossy UTF-8). `env` holds
// NAME=value entries that replace or join the test's own environment.
struct RawRun {
    int status = -1;  // the exit status; -1 when it did not end normally
    QByteArray out, err;
};
RawRun runRaw(const QList<QByteArray> &argv, const QByteArray &cwd, const QList<QByteArray> &env = {});

// What a probe printed as NAME=[value] pairs (values may span lines),
// taken as ByteText; the values of ERROR in the order shown.
struct ProbeOutput {
    QMap<QString, QString> state;
    QStringList errors;
};
ProbeOutput parseProbe(const QByteArray &out);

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
