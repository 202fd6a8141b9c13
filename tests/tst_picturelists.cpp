#include "ui/main/PictureLists.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTest>

#include <memory>

namespace {
// The picture as the SVG renderer draws it into the size, proportions kept.
QImage reference(const QString &name, QSize size)
{
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    QSize drawn = renderer.defaultSize();
    drawn.scale(size, Qt::KeepAspectRatio);
    QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QImage asArgb(const QPixmap &pm) { return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
}  // namespace

class TestPictureLists : public QObject {
    Q_OBJECT
private slots:
    // Each picture is drawn only when asked for, so this also checks that the
    // late drawing finds every file and gives the same picture as drawing the
    // file directly, in the list's size and in others.
    void picturesMatchTheirFiles_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<QSize>("size");
        const std::unique_ptr<PictureList> lists[] = {std::unique_ptr<PictureList>(PictureList::toolbarPictures()),
                                                      std::unique_ptr<PictureList>(PictureList::menuPictures())};
        for (int l = 0; l < 2; ++l)
            for (int i = 0; i < lists[l]->count(); ++i) {
                const QString row = QStringLiteral("%1 %2").arg(l == 0 ? "toolbar" : "menu").arg(lists[l]->name(i));
                QTest::newRow(qPrintable(row)) << l << i << lists[l]->size();
                QTest::newRow(qPrintable(row + " 48")) << l << i << QSize(48, 48);
            }
    }
    void picturesMatchTheirFiles()
    {
        QFETCH(int, list);
        QFETCH(int, index);
        QFETCH(QSize, size);
        std::unique_ptr<PictureList> pictures(list == 0 ? PictureList::toolbarPictures() : PictureList::menuPictures());
        const QIcon icon = pictures->icon(index);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.actualSize(size), size);
        const QImage drawn = asArgb(icon.pixmap(size));
        QCOMPARE(drawn.size(), size);
        QCOMPARE(drawn, reference(pictures->name(index), size));
        // Asked again, the same picture comes back.
        QCOMPARE(asArgb(icon.pixmap(size)), drawn);
    }

    // Disabled buttons and menu items show the style's greyed picture.
    void disabledPictureIsTheStylesOne()
    {
        std::unique_ptr<PictureList> pictures(PictureList::toolbarPictures());
        const QIcon icon = pictures->icon(0);
        const QPixmap normal = icon.pixmap(pictures->size());
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap expected = QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option);
        const QImage disabled = asArgb(icon.pixmap(pictures->size(), QIcon::Disabled));
        QCOMPARE(disabled, asArgb(expected));
        QVERIFY(disabled != asArgb(normal));
    }

    // The window icon is opaque in every size the window system asks for.
    void applicationIconIsOpaque_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 32, 48, 128, 920})
            QTest::newRow(qPrintable(QString::number(side))) << side;
    }
    void applicationIconIsOpaque()
    {
        QFETCH(int, side);
        const QImage image = asArgb(PictureList::applicationIcon().pixmap(QSize(side, side)));
        QCOMPARE(image.size(), QSize(side, side));
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) != 255)
                    QFAIL(qPrintable(QStringLiteral("transparent pixel at %1,%2").arg(x).arg(y)));
    }
};

QTEST_MAIN(TestPictureLists)
#include "tst_picturelists.moc"
