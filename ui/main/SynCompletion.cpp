// The completion popup: the whole word list, unfiltered, with the row of the
// first word that starts with what the user typed highlighted.
#include "ui/main/SourceEditor.h"

#include "app/Dpi.h"
#include "app/TextLines.h"
#include "ui/main/Identifier.h"
#include "ui/main/PythonLexer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListView>
#include <QScreen>
#include <QStringListModel>
#include <cstring>

// A plain list in a popup window; every key goes to the completion.
class CompletionList : public QListView {
public:
    // Parented to the editor but shown as a frameless Qt::Popup window, so it floats above other
    // widgets; its one selected row mirrors the completion's m_row.
    CompletionList(TSynCompletion *completion, TSynEdit *editor)
        : QListView(editor), m_completion(completion), m_editor(editor)
    {
        setObjectName(QStringLiteral("SynCompletion1Popup"));
        setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        setUniformItemSizes(true);
        // All rows are laid out in one pass with a single shared height, which execute reads
        // through sizeHintForRow(0) to size the window.
        setLayoutMode(QListView::SinglePass);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        // The highlighted row keeps the system's selection colour even though
        // the popup window is not the active one.
        QPalette pal = palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        setPalette(pal);
    }

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        // Every key goes to the completion, even ones the list could handle itself.
        // afterUserAction follows so that text typed into the editor through the popup updates the
        // change marks.
        m_completion->handleKey(e);
        m_editor->afterUserAction();
    }
    // The press of the first click already made the row current, and currentChanged stored it in
    // m_row, so this accepts the clicked word.
    void mouseDoubleClickEvent(QMouseEvent *) override { m_completion->accept(true); }

private:
    TSynCompletion *m_completion;
    TSynEdit *m_editor;
};

// Owned by the editor as its QObject child, and owns the model. The list view is created only on
// the first execute, so m_list stays null until then.
TSynCompletion::TSynCompletion(TSynEdit *editor)
    : QObject(editor), m_editor(editor), m_model(new QStringListModel(this))
{
    setObjectName(QStringLiteral("SynCompletion1"));
}

// Closing first keeps an open popup from showing the old words. m_folded is kept index-parallel to
// m_items with each word case-folded, so findHighlight can match case-insensitively; duplicates
// are kept as they are.
void TSynCompletion::setItemList(const QList<QByteArray> &items)
{
    close();
    m_items = items;
    QStringList shown;
    shown.reserve(items.size());
    m_folded.clear();
    m_folded.reserve(items.size());
    for (const QByteArray &word : items) {
        shown.append(QString::fromUtf8(word));
        m_folded.append(shown.last().toCaseFolded());
    }
    m_model->setStringList(shown);
    // A shorter list must not leave the highlight beyond its last word.
    if (m_row >= m_items.size())
        m_row = 0;
}

void TSynCompletion::loadFromFile(const QString &path)
{
    TextLines words;
    words.loadFromFile(path);
    setItemList(words.entries());
}

QWidget *TSynCompletion::popup() const { return m_list; }

// Remains false until execute has created the list.
bool TSynCompletion::isOpen() const { return m_list && m_list->isVisible(); }

void TSynCompletion::close()
{
    if (!isOpen())
        return;
    m_list->hide();
    m_editor->setFocus(Qt::OtherFocusReason);
}

// Walks back from the caret over bytes until a control character, a space or one of ( ) [ . is
// met. For example, in "os.pa" with the caret at the end, it stops at '.' and returns "pa". Other
// punctuation does not stop the walk, so "x=foo" yields the whole "x=foo". The caret is in virtual
// space or its offset exceeds the line's byte count: the first returns empty, the second is
// clamped.
QByteArray TSynCompletion::prefixAtCaret() const
{
    if (m_editor->caretVirtualSpace() > 0)
        return {};
    const int line = m_editor->caretLine();
    const long lineStart = m_editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const QByteArray text = m_editor->lineBytes(line);
    const qsizetype caret = std::min<qsizetype>(m_editor->caretPosition() - lineStart, text.size());
    qsizetype start = caret;
    while (start > 0) {
        const unsigned char c = static_cast<unsigned char>(text[start - 1]);
        if (c <= 32 || std::strchr("()[].", c))
            break;
        --start;
    }
    return text.mid(start, caret - start);
}

void TSynCompletion::setRow(int row)
{
    if (m_items.isEmpty())
        return;
    // Out-of-range rows clamp: with 5 words, 8 becomes 4 and -3 becomes 0. m_row is kept even
    // before the view exists, so execute shows it later.
    m_row = std::clamp(row, 0, int(m_items.size()) - 1);
    if (m_list) {
        const QModelIndex index = m_model->index(m_row);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
    }
}

void TSynCompletion::findHighlight()
{
    // Finds the first word in file order whose folded form starts with the folded prefix. An empty
    // prefix matches word 0, since every string starts with an empty string.
    const QString folded = m_prefix.toCaseFolded();
    for (qsizetype i = 0; i < m_folded.size(); ++i) {
        if (m_folded[i].startsWith(folded)) {
            setRow(int(i));
            return;
        }
    }
    // No word matches: the highlight stays where it was.
    setRow(m_row);
}

void TSynCompletion::execute()
{
    // No words means no popup. A single word is inserted at once and replaces the whole identifier
    // around the caret.
    if (m_items.isEmpty())
        return;
    if (m_items.size() == 1) {
        m_editor->replaceIdentifierAtCaret(m_items.first(), true);
        return;
    }
    if (!m_list) {
        m_list = new CompletionList(this, m_editor);
        m_list->setModel(m_model);
        // Keeps m_row in step with clicks and with the view's own current-row changes.
        connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this](const QModelIndex &current) {
                    if (current.isValid())
                        m_row = current.row();
                });
    }
    // Matches the editor's text font in its regular weight.
    QFont font = m_editor->highlighter()->baseFont();
    font.setBold(false);
    m_list->setFont(font);

    m_prefix = QString::fromUtf8(prefixAtCaret());
    findHighlight();

    // Just below the caret's line, at the caret's horizontal position.
    const long pos = m_editor->caretPosition();
    const int line = m_editor->caretLine();
    // Width of a space in style 32, the default style. It pushes x past the line end by one space
    // per virtual-space column, since positions only cover real characters.
    const long spaceWidth = m_editor->SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, static_cast<uintptr_t>(32), " ");
    const int x = int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos) +
                      m_editor->caretVirtualSpace() * spaceWidth);
    const int y = int(m_editor->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    const int lineHeight = int(m_editor->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, static_cast<unsigned long>(line)));
    const int rowHeight = std::max(1, m_list->sizeHintForRow(0));
    const int frame = 2 * m_list->frameWidth();
    // A fixed width and ten rows tall plus the frame on both sides; for example, 17-pixel rows and
    // a 1-pixel frame give 172 pixels.
    const QSize size(Dpi::px(262), 10 * rowHeight + frame);
    QPoint topLeft = m_editor->viewport()->mapToGlobal(QPoint(x, y + lineHeight));
    if (const QScreen *screen = m_editor->screen()) {
        const QRect area = screen->availableGeometry();
        // The popup moves above the caret's line only when it would overflow the bottom and fits
        // above; otherwise it stays below, even if clipped.
        if (topLeft.y() + size.height() > area.bottom() && topLeft.y() - lineHeight - size.height() >= area.top())
            topLeft.setY(topLeft.y() - lineHeight - size.height());
        // The upper bound is raised to the left edge when the popup is wider than the screen, so
        // std::clamp never gets an upper bound below its lower one.
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    }
    m_list->setGeometry(QRect(topLeft, size));
    m_list->show();
    // Repeated after show so the current index and scrolling apply to the now-visible view.
    setRow(m_row);
}

void TSynCompletion::accept(bool wholeIdentifier)
{
    // A stale or out-of-range row just closes the popup without inserting.
    if (m_items.isEmpty() || m_row < 0 || m_row >= m_items.size()) {
        close();
        return;
    }
    const QByteArray word = m_items.at(m_row);
    close();
    m_editor->replaceIdentifierAtCaret(word, wholeIdentifier);
    m_editor->setFocus(Qt::OtherFocusReason);
}

void TSynCompletion::handleKey(QKeyEvent *e)
{
    // Every key is consumed, so none falls through to the editor underneath.
    e->accept();
    // Keypad and group-switch flags are dropped, so keypad Enter or arrows count as unmodified.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const int last = int(m_items.size()) - 1;
    switch (e->key()) {
    case Qt::Key_Up:
        // Ctrl jumps to the first or last row. With no words, last is -1, but setRow then returns
        // early.
        setRow(mods & Qt::ControlModifier ? 0 : m_row - 1);
        return;
    case Qt::Key_Down:
        setRow(mods & Qt::ControlModifier ? last : m_row + 1);
        return;
    case Qt::Key_Home:
        setRow(0);
        return;
    case Qt::Key_End:
        setRow(last);
        return;
    case Qt::Key_PageUp:
        // Paging moves by ten rows, the popup's visible height.
        setRow(m_row - 10);
        return;
    case Qt::Key_PageDown:
        setRow(m_row + 10);
        return;
    // These keys are swallowed and leave the popup open and the text unchanged.
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter replaces the whole identifier around the caret, Shift+Enter only its part before
        // the caret, and any other modifier closes without inserting.
        if (mods == Qt::NoModifier)
            accept(true);
        else if (mods == Qt::ShiftModifier)
            accept(false);
        else
            close();
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Backspace:
        // Deletes in the editor and trims the prefix by one character, two UTF-16 units for a
        // surrogate pair. With an empty prefix it only closes the popup and deletes nothing.
        if (mods == Qt::NoModifier && !m_prefix.isEmpty()) {
            m_editor->SendScintilla(QsciScintillaBase::SCI_DELETEBACK);
            m_prefix.chop(m_prefix.size() >= 2 && m_prefix.back().isLowSurrogate() ? 2 : 1);
            findHighlight();
        } else {
            close();
        }
        return;
    case Qt::Key_Delete:
        // The character after the caret goes, while the prefix and the popup stay as they are.
        m_editor->SendScintilla(QsciScintillaBase::SCI_CLEAR);
        return;
    default:
        break;
    }
    const QString text = e->text();
    if (text.isEmpty())
        return;  // a function key or the like
    const QChar c = text.at(0);
    // Ctrl or Alt with a key makes a control character, as do the control
    // codes themselves: the popup closes and the text stays as it is.
    if ((mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || c.unicode() < 32 || c.unicode() == 127) {
        close();
        return;
    }
    // Decodes the first code point, so a character outside the BMP is tested as one.
    const char32_t code = text.toUcs4().value(0);
    // An identifier character is typed into the editor, extends the prefix and moves the
    // highlight.
    if (Identifier::isIdentifierCharacter(code)) {
        m_editor->typeText(text);
        m_prefix += text;
        findHighlight();
        return;
    }
    // Any other printable character, such as '(' or a space, accepts the highlighted word; the
    // character itself is not typed.
    if (QChar::isPrint(code)) {
        accept(true);
        return;
    }
    close();
}
