#pragma once
#include <Qsci/qsciscintilla.h>
#include <QByteArray>
#include <QList>
#include <QString>

#include "ui/main/EditorKeys.h"

class QMenu;
class QKeyEvent;
class QStringListModel;
class PythonLexer;
class TSynCompletion;
class CompletionList;

// The Python source editor. It holds the document's bytes exactly as the
// file had them; lines are joined by LF inside the editor.
class TSynEdit : public QsciScintilla {
    Q_OBJECT
public:
    explicit TSynEdit(QWidget *parent = nullptr);

    // Removes every line and empties the undo and redo history.
    void clearAll();
    // Replaces the lines by the file's lines in the document format; the
    // editor is untouched when the file cannot be read.
    void loadLinesFromFile(const QString &path);
    // Writes the lines in the document format, then marks them saved.
    void saveLinesToFile(const QString &path);
    void appendLine(const QByteArray &line);
    void pasteFromClipboard();

    // The document. Trailing blanks of the lines the user changed are not
    // part of it; the editor keeps them until then, so that moving the caret
    // is never an edit of its own.
    QList<QByteArray> lines() const;
    void setLines(const QList<QByteArray> &lines);

    TSynCompletion *completion() const { return m_completion; }
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }
    PythonLexer *highlighter() const { return m_lexer; }

    // The font size in points as the user set it; what is drawn is kept
    // within sensible bounds.
    int fontSize() const { return m_fontSize; }
    void setFontSize(int points);
    int drawnFontPixels() const;

    enum class LineChange { None, Modified, Saved };
    LineChange lineChange(int line) const;
    // The line of bookmark 0..9, or -1 when it is not set.
    int bookmarkLine(int index) const;
    bool markupWordActive() const { return m_markupWord; }

    enum class SelectMode { Normal, Column, Lines };
    SelectMode selectMode() const { return m_selectMode; }

    // Runs a command of the key table as its key does.
    void executeCommand(EditorKeys::Command command);
    // What follows every user action: change marks, and a selection the
    // component can go on with.
    void afterUserAction();

    // Pieces the completion popup works with.
    long caretPosition() const;
    long anchorPosition() const;
    long caretVirtualSpace() const;
    QByteArray lineBytes(int line) const;
    int caretLine() const;
    // Replaces the identifier around the caret (or only its part before the
    // caret) by the word, as one undo step.
    void replaceIdentifierAtCaret(const QByteArray &word, bool wholeIdentifier);
    // Types the text at the caret as the keyboard does.
    void typeText(const QString &text);


protected:
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void configure();
    void configureGutter();
    void applyFont();
    void updateLineNumberWidth();
    void onModified(int position, int type, const char *text, int length, int linesAdded, int line, int, int,
                    int, int);
    void flushChanges() const;
    void markChanged(int first, int last) const;
    void resetDocumentState();
    void perform(EditorKeys::Command command);
    void settleSelection();
    bool typesText(const QKeyEvent *e) const;

    // Caret movement helpers for the commands Scintilla lacks.
    enum class Extend { Move, Stream, Column };
    int caretColumn() const;
    void placeCaret(int line, int column, Extend extend);
    void pageEdge(bool bottom, Extend extend);
    void smartTab();
    void shiftTab();
    void blockIndent(bool indent);
    void insertLine();
    void lineBreak();
    void setMarker(int index);
    void gotoMarker(int index);
    void toggleMarkupWord();
    void matchBracket();
    void setSelectMode(SelectMode mode);
    void keepSelectMode();
    void selectionCommand(int streamMessage, int columnMessage);
    bool wholeLinesSelected() const;
    void copyWholeLines(bool cut);

    TSynCompletion *m_completion;
    QMenu *m_popupMenu = nullptr;
    PythonLexer *m_lexer = nullptr;
    int m_fontSize = 11;
    int m_systemStyle = -1;
    int m_numberDigits = 0;
    int m_bookmarkHandle[10];
    int m_bookmarkColumn[10];
    bool m_loading = false;
    // An empty text is no lines, except after loading a file of exactly one
    // empty line, which must save back as that line until the user edits.
    bool m_oneEmptyLine = false;
    void setEditorText(const QByteArray &text, bool oneEmptyLine);
    // An insertion whose change marks are still to be set.
    struct Pending {
        bool active = false;
        long position = 0;
        long length = 0;
        int startLine = 0;
        bool atLineEnd = false;
        bool atLineStart = false;
    } m_pending;
    bool m_lineCountChanged = false;
    bool m_markupWord = false;
    SelectMode m_selectMode = SelectMode::Normal;
};

// The completion popup `SynCompletion1`: the word list in file order with
// duplicates, opened by Ctrl+Space.
class TSynCompletion : public QObject {
    Q_OBJECT
public:
    explicit TSynCompletion(TSynEdit *editor);
    const QList<QByteArray> &itemList() const { return m_items; }
    void setItemList(const QList<QByteArray> &items);
    // Replaces the words by the file's lines; untouched when it cannot be read.
    void loadFromFile(const QString &path);

    // Opens the popup at the caret (or accepts a single word at once).
    void execute();
    bool isOpen() const;
    void close();
    // The highlighted row and the prefix being matched.
    int position() const { return m_row; }
    QString prefix() const { return m_prefix; }
    QWidget *popup() const;
    // A key while the popup is open.
    void handleKey(QKeyEvent *e);
    void accept(bool wholeIdentifier);

private:
    void findHighlight();
    void setRow(int row);
    QByteArray prefixAtCaret() const;

    TSynEdit *m_editor;
    QList<QByteArray> m_items;
    QList<QString> m_folded;
    QStringListModel *m_model;
    CompletionList *m_list = nullptr;
    QString m_prefix;
    int m_row = 0;
};
