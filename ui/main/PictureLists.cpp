#include "ui/main/PictureLists.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <memory>

static void initPictureResources()
{
    static const bool once = [] {
        Q_INIT_RESOURCE(korvel);
        return true;
    }();
    (void)once;
}

namespace {
QString picturePath(const QString &name) { return QStringLiteral(":/pictures/%1.svg").arg(name); }

// Qt's own SVG icons parse their file as soon as the icon is made, once to
// check it and again for every size drawn; with some forty pictures made at
// start-up that parsing was most of the main window's creation time. This
// engine reads its picture the first time it is drawn, keeps the parsed
// picture, and draws it the way Qt's engine does: scaled into the requested
// size keeping its proportions, with the style's look for disabled and
// active states.
class LazySvgIconEngine : public QIconEngine {
public:
    LazySvgIconEngine(const QString &path, QSize designSize) : m_path(path), m_designSize(designSize) {}

    QIconEngine *clone() const override { return new LazySvgIconEngine(m_path, m_designSize); }

    // Answered from the size the picture is drawn for, so that laying out
    // buttons and menus does not read the picture.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return m_designSize.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const quint64 key = (quint64(size.width()) << 32) | (quint64(size.height()) << 4) | quint64(mode);
        if (const auto cached = m_pixmaps.constFind(key); cached != m_pixmaps.constEnd())
            return *cached;
        QSvgRenderer &picture = renderer();
        QSize drawn = picture.defaultSize();
        if (drawn.isEmpty())
            drawn = m_designSize;
        drawn.scale(size, Qt::KeepAspectRatio);
        QPixmap result;
        if (!drawn.isEmpty() && picture.isValid()) {
            QImage image(drawn, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            picture.render(&painter);
            painter.end();
            result = QPixmap::fromImage(image);
            if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
                QStyleOption option;
                option.palette = QApplication::palette();
                const QPixmap styled = QApplication::style()->generatedIconPixmap(mode, result, &option);
                if (!styled.isNull())
                    result = styled;
            }
        }
        m_pixmaps.insert(key, result);
        return result;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        QSize size = rect.size();
        if (painter->device())
            size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

private:
    QSvgRenderer &renderer()
    {
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_path);
        return *m_renderer;
    }

    QString m_path;
    QSize m_designSize;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<quint64, QPixmap> m_pixmaps;
};

QIcon lazyIcon(const QString &name, QSize designSize)
{
    return QIcon(new LazySvgIconEngine(picturePath(name), designSize));
}
}  // namespace

PictureList::PictureList(QSize size, const QStringList &names) : m_size(size), m_names(names)
{
    initPictureResources();
    for (const QString &name : names)
        m_icons.append(lazyIcon(name, size));
}

PictureList *PictureList::toolbarPictures()
{
    return new PictureList(QSize(30, 30),
                           {
                               QStringLiteral("prompt"),        // 0  SpeedButton1
                               QStringLiteral("play"),          // 1  SpeedButton2
                               QStringLiteral("window"),        // 2  SpeedButton3
                               QStringLiteral("save-as"),       // 3  SpeedButton4
                               QStringLiteral("save"),          // 4  SpeedButton5
                               QStringLiteral("open"),          // 5  SpeedButton6
                               QStringLiteral("about"),         // 6  SpeedButton7
                               QStringLiteral("font-smaller"),  // 7  SpeedButton8
                               QStringLiteral("font-larger"),   // 8  SpeedButton9
                               QStringLiteral("python"),        // 9  no button
                               QStringLiteral("settings"),      // 10 SpeedButton10
                               QStringLiteral("scratch"),       // 11 SpeedButton11
                           });
}

PictureList *PictureList::menuPictures()
{
    return new PictureList(QSize(16, 16),
                           {
                               QStringLiteral("paste"),         // 0  Вставить
                               QStringLiteral("cut"),           // 1  Вырезать
                               QStringLiteral("copy"),          // 2  Копировать
                               QStringLiteral("undo"),          // 3  Отменить
                               QStringLiteral("redo"),          // 4  Повторить
                               QStringLiteral("select-all"),    // 5  Выделить Всё
                               QStringLiteral("stop"),          // 6  Остановка закрытия окна
                               QStringLiteral("play"),          // 7  Выполнить
                               QStringLiteral("prompt"),        // 8  Выполнить через sh-файл
                               QStringLiteral("window"),        // 9  Запустить оконную программу
                               QStringLiteral("open"),          // 10 Открыть
                               QStringLiteral("save"),          // 11 Сохранить
                               QStringLiteral("save-as"),       // 12 Сохранить как
                               QStringLiteral("play"),          // 13 Запуск
                               QStringLiteral("prompt"),        // 14 Запуск с помощью script-файла
                               QStringLiteral("window-plain"),  // 15 Запуск оконной программы
                               QStringLiteral("author"),        // 16 О программе
                               QStringLiteral("version"),       // 17 Версия python
                               QStringLiteral("install"),       // 18 Установка библиотек python
                               QStringLiteral("keywords"),      // 19 Список ключевых слов
                               QStringLiteral("python"),        // 20 Создать ярлык для запуска
                               QStringLiteral("settings"),      // 21 Параметры
                               QStringLiteral("scratch"),       // 22 first.py
                           });
}

QIcon PictureList::applicationIcon()
{
    initPictureResources();
    return lazyIcon(QStringLiteral("icon"), QSize(920, 920));
}
