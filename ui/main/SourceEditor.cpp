#include "ui/main/SourceEditor.h"

#include "app/FileStore.h"
#include "app/TextLines.h"
#include "ui/main/DocumentFormat.h"

#include <QContextMenuEvent>
#include <QMenu>

TSynEdit::TSynEdit(QWidget *parent) : QsciScintilla(parent), m_completion(new TSynCompletion(this))
{
    setObjectName(QStringLiteral("SynEdit1"));
    setUtf8(true);
    setEolMode(EolUnix);
}

void TSynEdit::clearAll()
{
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

QList<QByteArray> TSynEdit::lines() const
{
    const long length = SendScintilla(SCI_GETLENGTH);
    if (length == 0)
        return {};
    const char *text = reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    return QByteArray(text, length).split('\n');
}

void TSynEdit::setLines(const QList<QByteArray> &lines)
{
    SendScintilla(SCI_CLEARALL);
    const QByteArray text = lines.join('\n');
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0L);
}

void TSynEdit::loadLinesFromFile(const QString &path) { setLines(DocumentFormat::read(FileStore::load(path))); }

void TSynEdit::saveLinesToFile(const QString &path)
{
    FileStore::save(path, DocumentFormat::write(lines()));
    SendScintilla(SCI_SETSAVEPOINT);
}

void TSynEdit::appendLine(const QByteArray &line)
{
    const QByteArray text = SendScintilla(SCI_GETLENGTH) == 0 ? line : QByteArray("\n") + line;
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
}

void TSynEdit::pasteFromClipboard() { paste(); }

void TSynEdit::contextMenuEvent(QContextMenuEvent *e)
{
    if (m_popupMenu)
        m_popupMenu->popup(e->globalPos());
}

TSynCompletion::TSynCompletion(TSynEdit *editor) : QObject(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("SynCompletion1"));
}

void TSynCompletion::loadFromFile(const QString &path)
{
    TextLines words;
    words.loadFromFile(path);
    m_items = words.entries();
}
