#pragma once
#include <Qsci/qsciscintilla.h>
#include <QByteArray>
#include <QList>

class QMenu;
class TSynCompletion;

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

    QList<QByteArray> lines() const;
    void setLines(const QList<QByteArray> &lines);

    TSynCompletion *completion() const { return m_completion; }
    void setPopupMenu(QMenu *menu) { m_popupMenu = menu; }

protected:
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    TSynCompletion *m_completion;
    QMenu *m_popupMenu = nullptr;
};

// The completion popup's word list, in file order with duplicates.
class TSynCompletion : public QObject {
    Q_OBJECT
public:
    explicit TSynCompletion(TSynEdit *editor);
    const QList<QByteArray> &itemList() const { return m_items; }
    void setItemList(const QList<QByteArray> &items) { m_items = items; }
    // Replaces the words by the file's lines; untouched when it cannot be read.
    void loadFromFile(const QString &path);

private:
    TSynEdit *m_editor;
    QList<QByteArray> m_items;
};
