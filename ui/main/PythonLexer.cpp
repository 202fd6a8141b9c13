/*
 * Sets up a Python lexer with fixed colours, a white background and one shared font, in which only
 * identifier-like styles are bold. The constructor sets the lexer options. keywords supplies the
 * base lexer's two word sets, which defaultColor paints blue as Keyword and HighlightedIdentifier.
 * defaultColor, defaultFont and defaultPaper answer the per-style questions the base lexer asks.
 * setBaseFont stores a font and pushes it, bolded through isBold, to each style in the base
 * lexer's range. systemNames is a static word list for callers to attach to a style of their own.
 */
#include "ui/main/PythonLexer.h"

#include <Qsci/qsciscintilla.h>

namespace {
// The fallback colour for every style defaultColor does not list, such as Default, Identifier and
// Operator.
const QColor kBlack(0, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);
const QColor kPurple(128, 0, 128);
const QColor kTeal(0, 128, 128);  // documentation strings
}  // namespace

PythonLexer::PythonLexer(QObject *parent) : QsciLexerPython(parent)
{
    setObjectName(QStringLiteral("SynPythonSyn1"));
    setAutoIndentStyle(QsciScintilla::AiMaintain);  // keep the indentation of the line above, nothing more
    // Inconsistent indentation between lines is not flagged by the lexer.
    setIndentationWarning(NoWarning);
    setFoldComments(false);
    setFoldQuotes(false);
    // Binary and octal literals with 0b and 0o prefixes lex as numbers, and b"..." as bytes
    // strings, as in Python 3.
    setV3BinaryOctalAllowed(true);
    setV3BytesAllowed(true);
}

const char *PythonLexer::keywords(int set) const
{
    // Reserved words of Python 2 and 3 alike, since users bring both.
    // "class" and "def" stand with the second set, which looks the same: in
    // the first, the lexer would give the name after them a style of its
    // own and hide a special name there (def __init__).
    if (set == 1)
        return "and as assert async await break continue del elif else except exec "
               "finally for from global if import in is lambda nonlocal not or pass print raise "
               "return try while with yield";
    // Names that the language provides but does not reserve.
    if (set == 2)
        return "class def "
               "None True False NotImplemented Ellipsis self cls "
               "abs all any apply ascii basestring bin bool breakpoint buffer bytearray bytes "
               "callable chr classmethod cmp coerce compile complex delattr dict dir divmod "
               "enumerate eval execfile exit file filter float format frozenset getattr globals "
               "hasattr hash help hex id input int intern isinstance issubclass iter len list "
               "locals long map max memoryview min next object oct open ord pow property quit "
               "range raw_input reduce reload repr reversed round set setattr slice sorted "
               "staticmethod str sum super tuple type unichr unicode vars xrange zip";
    // Any other set number gets nullptr, so the base lexer treats that set as having no words.
    return nullptr;
}

const char *PythonLexer::systemNames()
{
    return "__abs__ __add__ __aenter__ __aexit__ __aiter__ __all__ __and__ __anext__ __annotations__ "
           "__await__ __bool__ __builtins__ __bytes__ __call__ __class__ __contains__ __debug__ "
           "__del__ __delattr__ __delitem__ __dict__ __dir__ __divmod__ __doc__ __enter__ __eq__ "
           "__exit__ __file__ __float__ __floordiv__ __format__ __future__ __ge__ __get__ "
           "__getattr__ __getattribute__ __getitem__ __gt__ __hash__ __iadd__ __import__ __index__ "
           "__init__ __init_subclass__ __int__ __invert__ __iter__ __le__ __len__ __loader__ "
           "__lshift__ __lt__ __main__ __matmul__ __missing__ __mod__ __module__ __mro__ __mul__ "
           "__name__ __ne__ __neg__ __new__ __next__ __or__ __package__ __path__ __pos__ __pow__ "
           "__qualname__ __radd__ __repr__ __reversed__ __round__ __rshift__ __set__ __set_name__ "
           "__setattr__ __setitem__ __slots__ __spec__ __str__ __sub__ __truediv__ __version__ "
           "__xor__";
}

bool PythonLexer::isBold(int style)
{
    // Only these four styles are bold: setBaseFont applies the bold form of m_font to them through
    // defaultFont, while keywords, strings and comments stay regular.
    return style == Identifier || style == ClassName || style == FunctionMethodName || style == Decorator;
}

// Plain and f-strings in single or double quotes share the comment green; only the triple-quoted
// forms, used for documentation strings, get teal.
QColor PythonLexer::defaultColor(int style) const
{
    switch (style) {
    case Comment:
    case CommentBlock:
    case DoubleQuotedString:
    case SingleQuotedString:
    case DoubleQuotedFString:
    case SingleQuotedFString:
        return kGreen;
    case Keyword:
    case HighlightedIdentifier:
        return kBlue;
    case Number:
        return kRed;
    case TripleSingleQuotedString:
    case TripleDoubleQuotedString:
    case TripleSingleQuotedFString:
    case TripleDoubleQuotedFString:
        return kTeal;
    case SystemName:
        return kPurple;
    default:
        return kBlack;
    }
}

QFont PythonLexer::defaultFont(int style) const
{
    // Works on a copy, so the stored base font keeps its own weight; before any setBaseFont call
    // m_font is a default-constructed QFont.
    QFont f = m_font;
    f.setBold(isBold(style));
    return f;
}

// Every style, whatever its number, is drawn on white.
QColor PythonLexer::defaultPaper(int) const { return QColor(255, 255, 255); }

void PythonLexer::setBaseFont(const QFont &font)
{
    m_font = font;
    // The loop runs over the style numbers from Default through TripleDoubleQuotedFString and
    // routes each through defaultFont, so the bold styles get the bold form; SystemName (128) lies
    // outside that range and is not given a font here.
    setDefaultFont(font);
    for (int style = Default; style <= TripleDoubleQuotedFString; ++style)
        setFont(defaultFont(style), style);
}
