// Times the editor where size matters and prints medians in milliseconds:
// loading 50,000 and 500,000 generated lines, a keystroke at the end of the
// 500,000-line document (until it is painted), and Ctrl+Space over a
// 20,000-word completion list (until the popup is painted).
//
//   build/tests/helpers/editor_speed [runs]      (needs a display or
//                                                 QT_QPA_PLATFORM=offscreen)
#include "ui/main/SourceEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// Cycles through the nine-line pattern and puts the line index in place of each "%d", so the lines
// differ. For example, i = 10 uses pattern[1] and gives "Item number 10.". Pattern lines without
// "%d" repeat unchanged.
QList<QByteArray> pythonLines(int count)
{
    static const char *const pattern[] = {
        "class Item%d(object):",
        "    \"\"\"Item number %d.\"\"\"",
        "    def __init__(self, value=%d):",
        "        self.value = value + 0x1F  # keep it",
        "        self.name = 'item-%d'",
        "",
        "    def total(self, other):",
        "        return [i * self.value for i in range(%d) if i > 2]",
        "",
    };
    QList<QByteArray> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(QByteArray(pattern[i % 9]).replace("%d", QByteArray::number(i)));
    return lines;
}

// sendEvent delivers the press and the release synchronously, so the editor has handled both
// before this returns. text is what a printable key inserts.
void key(QWidget *w, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent down(QEvent::KeyPress, k, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(w, &up);
}

// Delivers posted events first, then runs one pass of pending events, so work the editor deferred
// is counted inside the timing.
void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Sorts its own copy. With an even count it takes the upper middle: [1,2,3,4] gives v[2] = 3. An
// empty list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Includes settle() in the measured time and converts nanoseconds to milliseconds: 2,500,000 ns
// gives 2.5.
double timed(const std::function<void()> &action)
{
    QElapsedTimer t;
    t.start();
    action();
    settle();
    return t.nsecsElapsed() / 1e6;
}
}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Defaults to 15. A non-numeric or zero argument makes atoi return 0, which is raised to 1.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    TSynEdit editor;
    editor.resize(1200, 900);
    // Shows and settles the window before timing, so window creation is not counted in the first
    // load.
    editor.show();
    settle();

    const QList<QByteArray> medium = pythonLines(50000);
    const QList<QByteArray> large = pythonLines(500000);
    QList<double> loadMedium, loadLarge, keystroke, completion;
    // Uses runs/3 loads, but never fewer than 3: 15 runs gives 5, 1 run gives 3. The two sizes
    // alternate, so each load replaces a document of the other size.
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        loadMedium.append(timed([&] { editor.setLines(medium); editor.repaint(); }));
        loadLarge.append(timed([&] { editor.setLines(large); editor.repaint(); }));
    }

    editor.setLines(large);
    // Ctrl+End puts the cursor at the end of the last line, so every timed keystroke goes there.
    key(&editor, Qt::Key_End, Qt::ControlModifier);
    settle();
    editor.repaint();
    // The split measurement also types its own "a" characters into the document before the main
    // keystroke loop.
    if (qEnvironmentVariableIsSet("SPEED_SPLIT")) {
        QList<double> k, p;
        for (int i = 0; i < runs; ++i) {
            k.append(timed([&] { key(&editor, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); }));
            p.append(timed([&] { editor.repaint(); }));
        }
        std::printf("split: key %.2f ms, paint %.2f ms\n", median(k), median(p));
    }
    for (int i = 0; i < runs; ++i) {
        keystroke.append(timed([&] {
            key(&editor, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            editor.repaint();
        }));
    }

    QList<QByteArray> words;
    for (int i = 0; i < 20000; ++i)
        words.append("word_" + QByteArray::number((i * 7919) % 20000));
    editor.completion()->setItemList(words);
    editor.setLines({"x = word_19"});
    // Puts the cursor after "word_19" before every Ctrl+Space.
    key(&editor, Qt::Key_End);
    for (int i = 0; i < runs; ++i) {
        completion.append(timed([&] {
            key(&editor, Qt::Key_Space, Qt::ControlModifier);
            // If no popup exists, only the key handling is timed.
            if (QWidget *popup = editor.completion()->popup())
                popup->repaint();
        }));
        // Closes and settles the popup after each run, so every run opens it afresh.
        editor.completion()->close();
        settle();
    }

    std::printf("runs: %d\n", runs);
    std::printf("load 50,000 lines into the editor and paint: %.1f ms\n", median(loadMedium));
    std::printf("load 500,000 lines into the editor and paint: %.1f ms\n", median(loadLarge));
    // The targets are only printed. Nothing checks them, and the exit status is always 0.
    std::printf("keystroke at the end of 500,000 lines, painted: %.2f ms (target < 16)\n", median(keystroke));
    std::printf("Ctrl+Space over 20,000 words, popup painted: %.2f ms (target < 50)\n", median(completion));
    return 0;
}
