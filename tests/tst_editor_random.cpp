// Random key sequences through the real editor of the main window: every
// key of the binding table, column and line selection, bookmarks, typing in
// ASCII and Cyrillic, completion, the popup menu and the font buttons, on a
// few small documents. After every key the selection must lie inside the
// document; after every sequence the saved text must load back as the
// editor's text, and undoing and redoing everything must lead back to the
// loaded and to the final text. The editor runs in a helper process, since
// a failed assertion inside the editing component ends the process it runs
// in; a failure is reported with its run number and the shortest key
// sequence that still fails.
//
// KORVEL_KEY_RUNS (default 80) and KORVEL_KEY_FIRST (default 1) choose the
// run numbers, for longer runs by hand (tests/tst_editor_random in the build
// folder, started directly, finds its helper beside it).
#include "helpers/EditorKeyScript.h"
#include "testsupport/TestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

struct Outcome {
    bool ok = false;
    bool verdict = false;  // the helper named the failing run
    qint64 keys = 0;      // keys of the clean runs
    qint64 runs = 0;      // clean runs
    quint64 failedRun = 0;
    int step = -1;        // the key that failed, or -1 for the checks at the end
    QString what;
};

// Runs the helper and reads its verdict: "run R ok N", "run R fail S: why"
// or "run R abort S".
// The end of what the helper wrote to its error output, without the
// offscreen platform's notes about window calls it ignores.
QString errorTail(QProcess &helper)
{
    QStringList kept;
    for (const QString &line : QString::fromUtf8(helper.readAllStandardError()).split(QLatin1Char('\n')))
        if (!line.startsWith(QLatin1String("This plugin does not support")) && !line.startsWith(QLatin1String("QStandardPaths")))
            kept.append(line);
    return kept.join(QLatin1Char('\n')).trimmed().right(1500);
}

Outcome runHelper(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess helper;
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    helper.setProcessEnvironment(environment);
    // Beside this program when it is started by hand rather than by the test command.
    const QString program = TestSupport::buildDir().isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/helpers/editor_keys")
                                : TestSupport::helperPath(QStringLiteral("editor_keys"));
    helper.start(program, arguments);
    Outcome outcome;
    if (!helper.waitForStarted()) {
        outcome.what = QStringLiteral("the helper did not start");
        return outcome;
    }
    helper.write(input);
    helper.closeWriteChannel();
    helper.waitForFinished(-1);
    const QList<QByteArray> lines = helper.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 4 || words[0] != "run")
            continue;
        if (words[2] == "ok") {
            outcome.keys += words[3].toLongLong();
            ++outcome.runs;
            continue;
        }
        outcome.failedRun = words[1].toULongLong();
        outcome.verdict = true;
        if (words[2] == "abort") {
            outcome.step = words[3].toInt();
            outcome.what = QStringLiteral("the program aborted");
        } else {
            const QString detail = QString::fromUtf8(line).section(QLatin1Char(' '), 3);
            outcome.what = detail.section(QLatin1String(": "), 1);
            outcome.step = outcome.what.startsWith(QLatin1String("after ")) ? detail.section(QLatin1Char(':'), 0, 0).toInt() : -1;
        }
        outcome.what += QLatin1Char('\n') + errorTail(helper);
        return outcome;
    }
    outcome.ok = helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
    if (!outcome.ok)
        outcome.what = QStringLiteral("the helper ended without a verdict:\n") + errorTail(helper);
    return outcome;
}

// What kind of failure it is: its first line without the numbers, so that
// a shorter sequence counts only when it fails the same way.
QString kindOf(const QString &what)
{
    QString kind = what.section(QLatin1Char('\n'), 0, 0);
    kind.remove(QRegularExpression(QStringLiteral("[0-9]+")));
    return kind;
}

bool sequenceFails(int document, const QStringList &keys, const QString &kind)
{
    const Outcome outcome = runHelper({QString::number(document)}, keys.join(QLatin1Char('\n')).toUtf8());
    return !outcome.ok && kindOf(outcome.what) == kind;
}

// The shortest failing sequence this finds by leaving out ever smaller
// pieces (delta debugging), within a bounded time.
QStringList shrink(int document, QStringList keys, const QString &kind)
{
    QElapsedTimer clock;
    clock.start();
    int pieces = 2;
    while (keys.size() >= 2 && clock.elapsed() < 240000) {
        const qsizetype size = (keys.size() + pieces - 1) / pieces;
        bool smaller = false;
        for (qsizetype from = 0; from < keys.size() && !smaller; from += size) {
            QStringList without = keys.mid(0, from) + keys.mid(from + size);
            if (sequenceFails(document, without, kind)) {
                keys = without;
                pieces = std::max(pieces - 1, 2);
                smaller = true;
            }
        }
        if (!smaller) {
            if (pieces >= keys.size())
                break;
            pieces = int(std::min<qsizetype>(keys.size(), 2 * pieces));
        }
    }
    return keys;
}

int documentNamed(const char *name)
{
    const QList<EditorKeyScript::Document> &documents = EditorKeyScript::documents();
    for (int i = 0; i < documents.size(); ++i)
        if (qstrcmp(documents[i].name, name) == 0)
            return i;
    return -1;
}

}  // namespace

class tst_editor_random : public QObject {
    Q_OBJECT
private slots:
    // Sequences the random runs found failing, shortened; each guards its fault.
    void regressions_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("keys");
        // A column cut leaves a "thin" selection whose corners the component
        // does not move with later edits; after Ctrl+T moves the text under
        // them, Ctrl+N or Tab would insert where the text had been (abort).
        QTest::newRow("column cut, Ctrl+T, Ctrl+N") << "60 lines" << "'a ^+!End +Up ^+Y +!PgDn ^X ^T ^N";
        QTest::newRow("column cut, Ctrl+T, Tab") << "60 lines" << "'a ^+!End +Up ^+Y +!PgDn ^X ^T Tab";
        QTest::newRow("column cut, Ctrl+T, Enter") << "60 lines" << "'a ^+!End +Up ^+Y +!PgDn ^X ^T Enter";
        // Typing over a column selection leaves the same kind of selection,
        // and any later edit moves the text from under its corners.
        QTest::newRow("column typed over, Ctrl+Y") << "Cyrillic" << "^+PgDn +!Down 'c ^Y";
        QTest::newRow("column typed over, bookmark, Ctrl+T") << "Cyrillic" << "^+0 ^+End ^+!End '# ^0 ^T";
        QTest::newRow("column typed over, bookmark, Delete") << "Cyrillic" << "^+0 +PgDn ^+!PgDn 'ё ^0 Del";
        QTest::newRow("column mode, typing, unindent") << "60 lines" << "^A '- ^+C +Home Space ^+U";
        QTest::newRow("column mode, Shift+Tab, Shift+Ctrl+Y") << "Cyrillic" << "^+C +PgDn 'a +Tab ^+Y";
        QTest::newRow("column mode, select all, typing, Ctrl+Backspace") << "one line" << "^+C ^A '1 ^BS";
        QTest::newRow("column cut with Shift+Delete, Shift+Ctrl+Y") << "2000-character line"
                                                                    << "#M7 +!PgDn +Del ^+PgUp ^+Y";
        // Trimming blanks as an edit of its own whenever the caret leaves a
        // line would make each undo trim again and clear the redo history.
        QTest::newRow("blank, Ctrl+N") << "60 lines" << "Space ^N";
        QTest::newRow("typed after a page down") << "Cyrillic" << "'[ +PgDn 'a";
        QTest::newRow("line mode, blank, keep-open lines") << "2000-character line" << "^+L Space #M7";
        QTest::newRow("menu commands in the line and column modes") << "60 lines"
                                                                  << "#M4 +BS #M7 End ^PgDn '( +!Up ^+L +!Down #M1 BS";
    }
    void regressions()
    {
        QFETCH(QString, document);
        QFETCH(QString, keys);
        const int index = documentNamed(document.toUtf8().constData());
        QVERIFY(index >= 0);
        const Outcome outcome = runHelper({QString::number(index)}, keys.split(QLatin1Char(' ')).join(QLatin1Char('\n')).toUtf8());
        QVERIFY2(outcome.ok, qPrintable(outcome.what));
    }

    void randomRuns()
    {
        const quint64 first = qEnvironmentVariableIsSet("KORVEL_KEY_FIRST") ? qEnvironmentVariable("KORVEL_KEY_FIRST").toULongLong() : 1;
        const quint64 count = qEnvironmentVariableIsSet("KORVEL_KEY_RUNS") ? qEnvironmentVariable("KORVEL_KEY_RUNS").toULongLong() : 80;
        QElapsedTimer clock;
        clock.start();
        qint64 keys = 0, runs = 0;
        QList<Outcome> failures;
        for (quint64 run = first; run < first + count;) {
            const Outcome outcome = runHelper({QString::number(run), QString::number(first + count - run)});
            keys += outcome.keys;
            runs += outcome.runs;
            if (outcome.ok)
                break;
            failures.append(outcome);
            if (!outcome.verdict)  // it died at once after its last clean run
                failures.last().failedRun = run + quint64(outcome.runs);
            run = failures.last().failedRun + 1;
        }
        qInfo("%lld runs with %lld keys clean in %.1f s (run numbers %llu to %llu)", runs, keys, clock.elapsed() / 1000.0,
              static_cast<unsigned long long>(first), static_cast<unsigned long long>(first + count - 1));
        if (failures.isEmpty())
            return;
        QString report;
        for (const Outcome &failure : failures)
            report += QStringLiteral("run %1 failed: %2\n").arg(failure.failedRun).arg(failure.what.section(QLatin1Char('\n'), 0, 0));
        // The first failure, replayed and shortened.
        const Outcome &failure = failures.first();
        const int document = EditorKeyScript::documentOf(failure.failedRun);
        QStringList sequence = EditorKeyScript::runSequence(failure.failedRun);
        if (failure.step >= 0)
            sequence = sequence.mid(0, failure.step + 1);
        const QString kind = kindOf(failure.what);
        if (sequenceFails(document, sequence, kind))
            sequence = shrink(document, sequence, kind);
        report += QStringLiteral("run %1 on the document \"%2\", shortest failing keys (%3): %4\n%5")
                      .arg(failure.failedRun)
                      .arg(QString::fromUtf8(EditorKeyScript::documents().at(document).name))
                      .arg(sequence.size())
                      .arg(sequence.join(QLatin1Char(' ')), failure.what);
        QFAIL(qPrintable(report));
    }
};

int main(int argc, char **argv)
{
    // A long run by hand outlasts the test library's five-minute limit.
    if (qEnvironmentVariableIsSet("KORVEL_KEY_RUNS") && !qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "2000000000");
    QCoreApplication app(argc, argv);
    tst_editor_random test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editor_random.moc"
