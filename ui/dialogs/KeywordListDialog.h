#pragma once
#include "app/TextLines.h"
#include "ui/dialogs/DialogFrame.h"

#include <QCollator>

class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;

// "Список ключевых слов": edits key_korvel.ini, the words that feed the
// editor's completion, and reloads the completion from it on leaving.
class TForm4 : public DialogFrame {
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    void FormActivate(QObject *Sender);  // load the word file
    void Button3Click(QObject *Sender);  // "Добавить"
    void Button6Click(QObject *Sender);  // "Поиск"
    void Edit1Change(QObject *Sender);   // search as the text changes
    void Button4Click(QObject *Sender);  // "Удалить"
    void Button1Click(QObject *Sender);  // "Сортировка"
    void Button2Click(QObject *Sender);  // "Сохранить"
    void Button5Click(QObject *Sender);  // "Выход"

    // ProgramDir's key_korvel.ini.
    static QString wordFilePath();
    bool sorted() const { return m_sorted; }
    QStringList items() const;

    QFrame *Panel1, *Panel2;
    QSplitter *Splitter1;
    QListWidget *ListBox1;
    QLineEdit *Edit1;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5, *Button6;

protected:
    void shown() override;

private:
    void search();
    void selectRow(int row);
    // Where a word goes in the sorted list: before every item equal to it.
    int lowerBound(const QString &word) const;
    void sortItems();

    QCollator m_collator;
    bool m_sorted = false;
    // The file as last loaded; saving keeps its byte-order mark.
    TextLines m_file;
};
