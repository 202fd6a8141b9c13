/*
 * Edits a word file in a two-pane splitter: the word list on the left, a text field and six
 * buttons on the right. Each showing reloads the file through shown and FormActivate, sorting the
 * words if "Сортировка" mode is on. Adding, searching and deleting change only the list widget;
 * only "Сохранить" writes it back, and it reuses m_file so the byte-order mark is kept. Once
 * sorted, the list stays ordered by m_collator: adding inserts at lowerBound and searching is a
 * binary search. Unsorted, adding appends and searching scans from the top. "Выход" reloads the
 * editor's completion from the file, so only saved words reach the completion.
 */
#include "ui/dialogs/KeywordListDialog.h"

#include "app/AppState.h"
#include "app/ByteText.h"
#include "app/Dpi.h"
#include "app/Errors.h"
#include "app/PathRules.h"
#include "ui/main/SourceEditor.h"
#include "ui/main/TForm1.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

TForm4::TForm4(QWidget *parent)
    : DialogFrame(parent, "Form4", QStringLiteral("Список ключевых слов"), 681, 564)
{
    QFont windowFont;
    // Qt uses Tahoma where it is installed and falls back to DejaVu Sans otherwise.
    windowFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
    windowFont.setPixelSize(Dpi::px(15));
    setFont(windowFont);
    // Text is black in all three roles, whatever the desktop theme's palette says.
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::WindowText, Qt::black);
    windowPalette.setColor(QPalette::Text, Qt::black);
    windowPalette.setColor(QPalette::ButtonText, Qt::black);
    setPalette(windowPalette);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/keywords.svg")));
    // This dialog is never centred over its parent, so this explicit move decides where it first
    // appears, instead of the window manager.
    move(Dpi::px(331), Dpi::px(108));

    // Comparisons follow the user's language and ignore letter case.
    m_collator = QCollator(QLocale());
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(Dpi::px(5));
    // Together with the 30-pixel minimum width set on each panel, this means neither pane can be
    // dragged shut.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setGeometry(rect());

    auto panel = [this](const char *name) {
        auto *p = new QFrame(Splitter1);
        p->setObjectName(QLatin1String(name));
        p->setFrameStyle(QFrame::Panel | QFrame::Raised);
        p->setLineWidth(1);
        p->setMinimumWidth(Dpi::px(30));
        Splitter1->addWidget(p);
        return p;
    };
    Panel1 = panel("Panel1");
    Panel2 = panel("Panel2");
    // The left pane gets 467 pixels and the right pane the rest. At 96 dpi that is 681 − 467 − 5 =
    // 209 pixels.
    Splitter1->setSizes({Dpi::px(467), width() - Dpi::px(467) - Splitter1->handleWidth()});
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);

    ListBox1 = new QListWidget(Panel1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The layout keeps the list filling Panel1 as the splitter moves. Panel2's controls stay at
    // their fixed coordinates.
    auto *panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    panel1Layout->addWidget(ListBox1);

    Edit1 = new QLineEdit(Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    place(Edit1, 8, 8, 192, 31);
    auto button = [this](const char *name, const QString &caption, int top, int height) {
        return DialogFrame::button(Panel2, name, caption, 96, top, 104, height);
    };
    Button3 = button("Button3", QStringLiteral("Добавить"), 40, 33);
    Button6 = button("Button6", QStringLiteral("Поиск"), 80, 32);
    Button4 = button("Button4", QStringLiteral("Удалить"), 120, 32);
    Button1 = button("Button1", QStringLiteral("Сортировка"), 160, 33);
    Button2 = button("Button2", QStringLiteral("Сохранить"), 200, 32);
    Button5 = button("Button5", QStringLiteral("Выход"), 240, 33);

    QWidget *order[] = {ListBox1, Button1, Button2, Edit1, Button3, Button4, Button5, Button6};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit1Change(Edit1); }); });
    // Each pair binds a button to its handler. The lambda captures both by value, so each
    // connection calls its own handler with its own button as sender.
    const std::pair<QPushButton *, void (TForm4::*)(QObject *)> clicks[] = {
        {Button1, &TForm4::Button1Click}, {Button2, &TForm4::Button2Click}, {Button3, &TForm4::Button3Click},
        {Button4, &TForm4::Button4Click}, {Button5, &TForm4::Button5Click}, {Button6, &TForm4::Button6Click},
    };
    for (const auto &[b, handler] : clicks)
        connect(b, &QPushButton::clicked, this, [this, b, handler] { guarded([&] { (this->*handler)(b); }); });
}

QString TForm4::wordFilePath()
{
    // The path is built from the executable's folder, so it does not change when other commands
    // move the working directory.
    return PathRules::directoryPart(ExePath) + PathSep + QStringLiteral("key_korvel.ini");
}

QStringList TForm4::items() const
{
    QStringList list;
    for (int i = 0; i < ListBox1->count(); ++i)
        list << ListBox1->item(i)->text();
    return list;
}

void TForm4::shown()
{
    guarded([this] { FormActivate(this); });
}

void TForm4::FormActivate(QObject *)
{
    // A file that cannot be read leaves the list as it was.
    m_file.loadFromFile(wordFilePath());
    QStringList words;
    for (const QByteArray &line : m_file.entries())
        words << ByteText::toText(line);
    // stable_sort keeps file order among words the collator ranks equal. For example, "Print" and
    // "print" stay in the order the file gives them.
    if (m_sorted)
        std::stable_sort(words.begin(), words.end(),
                         [this](const QString &a, const QString &b) { return m_collator.compare(a, b) < 0; });
    ListBox1->clear();
    ListBox1->addItems(words);
    selectRow(-1);
}

// Binary search that requires the list to be sorted by m_collator. For ["a","b","b","c"] and "b":
// mid 2 gives high 2, mid 1 gives high 1, mid 0 ("a" < "b") gives low 1, so it returns 1.
int TForm4::lowerBound(const QString &word) const
{
    int low = 0, high = ListBox1->count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (m_collator.compare(ListBox1->item(mid)->text(), word) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

void TForm4::Button3Click(QObject *)
{
    const QString word = Edit1->text();
    // Inserting at lowerBound keeps a sorted list sorted. A duplicate goes in front of the equal
    // words already there.
    if (m_sorted)
        ListBox1->insertItem(lowerBound(word), word);
    else
        ListBox1->addItem(word);
}

void TForm4::search()
{
    const QString word = Edit1->text();
    int found = -1;
    if (m_sorted) {
        const int at = lowerBound(word);
        // lowerBound returns the first item not less than the word, so only that item needs the
        // equality check. at equals count when the word sorts after every item.
        if (at < ListBox1->count() && m_collator.compare(ListBox1->item(at)->text(), word) == 0)
            found = at;
    } else {
        // The found < 0 condition stops the scan at the first match.
        for (int i = 0; i < ListBox1->count() && found < 0; ++i)
            if (m_collator.compare(ListBox1->item(i)->text(), word) == 0)
                found = i;
    }
    // A word that is not in the list clears the selection, so a following "Удалить" deletes
    // nothing.
    selectRow(found);
}

void TForm4::selectRow(int row)
{
    // Both the selection and the current item are cleared, so no row stays marked.
    if (row < 0) {
        ListBox1->clearSelection();
        ListBox1->setCurrentItem(nullptr);
        return;
    }
    ListBox1->setCurrentRow(row);
    ListBox1->scrollToItem(ListBox1->item(row));
}

void TForm4::Button6Click(QObject *) { search(); }

void TForm4::Edit1Change(QObject *) { search(); }

void TForm4::Button4Click(QObject *)
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    // takeItem only unlinks the item from the list; the delete frees it.
    delete ListBox1->takeItem(ListBox1->row(selected.first()));
    // Nothing stays selected, so a second press cannot delete a word by surprise.
    selectRow(-1);
}

void TForm4::sortItems()
{
    // value(0) gives nullptr when nothing is selected.
    QListWidgetItem *selected = ListBox1->selectedItems().value(0);
    QList<QListWidgetItem *> all;
    // The items are moved out, not copied, so the selected pointer still identifies its word after
    // the re-adding.
    while (ListBox1->count() > 0)
        all << ListBox1->takeItem(0);
    std::stable_sort(all.begin(), all.end(), [this](const QListWidgetItem *a, const QListWidgetItem *b) {
        return m_collator.compare(a->text(), b->text()) < 0;
    });
    for (QListWidgetItem *item : all)
        ListBox1->addItem(item);
    // The selected word stays selected at its new place.
    selectRow(selected ? ListBox1->row(selected) : -1);
}

void TForm4::Button1Click(QObject *)
{
    // Sorting works one way only: once on, it stays on for the dialog's lifetime, and each later
    // load sorts too.
    if (m_sorted)
        return;
    m_sorted = true;
    sortItems();
}

void TForm4::Button2Click(QObject *)
{
    // A copy of the loaded file keeps its byte-order mark.
    TextLines out = m_file;
    out.clear();
    for (const QString &word : items())
        out.add(word);
    out.saveToFile(wordFilePath());
}

void TForm4::Button5Click(QObject *)
{
    // Form1 reloads the completion from the file, not from the list, so unsaved edits do not reach
    // it.
    Form1->SynCompletion1->loadFromFile(wordFilePath());
    close();
}
