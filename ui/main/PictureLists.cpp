#include "ui/main/PictureLists.h"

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
}  // namespace

PictureList::PictureList(QSize size, const QStringList &names) : m_size(size), m_names(names)
{
    initPictureResources();
    for (const QString &name : names)
        m_icons.append(QIcon(picturePath(name)));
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
    return QIcon(picturePath(QStringLiteral("icon")));
}
