// TSynEdit: construction, configuration, the font and the gutter.
#include "ui/main/SourceEditor.h"

#include "app/Dpi.h"
#include "ui/main/EditorInternals.h"
#include "ui/main/PythonLexer.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <QAccessibleWidget>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace EditorInternals;

namespace {
// Gutter parts from left to right.
enum Margin { MarginMarks, MarginNumbers, MarginChanges, MarginSeparatorFill, MarginSeparatorLine, MarginFold };

const char *const kFontFamily = "DejaVu Sans Mono";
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
