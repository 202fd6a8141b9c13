// Writes the application icon as a PNG file, for the menu entry of an
// installation: the same picture the program's windows show.
//   korvel_icon_png FILE [SIDE]
#include "ui/main/PictureLists.h"

#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

int main(int argc, char **argv)
{
    // Installing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: korvel_icon_png FILE [SIDE]\n");
        return 2;
    }
    const int side = args.size() > 2 ? args.at(2).toInt() : 256;
    if (side < 1 || side > 4096) {
        std::fprintf(stderr, "korvel_icon_png: the side must be 1 to 4096 pixels\n");
        return 2;
    }
    const QPixmap picture = PictureList::applicationIcon().pixmap(QSize(side, side));
    if (picture.isNull() || !picture.save(args.at(1), "PNG")) {
        std::fprintf(stderr, "korvel_icon_png: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
