#pragma once
#include "app/ByteText.h"

#include <QByteArray>
#include <QList>
#include <QString>

// An ordered list of UTF-8 lines that is read from and written to a file by
// the program's text file rules; every settings file, the launch script and
// the desktop shortcut go through it.
class TextLines {
public:
    enum class Mark { None, Utf8, Utf16LE, Utf16BE };

    void clear() { m_entries.clear(); }
    void add(const QByteArray &entry) { m_entries.append(entry); }
    void add(const QString &entry) { m_entries.append(ByteText::toBytes(entry)); }
    qsizetype count() const { return m_entries.size(); }
    const QByteArray &operator[](qsizetype i) const { return m_entries[i]; }
    const QList<QByteArray> &entries() const { return m_entries; }
    Mark mark() const { return m_mark; }

    // Replaces the entries by the file's lines; the list is untouched when
    // the file cannot be read.
    void loadFromFile(const QString &path);
    // Each entry and a line feed, behind the mark of the last loaded file.
    void saveToFile(const QString &path) const;

    // The pieces of those two, open to tests and fuzzing.
    static QList<QByteArray> splitLines(const QByteArray &text);
    static QByteArray decode(const QByteArray &raw, Mark *mark);
    static QByteArray encode(const QList<QByteArray> &entries, Mark mark);

private:
    QList<QByteArray> m_entries;
    Mark m_mark = Mark::None;
};
