#include "app/Errors.h"
#include "ui/main/TForm1.h"

#include <QAbstractButton>
#include <QAction>
#include <QToolButton>

std::function<bool(const char *, QObject *)> TForm1::commandObserver;

// Every control of the main window and the handler it runs. Several controls
// share one handler; the popup items' names do not follow their handlers'.
QList<TForm1::CommandBinding> TForm1::commandMap()
{
#define BIND(control, handler) CommandBinding{control, &TForm1::handler, #handler}
    return {
        // Toolbar
        BIND(SpeedButton11, SpeedButton11Click),  // scratch file first.py
        BIND(SpeedButton6, SpeedButton6Click),    // open
        BIND(SpeedButton5, SpeedButton5Click),    // save
        BIND(SpeedButton4, SpeedButton4Click),    // save as
        BIND(SpeedButton2, SpeedButton2Click),    // direct run
        BIND(SpeedButton1, SpeedButton1Click),    // run through the launch script
        BIND(SpeedButton3, SpeedButton3Click),    // windowed run
        BIND(SpeedButton10, MenuItem30Click),     // interpreter settings
        BIND(SpeedButton8, SpeedButton8Click),    // smaller font
        BIND(SpeedButton9, SpeedButton9Click),    // larger font
        BIND(SpeedButton7, SpeedButton7Click),    // about
        // Main menu ("first.py", Separator1, runs nothing)
        BIND(MenuItem15, SpeedButton6Click),      // Файл / Открыть
        BIND(MenuItem16, SpeedButton5Click),      // Файл / Сохранить
        BIND(MenuItem17, SpeedButton4Click),      // Файл / Сохранить как
        BIND(MenuItem19, SpeedButton2Click),      // Запуск / Запуск
        BIND(MenuItem20, SpeedButton1Click),      // Запуск / Запуск с помощью script-файла
        BIND(MenuItem21, SpeedButton3Click),      // Запуск / Запуск оконной программы
        BIND(MenuItem30, MenuItem30Click),        // Настройка / Параметры
        BIND(MenuItem28, MenuItem28Click),        // Утилиты / Создать ярлык для запуска
        BIND(MenuItem25, MenuItem25Click),        // Утилиты / Версия python
        BIND(MenuItem26, MenuItem26Click),        // Утилиты / Установка библиотек python
        BIND(MenuItem27, MenuItem27Click),        // Утилиты / Список ключевых слов
        BIND(MenuItem24, SpeedButton7Click),      // О программе / О программе
        // Editor's popup menu
        BIND(MenuItem3, MenuItem1Click),          // Вырезать
        BIND(MenuItem4, MenuItem2Click),          // Копировать
        BIND(MenuItem5, MenuItem3Click),          // Вставить
        BIND(MenuItem6, MenuItem4Click),          // Выделить Всё
        BIND(MenuItem1, MenuItem6Click),          // Отменить
        BIND(MenuItem2, MenuItem5Click),          // Повторить
        BIND(MenuItem7, MenuItem7Click),          // Остановка закрытия окна
        BIND(MenuItem10, SpeedButton2Click),      // Выполнить
        BIND(MenuItem11, SpeedButton1Click),      // Выполнить через sh-файл
        BIND(MenuItem12, SpeedButton3Click),      // Запустить оконную программу
    };
#undef BIND
}

void TForm1::bindCommands()
{
    for (const CommandBinding &b : commandMap()) {
        auto run = [this, b] { dispatch(b, b.control); };
        if (auto *button = qobject_cast<QAbstractButton *>(b.control))
            connect(button, &QAbstractButton::clicked, this, run);
        else if (auto *action = qobject_cast<QAction *>(b.control))
            connect(action, &QAction::triggered, this, run);
    }
}

void TForm1::dispatch(const CommandBinding &binding, QObject *sender)
{
    if (commandObserver && !commandObserver(binding.handlerName, sender))
        return;
    guarded([&] { (this->*binding.handler)(sender); });
}
