// Editor micro-benchmarks: the program's own editor widget in a real window,
// driven through its public interface and synthetic key events.
//
//   korvel_microbench --large FILE --medium FILE --words FILE [--runs N] [--out DIR]
//
// Each figure is the median (and the worst) of N measurements; a keystroke
// counts from the key event until the editor has painted its answer.
#include "app/AppState.h"
#include "app/FileStore.h"
#include "ui/dialogs/AboutDialog.h"
#include "ui/dialogs/InstallerDialog.h"
#include "ui/dialogs/InterpreterDialog.h"
#include "ui/dialogs/KeywordListDialog.h"
#include "ui/main/TForm1.h"
#include "ui/main/DocumentFormat.h"
#include "ui/main/SourceEditor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Figure {
    QString name;
    QList<double> ms;
    double target = 0;  // ms; 0 for none
    QString note;
};

QList<Figure> figures;
QStringList memoryNotes;

// Peak resident memory of this process so far, in kB.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Delivers what the last action queued (layout, styling, the repaint) so
// that the time includes the editor's visible answer.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

double timed(const std::function<void()> &action)
{
    QElapsedTimer t;
    t.start();
    action();
    settle();
    return t.nsecsElapsed() / 1e6;
}

Figure &add(const QString &name, double target = 0)
{
    figures.append(Figure{name, {}, target, {}});
    return figures.last();
}

void moveToEnd(TSynEdit *editor)
{
    editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
    editor->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
    settle();
}

QSet<QWidget *> visibleWidgets()
{
    QSet<QWidget *> shown;
    for (QWidget *w : QApplication::allWidgets())
        if (w->isVisible())
            shown.insert(w);
    return shown;
}

// The completion popup may be a window of its own or a widget inside the
// editor's window (or QScintilla's list, seen through isListActive()); the
// newly visible widget after Ctrl+Space is it, a window preferred.
QWidget *openPopup(const QSet<QWidget *> &before)
{
    QWidget *inside = nullptr;
    for (QWidget *w : QApplication::allWidgets()) {
        if (!w->isVisible() || before.contains(w))
            continue;
        if (w->isWindow())
            return w;
        if (!inside || w->isAncestorOf(inside))
            inside = w;
    }
    return inside;
}

void closePopup(TSynEdit *editor, QWidget *popup)
{
    QWidget *target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget() ? QApplication::focusWidget() : editor;
    QTest::keyClick(target, Qt::Key_Escape);
    settle();
    if (popup && popup->isVisible())
        popup->hide();
    if (editor->isListActive())
        editor->cancelList();
    settle();
}

void completion(TSynEdit *editor, const QList<QByteArray> &words, const QByteArray &prefix, int runs)
{
    const QString title = prefix.isEmpty()
        ? QStringLiteral("Ctrl+Space, %1 words, empty prefix").arg(words.size())
        : QStringLiteral("Ctrl+Space, %1 words, prefix \"%2\"").arg(words.size()).arg(QString::fromUtf8(prefix));
    Figure &f = add(title, 50);
    editor->setLines({QByteArray("def main():"), QByteArray("    ") + prefix});
    moveToEnd(editor);
    for (int i = 0; i < runs + 1; ++i) {
        const QSet<QWidget *> before = visibleWidgets();
        QElapsedTimer t;
        t.start();
        QTest::keyClick(editor, Qt::Key_Space, Qt::ControlModifier);
        settle();
        QWidget *popup = openPopup(before);
        // An implementation may show the popup from a queued call; give it
        // a moment, but a popup that needs this long has missed the target anyway.
        while (!popup && !editor->isListActive() && t.elapsed() < 1000) {
            QTest::qWait(1);
            popup = openPopup(before);
        }
        if (popup)
            popup->repaint();
        const double ms = t.nsecsElapsed() / 1e6;
        if (!popup && !editor->isListActive()) {
            f.note = QStringLiteral("no popup appeared");
            break;
        }
        if (i > 0)  // the first showing creates the popup; count the later ones too, apart
            f.ms.append(ms);
        else
            f.note = QStringLiteral("first showing %1 ms").arg(ms, 0, 'f', 1);
        closePopup(editor, popup);
        // Escape must leave the text as it was; undo whatever else happened.
        editor->setLines({QByteArray("def main():"), QByteArray("    ") + prefix});
        moveToEnd(editor);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addOptions({{"large", "500,000-line file", "file"},
                    {"medium", "50,000-line file", "file"},
                    {"words", "completion word list", "file"},
                    {"runs", "measurements per figure", "n", "5"},
                    {"out", "directory for the save figures", "dir", QDir::tempPath()}});
    cli.process(app);
    const int runs = std::max(1, cli.value("runs").toInt());
    const QString large = cli.value("large"), medium = cli.value("medium"), wordsPath = cli.value("words");
    if (large.isEmpty() || medium.isEmpty() || wordsPath.isEmpty()) {
        std::fprintf(stderr, "usage: korvel_microbench --large FILE --medium FILE --words FILE [--runs N]\n");
        return 2;
    }

    // What start-up creates, in start-up's order: the first round pays for
    // what Qt loads on first use, the later rounds show each window's own cost.
    {
        // Indices, not pointers: the figure list grows.
        const qsizetype first = figures.size();
        for (const char *name : {"create Form1 (main window, FormCreate)", "create Form5", "create Form4",
                                 "create Form3", "create Form6"})
            add(QString::fromLatin1(name));
        for (int i = 0; i < runs + 1; ++i) {
            double ms[5];
            QElapsedTimer t;
            t.start();
            auto *form1 = new TForm1;
            ms[0] = t.nsecsElapsed() / 1e6;
            Form1 = form1;
            t.restart();
            Form5 = new TForm5(form1);
            ms[1] = t.nsecsElapsed() / 1e6;
            t.restart();
            Form4 = new TForm4(form1);
            ms[2] = t.nsecsElapsed() / 1e6;
            t.restart();
            Form3 = new TForm3(form1);
            ms[3] = t.nsecsElapsed() / 1e6;
            t.restart();
            Form6 = new TForm6(form1);
            ms[4] = t.nsecsElapsed() / 1e6;
            for (int k = 0; k < 5; ++k) {
                Figure &f = figures[first + k];
                if (i == 0)
                    f.note = QStringLiteral("first %1 ms").arg(ms[k], 0, 'f', 1);
                else
                    f.ms.append(ms[k]);
            }
            delete form1;
            Form1 = nullptr;
            Form3 = nullptr;
            Form4 = nullptr;
            Form5 = nullptr;
            Form6 = nullptr;
            settle();
        }
    }

    // A window of the size the main window has on a common screen.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *editor = new TSynEdit(&window);
    layout->addWidget(editor);
    window.resize(1280, 900);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        std::fprintf(stderr, "korvel_microbench: the window was not shown\n");
        return 1;
    }
    editor->setFocus();
    settle();

    // Open and save, through the same calls as the document commands.
    for (const auto &[path, lines] : {std::pair{medium, QStringLiteral("50,000")}, std::pair{large, QStringLiteral("500,000")}}) {
        Figure &open = add(QStringLiteral("open %1 lines (load + paint)").arg(lines));
        for (int i = 0; i < runs; ++i) {
            editor->clearAll();
            settle();
            const long before = peakKb();
            open.ms.append(timed([&] { editor->loadLinesFromFile(path); }));
            if (i == 0)
                memoryNotes << QStringLiteral("peak memory added by opening %1 lines (%2 MB file): %3 MB")
                                   .arg(lines)
                                   .arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 1)
                                   .arg((peakKb() - before) / 1024.0, 0, 'f', 1);
        }
        Figure &end = add(QStringLiteral("go to the end of %1 lines (paint)").arg(lines));
        end.ms.append(timed([&] { moveToEnd(editor); }));
        // What the colouring costs if it ever has to cover the whole file at once.
        Figure &colour = add(QStringLiteral("colour all %1 lines (lexer)").arg(lines));
        colour.ms.append(timed([&] { editor->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L); }));
        Figure &save = add(QStringLiteral("save %1 lines").arg(lines));
        const QString target = QDir(cli.value("out")).filePath(QStringLiteral("saved.py"));
        for (int i = 0; i < runs; ++i)
            save.ms.append(timed([&] { editor->saveLinesToFile(target); }));
        QFile::remove(target);
    }

    // Typing at the end of the large file: the large file is in the editor now.
    {
        editor->loadLinesFromFile(large);
        moveToEnd(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        Figure &key = add(QStringLiteral("keystroke at the end of 500,000 lines"), 16);
        for (int i = 0; i < runs * 4; ++i)
            key.ms.append(timed([&] { QTest::keyClick(editor, Qt::Key_A); }));
        Figure &enter = add(QStringLiteral("Enter at the end of 500,000 lines"), 16);
        for (int i = 0; i < runs; ++i)
            enter.ms.append(timed([&] { QTest::keyClick(editor, Qt::Key_Return); }));
        Figure &back = add(QStringLiteral("Backspace at the end of 500,000 lines"), 16);
        for (int i = 0; i < runs; ++i)
            back.ms.append(timed([&] { QTest::keyClick(editor, Qt::Key_Backspace); }));
        editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        settle();
        Figure &top = add(QStringLiteral("keystroke at the start of 500,000 lines"), 16);
        for (int i = 0; i < runs * 2; ++i)
            top.ms.append(timed([&] { QTest::keyClick(editor, Qt::Key_A); }));
    }

    // Completion over a large word list.
    {
        // Read the way start-up reads the word file.
        editor->completion()->loadFromFile(wordsPath);
        QList<QByteArray> words = DocumentFormat::read(FileStore::load(wordsPath));
        if (!words.isEmpty() && words.last().isEmpty())
            words.removeLast();
        completion(editor, words, QByteArray(), runs);
        completion(editor, words, QByteArray("re"), runs);
    }

    std::printf("| editor micro-benchmark | median | worst | target | |\n|---|---|---|---|---|\n");
    for (const Figure &f : figures) {
        if (f.ms.isEmpty()) {
            std::printf("| %s | - | - | %s | %s |\n", qPrintable(f.name),
                        f.target > 0 ? qPrintable(QStringLiteral("< %1 ms").arg(f.target)) : "",
                        qPrintable(f.note));
            continue;
        }
        const double med = median(f.ms), worst = *std::max_element(f.ms.begin(), f.ms.end());
        QString verdict = f.note;
        if (f.target > 0) {
            const bool met = med < f.target;
            verdict = (met ? QStringLiteral("met") : QStringLiteral("NOT met")) + (f.note.isEmpty() ? QString() : "; " + f.note);
        }
        std::printf("| %s | %.1f ms | %.1f ms | %s | %s |\n", qPrintable(f.name), med, worst,
                    f.target > 0 ? qPrintable(QStringLiteral("< %1 ms").arg(f.target)) : "", qPrintable(verdict));
    }
    for (const QString &note : memoryNotes)
        std::printf("# %s\n", qPrintable(note));
    std::fflush(stdout);
    return 0;
}
