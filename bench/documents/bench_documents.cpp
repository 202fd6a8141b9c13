// Opening and saving generated Python documents through the editor's
// document path (loadLinesFromFile / saveLinesToFile), with the steps inside
// them timed on their own, so that a slow figure shows where it comes from.
//
//   bench_documents [--runs N] [--dir FOLDER]
//
// Every figure is the median of N runs (the smallest and largest follow).
#include "app/FileStore.h"
#include "ui/main/DocumentFormat.h"
#include "ui/main/SourceEditor.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {
// A Python module of `lines` lines, the same every time: classes with
// docstrings, methods, loops, strings and comments, about 42 bytes a line.
QByteArray generatePython(int lines, const char *lineEnd)
{
    // One repeating block: line i uses block[i % 16]. %1 becomes the block number and %2 a size
    // derived from it.
    static const char *const block[] = {
        "# Section %1: widgets that draw themselves onto the shared canvas",
        "class ConfigurableWidget%1(BaseWidget, metaclass=WidgetRegistry):",
        "    \"\"\"Holds the layout and drawing state of widget number %1.\"\"\"",
        "",
        "    def __init__(self, name: str, size: int = %2, *, parent=None):",
        "        super().__init__(parent=parent, name=f\"widget-{name}-%1\")",
        "        self.size = size * %2 + 1  # keeps room for the border",
        "        self.items: list[tuple[int, str]] = []",
        "",
        "    def render(self, canvas, palette=DEFAULT_PALETTE):",
        "        for index in range(self.size):",
        "            canvas.draw(index, \"label-%1\", palette[(index * 3) % 7])",
        "        if not self.items and self.parent is not None:",
        "            return self.parent.render(canvas, palette=palette)",
        "        return canvas.result(self.name, items=len(self.items))",
        "",
    };
    // The block holds 16 lines.
    const int blockLines = int(std::size(block));
    QByteArray out;
    out.reserve(qsizetype(lines) * 42);
    for (int i = 0; i < lines; ++i) {
        const int section = i / blockLines;
        QByteArray line(block[i % blockLines]);
        line.replace("%1", QByteArray::number(section));
        line.replace("%2", QByteArray::number(section % 97 + 3));
        out += line;
        out += lineEnd;
    }
    return out;
}

// One table row: its label and one time in ms for each run.
struct Figure {
    QString name;
    QList<double> ms;
};

// Takes a copy, so sorting leaves the recorded order alone. With 4 values it is the mean of the
// 2nd and 3rd; with 5 it is the 3rd.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double timed(const std::function<void()> &action)
{
    QElapsedTimer t;
    t.start();
    action();
    // Nanoseconds to milliseconds.
    return double(t.nsecsElapsed()) / 1e6;
}

void print(const QList<Figure> &figures)
{
    std::printf("  %-44s %10s %10s %10s\n", "step", "median ms", "min", "max");
    for (const Figure &f : figures) {
        // Each figure gets one value per run and runs is at least 1, so neither end is
        // dereferenced on an empty list.
        const auto [lo, hi] = std::minmax_element(f.ms.begin(), f.ms.end());
        std::printf("  %-44s %10.1f %10.1f %10.1f\n", f.name.toUtf8().constData(), median(f.ms), *lo, *hi);
    }
    std::fflush(stdout);
}

// Paints the editor now, as the first frame after loading would.
void paint(TSynEdit &editor)
{
    // Queued events such as layouts go first, then a synchronous repaint, then whatever that
    // repaint queued.
    QCoreApplication::sendPostedEvents();
    editor.viewport()->repaint();
    QCoreApplication::processEvents();
}

void benchmark(const QString &folder, int lines, const char *lineEnd, const char *endName, int runs)
{
    // The same content for every call with the same arguments, so runs and builds can be compared.
    const QByteArray content = generatePython(lines, lineEnd);
    const QString source = folder + QStringLiteral("/source_%1_%2.py").arg(lines).arg(endName);
    const QString target = folder + QStringLiteral("/saved_%1_%2.py").arg(lines).arg(endName);
    {
        QFile f(source);
        if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(source));
            std::exit(1);
        }
    }
    std::printf("\n%d lines, %s line ends, %.2f MB (%s)\n", lines, endName, content.size() / 1048576.0,
                qPrintable(source));

    // The order of this list fixes the indices used below: 0 and 1 time the whole opening, 2 to 4
    // its parts, 5 the whole saving and 6 to 8 its parts.
    QList<Figure> figures = {
        {"open: loadLinesFromFile", {}},
        {"open and paint, in a shown window", {}},
        {"  read file (FileStore::load)", {}},
        {"  split lines (DocumentFormat::read)", {}},
        {"  into the editor (setLines)", {}},
        {"save: saveLinesToFile", {}},
        {"  out of the editor (lines)", {}},
        {"  join lines (DocumentFormat::write)", {}},
        {"  safe save (FileStore::save, with fsync)", {}},
    };

    // One editor is reused across runs, so its first creation is not counted; main() times
    // creation on its own.
    TSynEdit editor;
    editor.resize(1200, 900);
    editor.show();
    paint(editor);
    for (int run = 0; run < runs; ++run) {
        // Emptied and painted before each timing, so every load starts from the same empty,
        // painted state.
        editor.clearAll();
        paint(editor);
        figures[0].ms << timed([&] { editor.loadLinesFromFile(source); });
        editor.clearAll();
        paint(editor);
        // Same as figure 0 but including the first paint of the loaded text.
        figures[1].ms << timed([&] {
            editor.loadLinesFromFile(source);
            paint(editor);
        });

        QByteArray bytes;
        QList<QByteArray> split;
        // The parts of opening are timed separately, each result feeding the next step, so their
        // sum can be set against figure 0.
        figures[2].ms << timed([&] { bytes = FileStore::load(source); });
        figures[3].ms << timed([&] { split = DocumentFormat::read(bytes); });
        // Emptied first, so setLines fills an empty editor as the load above did.
        editor.clearAll();
        figures[4].ms << timed([&] { editor.setLines(split); });

        // The parts of saving follow: taking the lines out, joining them, and writing the file.
        figures[5].ms << timed([&] { editor.saveLinesToFile(target); });
        QList<QByteArray> out;
        QByteArray joined;
        figures[6].ms << timed([&] { out = editor.lines(); });
        figures[7].ms << timed([&] { joined = DocumentFormat::write(out); });
        // This overwrites the file just saved by saveLinesToFile with the joined lines, and the
        // check below reads that file.
        figures[8].ms << timed([&] { FileStore::save(target, joined); });
    }
    print(figures);

    // The document path must not have changed a byte on the way (line ends
    // become LF).
    QByteArray expected = content;
    // Example: for CRLF every \r\n in the source is expected to come back as \n.
    expected.replace(QByteArray(lineEnd), QByteArray("\n"));
    QFile saved(target);
    saved.open(QIODevice::ReadOnly);
    if (saved.readAll() != expected) {
        std::fprintf(stderr, "saved file differs from the source\n");
        std::exit(1);
    }
}
}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 7;
    QString folder;
    const QStringList args = QCoreApplication::arguments();
    // Options are read in pairs. A trailing option without a value is ignored, and --runs below 1
    // or not a number becomes 1.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--dir"))
            folder = args[i + 1];
    }
    // Used only when no --dir is given; its folder is removed when tmp goes out of scope at the
    // end of main.
    QTemporaryDir tmp;
    if (folder.isEmpty())
        folder = tmp.path();
    QDir().mkpath(folder);
    std::printf("Document benchmark: %d runs each, files in %s, platform %s\n", runs, qPrintable(folder),
                qPrintable(QGuiApplication::platformName()));

    // A bare window for scale: an empty editor shown and painted.
    {
        // Creation, showing and first paint of an empty editor, timed once per run, as a baseline
        // for the figures below.
        QList<double> bare;
        for (int run = 0; run < runs; ++run) {
            bare << timed([] {
                TSynEdit editor;
                editor.resize(1200, 900);
                editor.show();
                paint(editor);
            });
        }
        std::printf("\nempty editor created, shown and painted: median %.1f ms\n", median(bare));
    }

    benchmark(folder, 50000, "\n", "LF", runs);
    benchmark(folder, 50000, "\r\n", "CRLF", runs);
    // Half the runs for the ten-times-larger file, but at least one: 7 runs give 3, and 1 run
    // gives 1.
    benchmark(folder, 500000, "\n", "LF", std::max(1, runs / 2));
    return 0;
}
