#include "ui/dialogs/InstallerDialog.h"

#include "app/Dpi.h"
#include "app/Errors.h"
#include "launch/LaunchScript.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {
// Every package row is 22 pixels high, whatever the font.
class RowHeight : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(Dpi::px(22));
        return size;
    }
};
}  // namespace

std::function<void(const QString &)> TForm3::install = LaunchScript::writeAndLaunchInstall;

TForm3::TForm3(QWidget *parent)
    : DialogFrame(parent, "Form3", QStringLiteral("Установить python-пакеты"), 456, 513)
{
    setCentredOverParent(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setItemDelegate(new RowHeight(ListBox1));
    ListBox1->setUniformItemSizes(true);
    ListBox1->addItems({QStringLiteral("pyqt5-dev"), QStringLiteral("pyqt5-dev-tools"),
                        QStringLiteral("python3-matplotlib"), QStringLiteral("python3-numpy"),
                        QStringLiteral("python3-scipy"), QStringLiteral("python3-tk")});
    place(ListBox1, 8, 40, 304, 464);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    place(Edit1, 8, 8, 435, 30);

    Button1 = button(this, "Button1", QStringLiteral("Установить"), 328, 40, 115, 33);
    Button2 = button(this, "Button2", QStringLiteral("Закрыть"), 328, 80, 112, 33);

    setTabOrder(ListBox1, Edit1);
    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, Button2);

    // A click picks the package; so does moving the selection with the
    // keyboard, as a list box's click event does. Merely focusing the list
    // selects nothing and leaves a typed name alone.
    connect(ListBox1, &QListWidget::clicked, this, [this] { guarded([this] { ListBox1Click(ListBox1); }); });
    connect(ListBox1, &QListWidget::itemSelectionChanged, this,
            [this] { guarded([this] { ListBox1Click(ListBox1); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(Button1); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded([this] { Button2Click(Button2); }); });
}

void TForm3::ListBox1Click(QObject *)
{
    Edit1->clear();
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (!selected.isEmpty())
        Edit1->setText(selected.first()->text());
}

void TForm3::Button1Click(QObject *)
{
    // The name goes on unchanged; the dialog stays open with its text.
    install(Edit1->text());
}

void TForm3::Button2Click(QObject *) { close(); }
