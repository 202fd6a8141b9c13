/*
 * Builds a fixed-size about dialog with three tabs, each holding a raised panel with a read-only
 * text area. Two helpers make the panel and the text and lay each one out to fill its parent. The
 * version text is not set when the dialog is built: each time the dialog is shown, FormActivate
 * refills the first tab from VersionText, and the call runs through guarded. The dialog opens on
 * the second tab.
 */
#include "ui/dialogs/AboutDialog.h"

#include "app/AppState.h"
#include "app/Errors.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QFrame *raisedPanel(const char *name, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // The layout is created on the parent, so the panel fills the parent edge to edge.
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return panel;
}

// Text to read, not to select or edit: it wraps at word boundaries and never
// scrolls.
QPlainTextEdit *memo(const char *name, QFrame *panel, const QString &text)
{
    auto *m = new QPlainTextEdit(panel);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    // Disabling the text area keeps the user from selecting or focusing the text; the palette
    // change below undoes the greyed look.
    m->setEnabled(false);
    m->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m->setWordWrapMode(QTextOption::WordWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m->setPlainText(text);
    // Disabled, but as legible as any text in the window.
    QPalette palette = m->palette();
    // Disabled text takes the colour of active window text, so it reads like ordinary text.
    palette.setColor(QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::WindowText));
    m->setPalette(palette);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m);
    return m;
}
}  // namespace

TForm5::TForm5(QWidget *parent)
    : DialogFrame(parent, "Form5", QStringLiteral("О проекте Mirel"), 467, 315)
{
    setCentredOverParent(true);
    setWindowIcon(QIcon(QStringLiteral(":/pictures/about.svg")));

    Panel1 = raisedPanel("Panel1", this);
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tab widget fills Panel1 the same way the panels fill their parents.
    auto *panel1Layout = new QVBoxLayout(Panel1);
    panel1Layout->setContentsMargins(0, 0, 0, 0);
    panel1Layout->addWidget(PageControl1);

    auto sheet = [this](const char *name, const QString &caption) {
        // The tab page is made without a parent; addTab gives it to the tab widget.
        auto *s = new QWidget;
        s->setObjectName(QLatin1String(name));
        PageControl1->addTab(s, caption);
        return s;
    };
    TabSheet1 = sheet("TabSheet1", QStringLiteral("Версия"));
    TabSheet2 = sheet("TabSheet2", QStringLiteral("О проекте"));
    TabSheet3 = sheet("TabSheet3", QStringLiteral("Участники"));
    Panel2 = raisedPanel("Panel2", TabSheet1);
    Panel3 = raisedPanel("Panel3", TabSheet2);
    Panel4 = raisedPanel("Panel4", TabSheet3);

    // The version text starts empty and is filled by FormActivate each time the dialog is shown.
    Memo1 = memo("Memo1", Panel2, QString());
    Memo2 = memo("Memo2", Panel3,
                 QStringLiteral(" \n"
                                "Korvel простой редактор python файлов.\n"
                                "Программа имеет версии для ОС Astra Linux Common Edition"));
    // The 33 spaces before the last name push it right to sit under the name on the line before.
    Memo3 = memo("Memo3", Panel4,
                 QStringLiteral("Координатор проекта - Веденеева Алла Игоревна\n"
                                "Программирование - Шубин Роман Евгеньевич\n"
                                "Тестирование -  Веденеева Алла Игоревна\n") +
                     QString(33, QLatin1Char(' ')) + QStringLiteral("Шубин Роман Евгеньевич"));

    PageControl1->setCurrentWidget(TabSheet2);
}

void TForm5::shown()
{
    guarded([this] { FormActivate(this); });
}

void TForm5::FormActivate(QObject *)
{
    // Clearing first keeps repeated showings from stacking copies of the version text.
    Memo1->clear();
    Memo1->appendPlainText(VersionText);
}
