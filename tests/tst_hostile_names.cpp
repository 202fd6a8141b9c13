// Hostile document names through all three run commands, with the real
// bash running the launch script and a stand-in terminal that starts its
// command as xterm would (no shell of its own). Each name either runs as
// the file it names or fails with a clear error; no name ever runs a
// command of its own.
#include "app/AppState.h"
#include "app/PathRules.h"
#include "launch/ProcessRunner.h"
#include "testsupport/LaunchTestCase.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QtTest>

using TestSupport::errorOf;

namespace {
const char *const kNames[] = {
    "my prog 1.py",                // blanks
    "it's.py",                     // single quote
    "say \"hi\".py",               // double quote
    "a\" b.py",                    // double quote before a blank
    "a' b\".py",                   // both quotes, one stretch holds
    "a\" b' c.py",                 // both quotes, no quoting keeps it one word
    "$(touch pwned).py",           // command substitution
    "`touch pwned`.py",            // backquotes
    "x\\$(touch pwned).py",        // backslash before a substitution
    "new\nline.py",                // line end
    "new\n$(touch pwned).py",      // line end before a substitution
    "tab\there.py",                // tab
    "-c.py",                       // leading dash
    "--version.py",                // an option's name
    "a\"; touch pwned; \".py",     // breaking out of double quotes
    "a'; touch pwned; '.py",       // breaking out of single quotes
    "$HOME ${PATH} *.py",          // expansions and a glob
    "a; touch pwned & | > <.py",   // operators
};
}  // namespace

class TestHostileNames : public LaunchTestCase {
    Q_OBJECT
private slots:
    void runsTheFileOrFailsClearly_data();
    void runsTheFileOrFailsClearly();

private:
    void prepare(LaunchSandbox &sandbox) override;
};

void TestHostileNames::prepare(LaunchSandbox &sandbox)
{
    // Like xterm -e: the words after the option are started as they are.
    sandbox.fakes.addPlain(QStringLiteral("xterm"), "#!/bin/bash\n[ \"$1\" = -e ] && shift\nexec \"$@\" </dev/null\n", true);
    sandbox.fakes.add(QStringLiteral("python3"));
}

void TestHostileNames::runsTheFileOrFailsClearly_data()
{
    QTest::addColumn<QString>("handler");
    QTest::addColumn<QString>("name");
    for (const char *handler : {"direct", "script", "windowed"})
        for (const char *name : kNames)
            QTest::addRow("%s %s", handler, QByteArray(name).replace('\n', "\\n").replace('\t', "\\t").constData())
                << handler << QString::fromUtf8(name);
}

void TestHostileNames::runsTheFileOrFailsClearly()
{
    QFETCH(QString, handler);
    QFETCH(QString, name);
    // Named as opening it names it: the folder is what precedes the last
    // slash or backslash, so a backslash in the name points the script run
    // at a folder that does not exist.
    CurrentFile = m_sandbox->docs() + QLatin1Char('/') + name;
    CurrentDir = PathRules::directoryPart(CurrentFile) + QLatin1Char('/');
    Form1->SynEdit1->setLines({"print('hi')"});

    QString error;
    if (handler == QLatin1String("direct")) {
        error = errorOf([] { Form1->SpeedButton2Click(nullptr); });
        Form1->ProcessUTF8_1->WaitOnExit();
    } else if (handler == QLatin1String("windowed")) {
        error = errorOf([] { Form1->SpeedButton3Click(nullptr); });
        Form1->ProcessUTF8_2->WaitOnExit();
    } else {
        error = errorOf([] { Form1->SpeedButton1Click(nullptr); });
        Form1->ProcessUTF8_1->WaitOnExit();
    }
    QCOMPARE(Form1->SynEdit1->lines(), QList<QByteArray>{"print('hi')"});
    const Record python = m_sandbox->fakes.record(QStringLiteral("python3"));
    if (!error.isEmpty()) {
        // Refused before anything starts: a name that no quoting keeps
        // whole, or the script run's folder that is not there.
        if (name.contains(QLatin1Char('\\')) && handler == QLatin1String("script"))
            QCOMPARE(error, QStringLiteral("No such file or directory"));
        else
            QCOMPARE(error, QStringLiteral("The path \"%1\" cannot be passed on as one argument: it holds both "
                                           "quote characters")
                                .arg(CurrentFile));
        QVERIFY(name.contains(QLatin1Char('\\')) ||
                (name.contains(QLatin1Char('"')) && name.contains(QLatin1Char('\''))));
        QVERIFY(!python.exists);
    } else {
        // The document was saved under its own name.
        QCOMPARE(TestSupport::readFile(CurrentFile), QByteArray("print('hi')\n"));
        // The interpreter got exactly one argument, naming the document.
        QVERIFY2(python.exists, "the interpreter never started");
        QCOMPARE(python.args.size(), 2);
        const QString arg = python.args.at(1);
        const QString runFrom = python.cwd + QLatin1Char('/');
        const QString resolved = arg.startsWith(QLatin1Char('/')) ? arg : runFrom + arg;
        QCOMPARE(QFileInfo(resolved).canonicalFilePath(), QFileInfo(CurrentFile).canonicalFilePath());
    }
    for (const QString &dir : {CurrentDir, ProgramDir, m_sandbox->elsewhere() + QLatin1Char('/'),
                               m_sandbox->fakes.bin() + QLatin1Char('/')})
        QVERIFY2(!QFile::exists(dir + QStringLiteral("pwned")), qPrintable(dir));
}

QTEST_MAIN(TestHostileNames)
#include "tst_hostile_names.moc"
