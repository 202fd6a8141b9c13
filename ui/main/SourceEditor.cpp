#include "ui/main/SourceEditor.h"

#include "app/Dpi.h"
#include "app/FileStore.h"
#include "ui/main/DocumentFormat.h"
#include "ui/main/PythonLexer.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// Markers 0..9 are the bookmarks.
constexpr int kModifiedMarker = 10;
constexpr int kSavedMarker = 11;
constexpr int kBookmarkMask = 0x3ff;
constexpr int kChangeMask = (1 << kModifiedMarker) | (1 << kSavedMarker);
constexpr int kMarkupIndicator = 8;

// Gutter parts from left to right.
enum Margin { MarginMarks, MarginNumbers, MarginChanges, MarginSeparatorFill, MarginSeparatorLine, MarginFold };

const char *const kFontFamily = "DejaVu Sans Mono";
constexpr int kTabWidth = 8;
constexpr int kBlockIndent = 2;
// What is drawn stays readable and allocatable whatever size the user
// asked for; the asked size itself is kept.
constexpr int kMinDrawnPixels = 2;
constexpr int kMaxDrawnPixels = 800;

QImage bookmarkImage(int index, int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0, 0, 128));
    p.setBrush(QColor(64, 96, 200));
    p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), 2, 2);
    QFont f(QString::fromLatin1(kFontFamily));
    f.setPixelSize(std::max(6, size - 4));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString::number(index));
    return image;
}

int displayColumnsOf(const QByteArray &bytes, int from, int to, int startColumn)
{
    int column = startColumn;
    for (int i = from; i < to; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == '\t')
            column = (column / kTabWidth + 1) * kTabWidth;
        else if ((c & 0xC0) != 0x80)  // one column per character, not per byte
            ++column;
    }
    return column;
}
}  // namespace

// The component's own accessible interface finds the caret's character
// offset by counting every character from the start of the document on each
// caret move, which makes typing in a long file crawl. Unless an assistive
// technology is actually listening, the editor gets a plain accessible.
static QAccessibleInterface *plainEditorAccessible(const QString &, QObject *object)
{
    if (QAccessible::isActive())
        return nullptr;
    if (auto *editor = qobject_cast<TSynEdit *>(object))
        return new QAccessibleWidget(editor, QAccessible::EditableText);
    return nullptr;
}

TSynEdit::TSynEdit(QWidget *parent) : QsciScintilla(parent), m_completion(new TSynCompletion(this))
{
    // Installed after the component's own factory, so asked first.
    static const bool installed = [] {
        QAccessible::installFactory(plainEditorAccessible);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("SynEdit1"));
    std::fill(std::begin(m_bookmarkHandle), std::end(m_bookmarkHandle), -1);
    std::fill(std::begin(m_bookmarkColumn), std::end(m_bookmarkColumn), 0);
    configure();
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this, &TSynEdit::onModified);
}

void TSynEdit::configure()
{
    setUtf8(true);
    setEolMode(EolUnix);
    SendScintilla(SCI_SETPASTECONVERTENDINGS, 1UL);

    // Only the program's own key table binds keys; Scintilla's defaults go.
    for (QsciCommand *cmd : standardCommands()->commands()) {
        cmd->setKey(0);
        cmd->setAlternateKey(0);
    }
    SendScintilla(SCI_CLEARALLCMDKEYS);

    m_lexer = new PythonLexer(this);
    applyFont();
    setLexer(m_lexer);
    // Special names get a style of their own where the lexer supports it.
    char bases[64] = {};
    SendScintilla(SCI_GETSUBSTYLEBASES, 0UL, static_cast<void *>(bases));
    if (std::strchr(bases, QsciLexerPython::Identifier)) {
        const long first = SendScintilla(SCI_ALLOCATESUBSTYLES, static_cast<unsigned long>(QsciLexerPython::Identifier), 1L);
        if (first >= 0) {
            m_systemStyle = int(first);
            SendScintilla(SCI_SETIDENTIFIERS, static_cast<uintptr_t>(first), PythonLexer::systemNames());
        }
    }

    // Auto indent is the line break command's own work (it has to see the
    // indentation before the blanks left behind are trimmed).
    setAutoIndent(false);
    setIndentationsUseTabs(false);
    setTabWidth(kTabWidth);
    setIndentationWidth(kBlockIndent);
    setBackspaceUnindents(false);
    setEdgeMode(EdgeNone);
    setCaretLineVisible(false);
    setWhitespaceVisibility(WsInvisible);
    setFolding(NoFoldStyle);
    setBraceMatching(SloppyBraceMatch);
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, static_cast<unsigned long>(SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION));
    SendScintilla(SCI_SETFONTQUALITY, static_cast<unsigned long>(SC_EFF_QUALITY_NON_ANTIALIASED));
    SendScintilla(SCI_SETCARETSTICKY, static_cast<unsigned long>(SC_CARETSTICKY_OFF));

    const QPalette pal = palette();
    setSelectionBackgroundColor(pal.color(QPalette::Active, QPalette::Highlight));
    setSelectionForegroundColor(pal.color(QPalette::Active, QPalette::HighlightedText));

    SendScintilla(SCI_INDICSETSTYLE, static_cast<unsigned long>(kMarkupIndicator), static_cast<long>(INDIC_STRAIGHTBOX));
    SendScintilla(SCI_INDICSETFORE, static_cast<unsigned long>(kMarkupIndicator), QColor(128, 128, 128));
    SendScintilla(SCI_INDICSETALPHA, static_cast<unsigned long>(kMarkupIndicator), 60L);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, static_cast<unsigned long>(kMarkupIndicator), 200L);
    SendScintilla(SCI_INDICSETUNDER, static_cast<unsigned long>(kMarkupIndicator), 1L);

    configureGutter();
    applyFont();
    SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
}

void TSynEdit::configureGutter()
{
    auto margin = [this](Margin m, int type, int width, int mask) {
        SendScintilla(SCI_SETMARGINTYPEN, static_cast<unsigned long>(m), static_cast<long>(type));
        SendScintilla(SCI_SETMARGINWIDTHN, static_cast<unsigned long>(m), static_cast<long>(width));
        SendScintilla(SCI_SETMARGINMASKN, static_cast<unsigned long>(m), static_cast<long>(mask));
        SendScintilla(SCI_SETMARGINSENSITIVEN, static_cast<unsigned long>(m), 0L);
    };
    const QColor buttonFace = palette().color(QPalette::Active, QPalette::Button);
    SendScintilla(SCI_SETMARGINS, 6UL);
    margin(MarginMarks, SC_MARGIN_SYMBOL, Dpi::px(24), kBookmarkMask);
    margin(MarginNumbers, SC_MARGIN_NUMBER, Dpi::px(19), 0);
    margin(MarginChanges, SC_MARGIN_SYMBOL, Dpi::px(4), kChangeMask);
    // The separator: a white strip with a gray line.
    margin(MarginSeparatorFill, SC_MARGIN_COLOUR, Dpi::px(2) - 1, 0);
    SendScintilla(SCI_SETMARGINBACKN, static_cast<unsigned long>(MarginSeparatorFill), QColor(255, 255, 255));
    margin(MarginSeparatorLine, SC_MARGIN_COLOUR, 1, 0);
    SendScintilla(SCI_SETMARGINBACKN, static_cast<unsigned long>(MarginSeparatorLine), QColor(128, 128, 128));
    // Python colouring defines no foldable regions, so the folding column
    // stays empty.
    margin(MarginFold, SC_MARGIN_COLOUR, Dpi::px(10), 0);
    SendScintilla(SCI_SETMARGINBACKN, static_cast<unsigned long>(MarginFold), buttonFace);

    for (int marker : {kModifiedMarker, kSavedMarker}) {
        const QColor colour = marker == kModifiedMarker ? QColor(252, 233, 0) : QColor(0, 128, 0);
        markerDefine(QsciScintilla::FullRectangle, marker);
        setMarkerBackgroundColor(colour, marker);
        setMarkerForegroundColor(colour, marker);
    }
    const int size = std::min(Dpi::px(14), Dpi::px(24) - 2);
    for (int i = 0; i < 10; ++i)
        markerDefine(bookmarkImage(i, size), i);
}

int TSynEdit::drawnFontPixels() const
{
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    // Halves round away from zero, as the size in pixels is defined.
    const double exact = double(m_fontSize) * dpi / 72.0;
    const long px = std::lround(std::clamp(exact, -1e6, 1e6));
    return int(std::clamp<long>(px, kMinDrawnPixels, kMaxDrawnPixels));
}

void TSynEdit::setFontSize(int points)
{
    m_fontSize = points;
    applyFont();
}

void TSynEdit::applyFont()
{
    if (!m_lexer)
        return;
    const double dpi = logicalDpiY() > 0 ? logicalDpiY() : 96.0;
    const int px = drawnFontPixels();
    // Given in points so that Scintilla scales with the screen; chosen so
    // that the character height comes out at exactly px pixels.
    const double points = px * 72.0 / dpi;
    QFont font(QString::fromLatin1(kFontFamily));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPointSizeF(points);
    m_lexer->setBaseFont(font);

    const long size = std::lround(points * double(int(SC_FONT_SIZE_MULTIPLIER)));
    auto styleFont = [this](int style, long fractional, bool bold) {
        SendScintilla(SCI_STYLESETFONT, static_cast<uintptr_t>(style), kFontFamily);
        SendScintilla(SCI_STYLESETSIZEFRACTIONAL, static_cast<unsigned long>(style), fractional);
        SendScintilla(SCI_STYLESETBOLD, static_cast<unsigned long>(style), bold ? 1L : 0L);
    };
    if (m_systemStyle >= 0) {
        styleFont(m_systemStyle, size, false);
        SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(m_systemStyle), QColor(128, 0, 128));
        SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(m_systemStyle), QColor(255, 255, 255));
    }
    // A bracket next to the caret and its partner are drawn bold and keep
    // the colours of ordinary text; an unmatched one is not marked.
    for (int style : {int(STYLE_BRACELIGHT), int(STYLE_BRACEBAD)}) {
        styleFont(style, size, style == STYLE_BRACELIGHT);
        SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(style), QColor(0, 0, 0));
        SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(style), QColor(255, 255, 255));
    }
    // Line numbers a little smaller than the text, so that two digits fit
    // their part of the gutter.
    const double numberPoints = std::max(1.0, std::round(px * 0.8)) * 72.0 / dpi;
    styleFont(STYLE_LINENUMBER, std::lround(numberPoints * double(int(SC_FONT_SIZE_MULTIPLIER))), false);
    SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(STYLE_LINENUMBER), palette().color(QPalette::Active, QPalette::ButtonText));
    SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(STYLE_LINENUMBER), palette().color(QPalette::Active, QPalette::Button));
    m_numberDigits = 0;
    updateLineNumberWidth();
}

void TSynEdit::updateLineNumberWidth()
{
    const long count = SendScintilla(SCI_GETLINECOUNT);
    int digits = 1;
    for (long n = count; n >= 10; n /= 10)
        ++digits;
    digits = std::max(2, digits);
    if (digits == m_numberDigits)
        return;
    m_numberDigits = digits;
    const long digitWidth = SendScintilla(SCI_TEXTWIDTH, static_cast<uintptr_t>(STYLE_LINENUMBER), "9");
    const long width = std::max<long>(Dpi::px(19), digits * digitWidth + 4);
    SendScintilla(SCI_SETMARGINWIDTHN, static_cast<unsigned long>(MarginNumbers), width);
}

// ---------------------------------------------------------------------------
// The document

void TSynEdit::resetDocumentState()
{
    SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(-1L));
    std::fill(std::begin(m_bookmarkHandle), std::end(m_bookmarkHandle), -1);
    m_trimLine = -1;
    m_editedSinceUpdate = false;
    m_pending.active = false;
    m_lineCountChanged = true;
    m_markupWord = false;
    if (m_selectMode != SelectMode::Normal)
        setSelectMode(SelectMode::Normal);
}

void TSynEdit::clearAll()
{
    m_completion->close();
    m_loading = true;
    m_oneEmptyLine = false;
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    resetDocumentState();
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, 0UL);
    SendScintilla(SCI_SETXOFFSET, 0UL);
    m_loading = false;
    updateLineNumberWidth();
}

QList<QByteArray> TSynEdit::lines() const
{
    flushChanges();
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0)
        return m_oneEmptyLine ? QList<QByteArray>{QByteArray()} : QList<QByteArray>{};
    const char *text = static_cast<const char *>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    QList<QByteArray> result = QByteArray(text, length).split('\n');
    if (m_trimLine >= 0 && m_trimLine < result.size()) {
        QByteArray &line = result[m_trimLine];
        qsizetype end = line.size();
        while (end > 0 && (line[end - 1] == ' ' || line[end - 1] == '\t'))
            --end;
        line.truncate(end);
    }
    return result;
}

void TSynEdit::setLines(const QList<QByteArray> &lines)
{
    setEditorText(lines.join('\n'), lines.size() == 1 && lines[0].isEmpty());
}

void TSynEdit::setEditorText(const QByteArray &text, bool oneEmptyLine)
{
    clearAll();
    m_loading = true;
    // No undo record of the load: it would double the memory a large file takes.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_ALLOCATE, static_cast<unsigned long>(text.size()));
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.constData());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    m_oneEmptyLine = oneEmptyLine;
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    SendScintilla(SCI_GOTOPOS, 0UL);
    SendScintilla(SCI_CHOOSECARETX);
    m_loading = false;
    updateLineNumberWidth();
}

void TSynEdit::loadLinesFromFile(const QString &path)
{
    // Read first: a file that cannot be read leaves the editor as it was.
    bool oneEmptyLine = false;
    const QByteArray text = DocumentFormat::editorText(FileStore::load(path), &oneEmptyLine);
    setEditorText(text, oneEmptyLine);
}

void TSynEdit::saveLinesToFile(const QString &path)
{
    FileStore::save(path, DocumentFormat::write(lines()));  // marks are up to date after lines()
    // Reached only when the file is written.
    for (long line = SendScintilla(SCI_MARKERNEXT, 0UL, static_cast<long>(1 << kModifiedMarker)); line >= 0;
         line = SendScintilla(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), static_cast<long>(1 << kModifiedMarker))) {
        SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(kModifiedMarker));
        SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(kSavedMarker));
    }
    SendScintilla(SCI_SETSAVEPOINT);
}

void TSynEdit::appendLine(const QByteArray &line)
{
    const bool noLines = SendScintilla(SCI_GETLENGTH) == 0 && !m_oneEmptyLine;
    const QByteArray text = noLines ? line : QByteArray("\n") + line;
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(text.size()), text.constData());
    flushChanges();
}

void TSynEdit::pasteFromClipboard() { SendScintilla(SCI_PASTE); }

TSynEdit::LineChange TSynEdit::lineChange(int line) const
{
    flushChanges();
    const long mask = SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line));
    if (mask & (1 << kModifiedMarker))
        return LineChange::Modified;
    if (mask & (1 << kSavedMarker))
        return LineChange::Saved;
    return LineChange::None;
}

int TSynEdit::bookmarkLine(int index) const
{
    if (index < 0 || index > 9 || m_bookmarkHandle[index] < 0)
        return -1;
    return int(SendScintilla(SCI_MARKERLINEFROMHANDLE, static_cast<unsigned long>(m_bookmarkHandle[index])));
}

void TSynEdit::onModified(int position, int type, const char *, int length, int, int, int, int, int, int)
{
    // Only the notifications sent before a change reach here: the text
    // change notifications themselves are switched off, because the
    // component answers each of them with work proportional to the whole
    // document. A change is recorded now and finished once it is done (at
    // the next change, key, paint or query), when its text can be read.
    if (!(type & (SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE)) || m_loading || length <= 0)
        return;
    m_oneEmptyLine = false;
    flushChanges();
    const int startLine = int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(startLine));
    if (!m_trimming)
        m_editedSinceUpdate = true;
    if (type & SC_MOD_BEFOREINSERT) {
        m_pending = {true, position, length, startLine,
                     position == SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(startLine)),
                     position == lineStart};
        return;
    }
    // Only the lines whose text the change touches; when whole lines go,
    // the line that takes their place is unchanged.
    const int endLine = int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(position + length)));
    const char lastDeleted = char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(position + length - 1)));
    const bool wholeLines = endLine > startLine && position == lineStart && lastDeleted == '\n';
    followTrimLine(startLine, startLine - endLine);
    markChanged(startLine, wholeLines ? startLine - 1 : startLine);
    if (endLine != startLine)
        m_lineCountChanged = true;
}

void TSynEdit::followTrimLine(int startLine, int linesAdded)
{
    // The line whose trailing blanks are pending moves with lines that
    // appear or vanish above it.
    if (m_trimLine > startLine && linesAdded != 0) {
        if (linesAdded < 0 && m_trimLine <= startLine - linesAdded)
            m_trimLine = startLine;
        else
            m_trimLine += linesAdded;
    }
}

void TSynEdit::markChanged(int first, int last) const
{
    for (int line = std::max(0, first); line <= last; ++line) {
        const long mask = SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line));
        if (mask & (1 << kModifiedMarker))
            continue;
        if (mask & (1 << kSavedMarker))
            SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(kSavedMarker));
        SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(kModifiedMarker));
    }
}

void TSynEdit::flushChanges() const
{
    auto *self = const_cast<TSynEdit *>(this);
    if (m_pending.active) {
        // The inserted text is in place now; a line break added at the end
        // of a line, or before a line's text, leaves that line unchanged.
        const Pending p = m_pending;
        self->m_pending.active = false;
        const int endLine = int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(p.position + p.length)));
        const int linesAdded = endLine - p.startLine;
        int first = p.startLine, last = endLine;
        if (linesAdded > 0) {
            const char firstChar = char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(p.position)));
            const char lastChar = char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(p.position + p.length - 1)));
            if (firstChar == '\n' && p.atLineEnd)
                ++first;
            else if (lastChar == '\n' && p.atLineStart)
                --last;
            self->m_lineCountChanged = true;
        }
        self->followTrimLine(p.startLine, linesAdded);
        markChanged(first, last);
    }
    if (m_lineCountChanged) {
        self->m_lineCountChanged = false;
        self->updateLineNumberWidth();
    }
}

void TSynEdit::paintEvent(QPaintEvent *e)
{
    flushChanges();
    QsciScintilla::paintEvent(e);
}

void TSynEdit::afterUserAction()
{
    flushChanges();
    // Blanks left at the end of an edited line go once the caret leaves it;
    // text that came from the file keeps its bytes.
    const int line = caretLine();
    if (m_trimLine >= 0 && m_trimLine != line) {
        const int pending = m_trimLine;
        m_trimLine = -1;
        trimLine(pending);
    }
    if (m_editedSinceUpdate) {
        m_editedSinceUpdate = false;
        m_trimLine = caretLine();
    }
}

void TSynEdit::trimLine(int line)
{
    if (line < 0 || line >= SendScintilla(SCI_GETLINECOUNT))
        return;
    const QByteArray text = lineBytes(line);
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    if (end == text.size())
        return;
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    m_trimming = true;
    SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start + end), static_cast<long>(text.size() - end));
    m_trimming = false;
}

// ---------------------------------------------------------------------------
// Keys

bool TSynEdit::typesText(const QKeyEvent *e) const
{
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = e->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void TSynEdit::keyPressEvent(QKeyEvent *e)
{
    if (m_completion->isOpen()) {
        m_completion->handleKey(e);
        afterUserAction();
        return;
    }
    const int code = EditorKeys::codeOf(e);
    if (code == EditorKeys::CompletionShortcut) {
        m_completion->execute();
    } else if (const EditorKeys::Command command = EditorKeys::commandFor(code); command != EditorKeys::ecNone) {
        executeCommand(command);
    } else if (typesText(e)) {
        // Scintilla's key map is empty, so the base class only types.
        QsciScintilla::keyPressEvent(e);
    } else {
        e->ignore();
        return;
    }
    e->accept();
    afterUserAction();
}

bool TSynEdit::event(QEvent *e)
{
    // Bound keys belong to the editor even if a shortcut elsewhere wants them.
    if (e->type() == QEvent::ShortcutOverride) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const int code = EditorKeys::codeOf(ke);
        if (m_completion->isOpen() || code == EditorKeys::CompletionShortcut ||
            EditorKeys::commandFor(code) != EditorKeys::ecNone || typesText(ke)) {
            ke->accept();
            return true;
        }
    }
    return QsciScintilla::event(e);
}

void TSynEdit::mousePressEvent(QMouseEvent *e)
{
    QsciScintilla::mousePressEvent(e);
    afterUserAction();
}

void TSynEdit::typeText(const QString &text)
{
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QsciScintilla::keyPressEvent(&typed);
}

void TSynEdit::contextMenuEvent(QContextMenuEvent *e)
{
    if (m_popupMenu)
        m_popupMenu->popup(e->globalPos());
}

// ---------------------------------------------------------------------------
// Commands

long TSynEdit::caretPosition() const { return SendScintilla(SCI_GETCURRENTPOS); }

long TSynEdit::caretVirtualSpace() const
{
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    return SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main));
}

int TSynEdit::caretLine() const
{
    return int(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(caretPosition())));
}

int TSynEdit::caretColumn() const
{
    return int(SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(caretPosition())) + caretVirtualSpace());
}

QByteArray TSynEdit::lineBytes(int line) const
{
    const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    if (start < 0 || end <= start)
        return {};
    QByteArray buffer(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, buffer.data());
    buffer.truncate(end - start);
    return buffer;
}

bool TSynEdit::isIdentifierByte(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || u == '_' || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

void TSynEdit::replaceIdentifierAtCaret(const QByteArray &word, bool wholeIdentifier)
{
    const long pos = caretPosition();
    const long virtualSpace = caretVirtualSpace();
    long start = pos, end = pos;
    if (virtualSpace == 0) {
        const int line = caretLine();
        const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const QByteArray text = lineBytes(line);
        while (start > lineStart && isIdentifierByte(text.at(qsizetype(start - 1 - lineStart))))
            --start;
        if (wholeIdentifier)
            while (end - lineStart < text.size() && isIdentifierByte(text.at(qsizetype(end - lineStart))))
                ++end;
    }
    SendScintilla(SCI_BEGINUNDOACTION);
    if (virtualSpace > 0) {
        const QByteArray blanks(virtualSpace, ' ');
        SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(pos), blanks.constData());
        start = end = pos + virtualSpace;
    }
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(word.size()), word.constData());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(start + word.size()));
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_ENDUNDOACTION);
}

void TSynEdit::placeCaret(int line, int column, Extend extend)
{
    const long lineCount = SendScintilla(SCI_GETLINECOUNT);
    line = std::clamp<long>(line, 0, lineCount - 1);
    column = std::max(0, column);
    const long pos = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), static_cast<long>(column));
    const long reached = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const long virtualSpace = pos == lineEnd ? std::max<long>(0, column - reached) : 0;
    const long main = SendScintilla(SCI_GETMAINSELECTION);
    switch (extend) {
    case Extend::Move:
        SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(pos), pos);
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace);
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virtualSpace);
        break;
    case Extend::Stream: {
        const long anchor = SendScintilla(SCI_GETANCHOR);
        const long anchorSpace = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, static_cast<unsigned long>(main));
        SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(pos), anchor);
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace);
        SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, anchorSpace);
        break;
    }
    case Extend::Column:
        if (!SendScintilla(SCI_SELECTIONISRECTANGLE)) {
            const long anchor = SendScintilla(SCI_GETANCHOR);
            const long anchorSpace = SendScintilla(SCI_GETSELECTIONNANCHORVIRTUALSPACE, static_cast<unsigned long>(main));
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(anchor));
            SendScintilla(SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, static_cast<unsigned long>(anchorSpace));
        }
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(pos));
        SendScintilla(SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, static_cast<unsigned long>(virtualSpace));
        break;
    }
    SendScintilla(SCI_SCROLLCARET);
    SendScintilla(SCI_CHOOSECARETX);
}

void TSynEdit::pageEdge(bool bottom, Extend extend)
{
    const long first = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    const long onScreen = std::max(1L, SendScintilla(SCI_LINESONSCREEN));
    const long display = bottom ? first + onScreen - 1 : first;
    const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(display));
    placeCaret(int(line), caretColumn(), extend);
}

void TSynEdit::smartTab()
{
    if (!SendScintilla(SCI_GETSELECTIONEMPTY))
        SendScintilla(SCI_REPLACESEL, static_cast<uintptr_t>(0), "");
    const int line = caretLine();
    const int column = caretColumn();
    // Smart tabs: the next start of a word on the nearest non-blank line
    // above; without one, the next tab stop.
    int target = -1;
    for (int above = line - 1; above >= 0 && above >= line - 200; --above) {
        const QByteArray text = lineBytes(above);
        if (text.trimmed().isEmpty())
            continue;
        int col = 0;
        for (int i = 0; i < text.size(); ++i) {
            const bool blank = text[i] == ' ' || text[i] == '\t';
            const bool prevBlank = i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t');
            if (!blank && prevBlank && col > column) {
                target = col;
                break;
            }
            col = displayColumnsOf(text, i, i + 1, col);
        }
        break;
    }
    if (target < 0)
        target = (column / kTabWidth + 1) * kTabWidth;
    const long pos = caretPosition();
    const QByteArray blanks(caretVirtualSpace() + (target - column), ' ');
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(pos), blanks.constData());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(pos + blanks.size()));
    SendScintilla(SCI_CHOOSECARETX);
}

void TSynEdit::shiftTab()
{
    const int line = caretLine();
    const int column = caretColumn();
    if (column == 0)
        return;
    const int target = ((column - 1) / kTabWidth) * kTabWidth;
    const long pos = caretPosition();
    const long lineEndColumn = SendScintilla(SCI_GETCOLUMN, static_cast<unsigned long>(pos));
    if (caretVirtualSpace() == 0 || target < lineEndColumn) {
        const long from = SendScintilla(SCI_FINDCOLUMN, static_cast<unsigned long>(line), static_cast<long>(target));
        const QByteArray text = lineBytes(line);
        const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const QByteArray between = text.mid(from - lineStart, pos - from);
        // Blanks back to the tab stop go; anything else only moves the caret.
        if (caretVirtualSpace() == 0 && !between.isEmpty() && between.count(' ') == between.size()) {
            SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(from), static_cast<long>(between.size()));
            SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(from));
            SendScintilla(SCI_CHOOSECARETX);
            return;
        }
    }
    placeCaret(line, target, Extend::Move);
}

void TSynEdit::blockIndent(bool indent)
{
    const long selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selEnd = SendScintilla(SCI_GETSELECTIONEND);
    const long first = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selStart));
    long last = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(selEnd));
    if (last > first && selEnd == SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(last)))
        --last;
    SendScintilla(SCI_BEGINUNDOACTION);
    for (long line = first; line <= last; ++line) {
        const long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const QByteArray text = lineBytes(int(line));
        if (indent) {
            if (!text.isEmpty())
                SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(start), QByteArray(kBlockIndent, ' ').constData());
        } else {
            int n = 0;
            if (!text.isEmpty() && text[0] == '\t')
                n = 1;
            else
                while (n < kBlockIndent && n < text.size() && text[n] == ' ')
                    ++n;
            if (n > 0)
                SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(start), static_cast<long>(n));
        }
    }
    SendScintilla(SCI_ENDUNDOACTION);
}

void TSynEdit::lineBreak()
{
    // One undo step: the break, the blanks the user left before it and the
    // indentation of the new line.
    SendScintilla(SCI_BEGINUNDOACTION);
    if (!SendScintilla(SCI_GETSELECTIONEMPTY))
        SendScintilla(SCI_REPLACESEL, static_cast<uintptr_t>(0), "");
    const int line = caretLine();
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const QByteArray text = lineBytes(line);
    const qsizetype column = std::min<qsizetype>(caretPosition() - lineStart, text.size());
    auto blank = [&text](qsizetype i) { return text[i] == ' ' || text[i] == '\t'; };
    qsizetype indentLength = 0;
    while (indentLength < text.size() && blank(indentLength))
        ++indentLength;
    // Auto indent: the new line starts with the indentation of this one,
    // also when the caret stood inside it.
    const QByteArray indent = text.left(std::min(indentLength, column));
    qsizetype keep = column;
    if (m_trimLine == line)
        while (keep > 0 && blank(keep - 1))
            --keep;
    if (keep < column)
        SendScintilla(SCI_DELETERANGE, static_cast<unsigned long>(lineStart + keep), static_cast<long>(column - keep));
    const QByteArray inserted = "\n" + indent;
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(lineStart + keep), inserted.constData());
    SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(lineStart + keep + inserted.size()));
    SendScintilla(SCI_CHOOSECARETX);
    SendScintilla(SCI_ENDUNDOACTION);
}

void TSynEdit::insertLine()
{
    // A line break at the caret; the caret stays where it is.
    const long pos = caretPosition();
    const long virtualSpace = caretVirtualSpace();
    SendScintilla(SCI_SETEMPTYSELECTION, static_cast<unsigned long>(pos));
    SendScintilla(SCI_INSERTTEXT, static_cast<uintptr_t>(pos), "\n");
    if (virtualSpace > 0)
        SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace),
            SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virtualSpace);
}

void TSynEdit::setMarker(int index)
{
    const int line = caretLine();
    const long mask = SendScintilla(SCI_MARKERGET, static_cast<unsigned long>(line));
    if (mask & (1 << index)) {
        SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(index));
        m_bookmarkHandle[index] = -1;
        return;
    }
    if (m_bookmarkHandle[index] >= 0)
        SendScintilla(SCI_MARKERDELETEHANDLE, static_cast<unsigned long>(m_bookmarkHandle[index]));
    m_bookmarkHandle[index] = int(SendScintilla(SCI_MARKERADD, static_cast<unsigned long>(line), static_cast<long>(index)));
    m_bookmarkColumn[index] = caretColumn();
}

void TSynEdit::gotoMarker(int index)
{
    const int line = bookmarkLine(index);
    if (line < 0) {
        m_bookmarkHandle[index] = -1;
        return;
    }
    placeCaret(line, m_bookmarkColumn[index], Extend::Move);
}

void TSynEdit::toggleMarkupWord()
{
    const long length = SendScintilla(SCI_GETLENGTH);
    SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(kMarkupIndicator));
    if (m_markupWord) {
        SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, length);
        m_markupWord = false;
        return;
    }
    const long pos = caretPosition();
    const long start = SendScintilla(SCI_WORDSTARTPOSITION, static_cast<unsigned long>(pos), 1L);
    const long end = SendScintilla(SCI_WORDENDPOSITION, static_cast<unsigned long>(pos), 1L);
    if (end <= start)
        return;
    QByteArray word(end - start + 1, '\0');
    SendScintilla(SCI_GETTEXTRANGE, start, end, word.data());
    word.truncate(end - start);
    SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(SCFIND_MATCHCASE | SCFIND_WHOLEWORD));
    long from = 0;
    while (from < length) {
        SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
        SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(length));
        const long found = SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(word.size()), word.constData());
        if (found < 0)
            break;
        const long foundEnd = SendScintilla(SCI_GETTARGETEND);
        SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(found), foundEnd - found);
        from = std::max(foundEnd, found + 1);
    }
    m_markupWord = true;
}

void TSynEdit::matchBracket()
{
    // Only brackets of the code count; styling is otherwise done lazily.
    SendScintilla(SCI_COLOURISE, 0UL, -1L);
    const long pos = caretPosition();
    auto isBracket = [this](long at) {
        if (at < 0 || at >= SendScintilla(SCI_GETLENGTH))
            return false;
        const char c = char(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(at)));
        return std::strchr("()[]{}", c) && c != 0 &&
               SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(at)) == QsciLexerPython::Operator;
    };
    // The bracket right of the caret first, then the one left of it; the
    // caret keeps the same side of the partner.
    for (const long at : {pos, pos - 1}) {
        if (!isBracket(at))
            continue;
        const long match = SendScintilla(SCI_BRACEMATCH, static_cast<unsigned long>(at), 0L);
        if (match < 0)
            return;
        SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(at == pos ? match : match + 1));
        SendScintilla(SCI_CHOOSECARETX);
        return;
    }
}

void TSynEdit::setSelectMode(SelectMode mode)
{
    // Back to a plain stream selection where caret moves do not extend.
    SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_STREAM));
    SendScintilla(SCI_CANCEL);
    if (mode == SelectMode::Column)
        SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_RECTANGLE));
    else if (mode == SelectMode::Lines)
        SendScintilla(SCI_SETSELECTIONMODE, static_cast<unsigned long>(SC_SEL_LINES));
    m_selectMode = mode;
}

void TSynEdit::selectionCommand(int streamMessage, int plainMessage)
{
    // In the column and line modes plain caret moves extend the selection in
    // that mode.
    SendScintilla(m_selectMode == SelectMode::Normal ? streamMessage : plainMessage);
}

void TSynEdit::executeCommand(EditorKeys::Command command)
{
    using namespace EditorKeys;
    const Extend selExtend = m_selectMode == SelectMode::Column ? Extend::Column : Extend::Stream;
    switch (command) {
    case ecNone: break;
    case ecUp: SendScintilla(SCI_LINEUP); break;
    case ecDown: SendScintilla(SCI_LINEDOWN); break;
    case ecLeft: SendScintilla(SCI_CHARLEFT); break;
    case ecRight: SendScintilla(SCI_CHARRIGHT); break;
    case ecSelUp: selectionCommand(SCI_LINEUPEXTEND, SCI_LINEUP); break;
    case ecSelDown: selectionCommand(SCI_LINEDOWNEXTEND, SCI_LINEDOWN); break;
    case ecSelLeft: selectionCommand(SCI_CHARLEFTEXTEND, SCI_CHARLEFT); break;
    case ecSelRight: selectionCommand(SCI_CHARRIGHTEXTEND, SCI_CHARRIGHT); break;
    case ecScrollUp: SendScintilla(SCI_LINESCROLLUP); break;
    case ecScrollDown: SendScintilla(SCI_LINESCROLLDOWN); break;
    case ecWordLeft: SendScintilla(SCI_WORDLEFT); break;
    case ecWordRight: SendScintilla(SCI_WORDRIGHT); break;
    case ecSelWordLeft: selectionCommand(SCI_WORDLEFTEXTEND, SCI_WORDLEFT); break;
    case ecSelWordRight: selectionCommand(SCI_WORDRIGHTEXTEND, SCI_WORDRIGHT); break;
    case ecPageUp: SendScintilla(SCI_PAGEUP); break;
    case ecPageDown: SendScintilla(SCI_PAGEDOWN); break;
    case ecSelPageUp: selectionCommand(SCI_PAGEUPEXTEND, SCI_PAGEUP); break;
    case ecSelPageDown: selectionCommand(SCI_PAGEDOWNEXTEND, SCI_PAGEDOWN); break;
    case ecPageTop: pageEdge(false, Extend::Move); break;
    case ecPageBottom: pageEdge(true, Extend::Move); break;
    case ecSelPageTop: pageEdge(false, selExtend); break;
    case ecSelPageBottom: pageEdge(true, selExtend); break;
    case ecLineStart: SendScintilla(SCI_HOME); break;
    case ecLineEnd: SendScintilla(SCI_LINEEND); break;
    case ecSelLineStart: selectionCommand(SCI_HOMEEXTEND, SCI_HOME); break;
    case ecSelLineEnd: selectionCommand(SCI_LINEENDEXTEND, SCI_LINEEND); break;
    case ecEditorTop: SendScintilla(SCI_DOCUMENTSTART); break;
    case ecEditorBottom: SendScintilla(SCI_DOCUMENTEND); break;
    case ecSelEditorTop: selectionCommand(SCI_DOCUMENTSTARTEXTEND, SCI_DOCUMENTSTART); break;
    case ecSelEditorBottom: selectionCommand(SCI_DOCUMENTENDEXTEND, SCI_DOCUMENTEND); break;
    case ecToggleMode: SendScintilla(SCI_EDITTOGGLEOVERTYPE); break;
    case ecCopy: SendScintilla(SCI_COPY); break;
    case ecPaste: SendScintilla(SCI_PASTE); break;
    case ecCut: SendScintilla(SCI_CUT); break;
    case ecDeleteChar: SendScintilla(SCI_CLEAR); break;
    case ecDeleteLastChar: SendScintilla(SCI_DELETEBACK); break;
    case ecDeleteLastWord: SendScintilla(SCI_DELWORDLEFT); break;
    case ecDeleteWord: SendScintilla(SCI_DELWORDRIGHTEND); break;
    case ecDeleteLine: SendScintilla(SCI_LINEDELETE); break;
    case ecDeleteEOL: SendScintilla(SCI_DELLINERIGHT); break;
    case ecUndo: SendScintilla(SCI_UNDO); break;
    case ecRedo: SendScintilla(SCI_REDO); break;
    case ecLineBreak: lineBreak(); break;
    case ecInsertLine: insertLine(); break;
    case ecSelectAll:
        // The caret ends at the end of the last line.
        SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(SendScintilla(SCI_GETLENGTH)), 0L);
        break;
    case ecTab: smartTab(); break;
    case ecShiftTab: shiftTab(); break;
    case ecBlockIndent: blockIndent(true); break;
    case ecBlockUnindent: blockIndent(false); break;
    case ecGotoMarker0: case ecGotoMarker1: case ecGotoMarker2: case ecGotoMarker3: case ecGotoMarker4:
    case ecGotoMarker5: case ecGotoMarker6: case ecGotoMarker7: case ecGotoMarker8: case ecGotoMarker9:
        gotoMarker(command - ecGotoMarker0);
        break;
    case ecSetMarker0: case ecSetMarker1: case ecSetMarker2: case ecSetMarker3: case ecSetMarker4:
    case ecSetMarker5: case ecSetMarker6: case ecSetMarker7: case ecSetMarker8: case ecSetMarker9:
        setMarker(command - ecSetMarker0);
        break;
    // Python colouring has no foldable regions: the fold commands are bound
    // but do nothing.
    case EcFoldLevel1: case EcFoldLevel2: case EcFoldLevel3: case EcFoldLevel4: case EcFoldLevel5:
    case EcFoldLevel6: case EcFoldLevel7: case EcFoldLevel8: case EcFoldLevel9: case EcFoldLevel0:
    case EcFoldCurrent: case EcUnFoldCurrent:
        break;
    case EcToggleMarkupWord: toggleMarkupWord(); break;
    case ecNormalSelect: setSelectMode(SelectMode::Normal); break;
    case ecColumnSelect: setSelectMode(SelectMode::Column); break;
    case ecLineSelect: setSelectMode(SelectMode::Lines); break;
    case ecMatchBracket: matchBracket(); break;
    case ecColSelUp: SendScintilla(SCI_LINEUPRECTEXTEND); break;
    case ecColSelDown: SendScintilla(SCI_LINEDOWNRECTEXTEND); break;
    case ecColSelLeft: SendScintilla(SCI_CHARLEFTRECTEXTEND); break;
    case ecColSelRight: SendScintilla(SCI_CHARRIGHTRECTEXTEND); break;
    case ecColSelPageUp: SendScintilla(SCI_PAGEUPRECTEXTEND); break;
    case ecColSelPageDown: SendScintilla(SCI_PAGEDOWNRECTEXTEND); break;
    case ecColSelPageTop: pageEdge(false, Extend::Column); break;
    case ecColSelPageBottom: pageEdge(true, Extend::Column); break;
    case ecColSelLineStart: SendScintilla(SCI_HOMERECTEXTEND); break;
    case ecColSelLineEnd: SendScintilla(SCI_LINEENDRECTEXTEND); break;
    case ecColSelEditorTop: placeCaret(0, caretColumn(), Extend::Column); break;
    case ecColSelEditorBottom:
        placeCaret(int(SendScintilla(SCI_GETLINECOUNT)) - 1, caretColumn(), Extend::Column);
        break;
    }
}
