// TSynEdit: the document (clear, load, save, lines), change marks, and the
// trailing blanks of changed lines, which the document leaves out.
#include "ui/main/SourceEditor.h"

#include "app/FileStore.h"
#include "ui/main/DocumentFormat.h"
#include "ui/main/EditorInternals.h"

#include <algorithm>

using namespace EditorInternals;

void TSynEdit::resetDocumentState()
{
    SendScintilla(SCI_MARKERDELETEALL, static_cast<unsigned long>(-1L));
    std::fill(std::begin(m_bookmarkHandle), std::end(m_bookmarkHandle), -1);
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
    // Blanks the user left at the end of a line are not part of the text;
    // lines nobody changed keep the file's bytes.
    for (long line = SendScintilla(SCI_MARKERNEXT, 0UL, static_cast<long>(kChangeMask));
         line >= 0 && line < result.size();
         line = SendScintilla(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), static_cast<long>(kChangeMask))) {
        QByteArray &bytes = result[line];
        qsizetype end = bytes.size();
        while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\t'))
            --end;
        bytes.truncate(end);
    }
    return result;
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

void TSynEdit::pasteFromClipboard() { executeCommand(EditorKeys::ecPaste); }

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
    if (wholeLines) {
        // The component hands the marks of the last line removed on to the
        // line that takes the place of the removed ones, while that line's
        // own marks join them. The removed lines' change marks go first, so
        // that the line keeps only its own.
        for (long line = SendScintilla(SCI_MARKERNEXT, static_cast<unsigned long>(startLine), static_cast<long>(kChangeMask));
             line >= 0 && line < endLine;
             line = SendScintilla(SCI_MARKERNEXT, static_cast<unsigned long>(line + 1), static_cast<long>(kChangeMask))) {
            SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(kModifiedMarker));
            SendScintilla(SCI_MARKERDELETE, static_cast<unsigned long>(line), static_cast<long>(kSavedMarker));
        }
    }
    markChanged(startLine, wholeLines ? startLine - 1 : startLine);
    if (endLine != startLine)
        m_lineCountChanged = true;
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
    settleSelection();
}
