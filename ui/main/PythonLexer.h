#pragma once
#include <Qsci/qscilexerpython.h>
#include <QFont>

// The Python colouring of the editor: comments and strings green,
// identifiers black and bold, reserved words and built-in names blue,
// numbers red, special names (__init__, __name__, ...) purple.
class PythonLexer : public QsciLexerPython {
    Q_OBJECT
public:
    // Styles beyond the base lexer's own.
    enum { SystemName = 128 };

    explicit PythonLexer(QObject *parent = nullptr);

    const char *keywords(int set) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    QColor defaultPaper(int style) const override;

    // Every style takes this font; identifiers take its bold form.
    void setBaseFont(const QFont &font);
    const QFont &baseFont() const { return m_font; }
    static bool isBold(int style);

    // Words the lexer shows in the system name style.
    static const char *systemNames();

private:
    QFont m_font;
};
