#pragma once
// Fake programs for the launch tests: a temporary bin directory whose
// entries are links to argv_recorder under the names a test needs
// ("xterm", "python3", "chmod", ...), and the records they leave.
#include "app/ByteText.h"
#include "testsupport/TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

struct Record {
    bool exists = false;
    QString cwd;
    QStringList args;
    QStringList fds;
    QString sigign, sigblk, probe;
};

class FakePrograms {
public:
    FakePrograms()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
        QDir(m_dir.path()).mkpath(QStringLiteral("records"));
        qputenv("KORVEL_RECORD_DIR", QFile::encodeName(recordDir()));
    }
    QString bin() const { return m_dir.path() + QStringLiteral("/bin"); }
    QString recordDir() const { return m_dir.path() + QStringLiteral("/records"); }

    // Links the recorder into bin under this name.
    void add(const QString &name)
    {
        QFile::link(TestSupport::helperPath(QStringLiteral("argv_recorder")), bin() + QLatin1Char('/') + name);
    }
    // A file of that name in bin that is not a program.
    void addPlain(const QString &name, const QByteArray &content = "not a program\n", bool executable = false)
    {
        const QString path = bin() + QLatin1Char('/') + name;
        TestSupport::writeFile(path, content);
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }

    Record record(const QString &name) const
    {
        Record r;
        QFile f(recordDir() + QLatin1Char('/') + name);
        if (!f.open(QIODevice::ReadOnly))
            return r;
        r.exists = true;
        const QList<QByteArray> parts = f.readAll().split('\0');
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            const QByteArray &key = parts[i];
            const QString value = ByteText::toText(parts[i + 1]);
            if (key == "cwd") r.cwd = value;
            else if (key == "arg") r.args << value;
            else if (key == "fd") r.fds << value;
            else if (key == "sigign") r.sigign = value;
            else if (key == "sigblk") r.sigblk = value;
            else if (key == "probe") r.probe = value;
        }
        return r;
    }
    // Polls for the record while the event loop keeps running.
    Record waitRecord(const QString &name, int ms = 10000) const
    {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            Record r = record(name);
            if (r.exists)
                return r;
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        return record(name);
    }
    void clearRecords() const
    {
        for (const QString &f : QDir(recordDir()).entryList(QDir::Files))
            QFile::remove(recordDir() + QLatin1Char('/') + f);
    }

private:
    QTemporaryDir m_dir;
};

// Sets an environment variable for the life of a test and puts it back.
class EnvGuard {
public:
    explicit EnvGuard(const char *name) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }
    void set(const QByteArray &value) { qputenv(m_name, value); }
    void set(const QString &value) { qputenv(m_name, QFile::encodeName(value)); }
    void unset() { qunsetenv(m_name); }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_value;
};
