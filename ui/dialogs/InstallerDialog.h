#pragma once
#include "ui/dialogs/DialogFrame.h"

#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;

// "Установить python-пакеты": picks or types a package name and installs it
// with the package manager in a terminal.
class TForm3 : public DialogFrame {
    Q_OBJECT
public:
    explicit TForm3(QWidget *parent = nullptr);

    void ListBox1Click(QObject *Sender);
    void Button1Click(QObject *Sender);  // "Установить"
    void Button2Click(QObject *Sender);  // "Закрыть"

    // What "Установить" runs with the field's text; tests look at the
    // package name here without starting a terminal.
    static std::function<void(const QString &packageName)> install;

    QListWidget *ListBox1;
    QLineEdit *Edit1;
    QPushButton *Button1, *Button2;
};
