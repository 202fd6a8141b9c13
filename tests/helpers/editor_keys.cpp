// Drives the real editor of a main window offscreen with key sequences and
// checks what must hold after each key and after each sequence. A failed
// assertion inside the editing component ends this process, so the test
// that starts it can still name the run and the key.
//   editor_keys FIRST COUNT   runs FIRST..FIRST+COUNT-1 (EditorKeyScript)
//   editor_keys --print RUN   the keys of a run, one a line
//   editor_keys DOC           one sequence from standard input, one key a
//                             line, on document number DOC
// Prints "run R ok KEYS" per clean run, "run R fail STEP: reason" for a
// broken rule (exit status 1); an abort prints "run R abort STEP".
#include "tests/EditorTestKit.h"
#include "tests/helpers/EditorKeyScript.h"
#include "ui/main/TForm1.h"

#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
using Sci = QsciScintillaBase;

volatile sig_atomic_t g_run = -1;
volatile sig_atomic_t g_step = -1;

void writeNumber(long n)
{
    char buffer[24];
    int i = sizeof buffer;
    bool negative = n < 0;
    unsigned long u = negative ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    do {
        buffer[--i] = char('0' + u % 10);
        u /= 10;
    } while (u && i > 1);
    if (negative)
        buffer[--i] = '-';
    (void)!write(STDOUT_FILENO, buffer + i, sizeof buffer - i);
}

extern "C" void onAbort(int)
{
    // Only async-signal-safe calls: the process is going down.
    (void)!write(STDOUT_FILENO, "run ", 4);
    writeNumber(g_run);
    (void)!write(STDOUT_FILENO, " abort ", 7);
    writeNumber(g_step);
    (void)!write(STDOUT_FILENO, "\n", 1);
    signal(SIGABRT, SIG_DFL);
    raise(SIGABRT);
}

QByteArray rawText(const TSynEdit *editor)
{
    const long length = editor->SendScintilla(Sci::SCI_GETLENGTH);
    const char *p = static_cast<const char *>(editor->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER));
    return QByteArray(p, length);
}

// What the component needs to go on safely: every position it holds lies in
// the document, and a column selection's corners agree with its lines.
QString selectionProblem(const TSynEdit *e)
{
    const long length = e->SendScintilla(Sci::SCI_GETLENGTH);
    auto outside = [length](long pos) { return pos < 0 || pos > length; };
    const long count = e->SendScintilla(Sci::SCI_GETSELECTIONS);
    for (long i = 0; i < count; ++i) {
        const long caret = e->SendScintilla(Sci::SCI_GETSELECTIONNCARET, static_cast<unsigned long>(i));
        const long anchor = e->SendScintilla(Sci::SCI_GETSELECTIONNANCHOR, static_cast<unsigned long>(i));
        if (outside(caret) || outside(anchor))
            return QStringLiteral("selection %1 is %2..%3 in a document of %4").arg(i).arg(anchor).arg(caret).arg(length);
    }
    const long mode = e->SendScintilla(Sci::SCI_GETSELECTIONMODE);
    // The one kind whose corners the component leaves behind when the text
    // changes; the editor sets it up again after every action.
    if (mode == Sci::SC_SEL_THIN)
        return QStringLiteral("a thin column selection is left");
    if (mode == Sci::SC_SEL_RECTANGLE) {
        const long caret = e->SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONCARET);
        const long anchor = e->SendScintilla(Sci::SCI_GETRECTANGULARSELECTIONANCHOR);
        if (outside(caret) || outside(anchor))
            return QStringLiteral("column selection %1..%2 in a document of %3").arg(anchor).arg(caret).arg(length);
    }
    if (outside(e->SendScintilla(Sci::SCI_GETCURRENTPOS)) || outside(e->SendScintilla(Sci::SCI_GETANCHOR)))
        return QStringLiteral("caret outside the document");
    if (outside(e->caretPosition()))
        return QStringLiteral("caret position %1 outside the document").arg(e->caretPosition());
    return {};
}

class Runner {
public:
    explicit Runner(const QTemporaryDir &dir) : m_dir(dir) {}

    // Empty when every rule held; otherwise the failing step and the rule.
    QString run(int document, const QStringList &keys)
    {
        const QString path = m_dir.filePath(QStringLiteral("doc.py"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("-1: cannot write the document");
        file.write(EditorKeyScript::documents().at(document).bytes);
        file.close();
        QApplication::clipboard()->clear();

        TForm1 form;
        form.show();
        form.activateWindow();
        TSynEdit *editor = form.SynEdit1;
        editor->setFocus();
        editor->completion()->setItemList(EditorKeyScript::completionWords());
        editor->loadLinesFromFile(path);
        const QByteArray loaded = rawText(editor);

        for (int step = 0; step < keys.size(); ++step) {
            g_step = step;
            press(form, keys.at(step));
            if (step % 8 == 0)
                QCoreApplication::processEvents();  // lets it paint now and then
            if (const QString problem = selectionProblem(editor); !problem.isEmpty())
                return QStringLiteral("%1: after %2, %3").arg(step).arg(keys.at(step), problem);
        }
        g_step = int(keys.size());
        editor->completion()->close();
        QCoreApplication::processEvents();

        const QList<QByteArray> lines = editor->lines();
        const QString saved = m_dir.filePath(QStringLiteral("saved.py"));
        editor->saveLinesToFile(saved);
        TSynEdit reader;
        reader.loadLinesFromFile(saved);
        if (reader.lines() != lines)
            return QStringLiteral("%1: the saved text does not load back as the editor's text").arg(keys.size());

        const QByteArray final = rawText(editor);
        int undone = 0;
        for (; editor->SendScintilla(Sci::SCI_CANUNDO) && undone < 100000; ++undone)
            EditorTestKit::press(editor, QStringLiteral("^Z"));
        if (rawText(editor) != loaded)
            return QStringLiteral("%1: undoing everything does not give the loaded text back").arg(keys.size());
        for (int redone = 0; redone < undone; ++redone)
            EditorTestKit::press(editor, QStringLiteral("^+Z"));
        if (rawText(editor) != final)
            return QStringLiteral("%1: redoing everything does not give the final text").arg(keys.size());
        if (const QString problem = selectionProblem(editor); !problem.isEmpty())
            return QStringLiteral("%1: after undo and redo, %2").arg(keys.size()).arg(problem);
        return {};
    }

private:
    static void press(TForm1 &form, const QString &key)
    {
        if (!key.startsWith(QLatin1Char('#'))) {
            EditorTestKit::press(form.SynEdit1, key);
            return;
        }
        // The popup menu and the toolbar are reached with the mouse, which
        // closes the completion popup first.
        form.SynEdit1->completion()->close();
        static const QHash<QString, void (TForm1::*)(QObject *)> handlers = {
            {"#M1", &TForm1::MenuItem1Click}, {"#M2", &TForm1::MenuItem2Click}, {"#M3", &TForm1::MenuItem3Click},
            {"#M4", &TForm1::MenuItem4Click}, {"#M5", &TForm1::MenuItem5Click}, {"#M6", &TForm1::MenuItem6Click},
            {"#M7", &TForm1::MenuItem7Click}, {"#F8", &TForm1::SpeedButton8Click}, {"#F9", &TForm1::SpeedButton9Click},
        };
        (form.*handlers.value(key))(nullptr);
    }

    const QTemporaryDir &m_dir;
};
}  // namespace

int main(int argc, char **argv)
{
    std::signal(SIGABRT, onAbort);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Runner runner(dir);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    if (argc == 2) {
        QStringList keys;
        QTextStream in(stdin);
        while (!in.atEnd())
            if (const QString line = in.readLine(); !line.isEmpty())
                keys.append(line);
        g_run = 0;
        const QString problem = runner.run(std::atoi(argv[1]), keys);
        std::printf("run 0 %s\n", problem.isEmpty() ? qPrintable(QStringLiteral("ok %1").arg(keys.size()))
                                                    : qPrintable(QStringLiteral("fail ") + problem));
        return problem.isEmpty() ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--print") == 0) {
        for (const QString &key : EditorKeyScript::runSequence(std::strtoull(argv[2], nullptr, 10)))
            std::printf("%s\n", qPrintable(key));
        return 0;
    }
    if (argc != 3)
        return 2;
    const quint64 first = std::strtoull(argv[1], nullptr, 10);
    const quint64 count = std::strtoull(argv[2], nullptr, 10);
    for (quint64 run = first; run < first + count; ++run) {
        g_run = long(run);
        const QStringList keys = EditorKeyScript::runSequence(run);
        const QString problem = runner.run(EditorKeyScript::documentOf(run), keys);
        if (!problem.isEmpty()) {
            std::printf("run %llu fail %s\n", static_cast<unsigned long long>(run), qPrintable(problem));
            return 1;
        }
        std::printf("run %llu ok %lld\n", static_cast<unsigned long long>(run), static_cast<long long>(keys.size()));
    }
    return 0;
}
