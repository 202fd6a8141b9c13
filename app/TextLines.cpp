/*
 * Loads and saves a file as a list of byte lines. On load, decode strips a byte-order mark and
 * turns UTF-16 content into UTF-8, and splitLines cuts the result into lines. saveToFile passes
 * the lines and the remembered mark to encode, so the file is written back in its own encoding.
 */
#include "app/TextLines.h"

#include "app/FileStore.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {
// Unpaired surrogates and a dangling odd byte become U+FFFD, so a malformed
// file still loads to well-formed text and nothing else is lost.
QByteArray utf16ToUtf8(QByteArrayView raw, bool littleEndian)
{
    const auto *p = reinterpret_cast<const unsigned char *>(raw.data());
    const qsizetype units = raw.size() / 2;
    auto unit = [&](qsizetype i) -> char16_t {
        // Builds each unit from its two bytes in the order the mark named.
        return littleEndian ? char16_t(p[2 * i] | (p[2 * i + 1] << 8)) : char16_t((p[2 * i] << 8) | p[2 * i + 1]);
    };
    QString text;
    text.reserve(units + 1);
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (QChar::isHighSurrogate(u) && i + 1 < units && QChar::isLowSurrogate(unit(i + 1))) {
            text += QChar(u);
            text += QChar(unit(++i));
        } else if (QChar::isSurrogate(u)) {
            text += QChar::ReplacementCharacter;
        } else {
            text += QChar(u);
        }
    }
    // For example three bytes give one unit followed by U+FFFD for the leftover byte.
    if (raw.size() % 2 != 0)
        text += QChar::ReplacementCharacter;
    return text.toUtf8();
}
}  // namespace

QList<QByteArray> TextLines::splitLines(const QByteArray &text)
{
    QList<QByteArray> lines;
    const char *p = text.constData();
    const qsizetype n = text.size();
    qsizetype pos = 0;
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && p[end] != '\r' && p[end] != '\n')
            ++end;
        lines.append(text.mid(pos, end - pos));
        pos = end;
        // CR LF, a lone CR and a lone LF each end one line. So "a\r\nb\n" gives "a" and "b",
        // "a\n\nb" gives three lines, and a final break adds no empty line.
        if (pos < n && p[pos] == '\r')
            ++pos;
        if (pos < n && p[pos] == '\n')
            ++pos;
    }
    return lines;
}

QByteArray TextLines::decode(const QByteArray &raw, Mark *mark)
{
    if (raw.startsWith("\xFF\xFE")) {
        *mark = Mark::Utf16LE;
        return utf16ToUtf8(QByteArrayView(raw).sliced(2), true);
    }
    if (raw.startsWith("\xFE\xFF")) {
        *mark = Mark::Utf16BE;
        return utf16ToUtf8(QByteArrayView(raw).sliced(2), false);
    }
    if (raw.startsWith("\xEF\xBB\xBF")) {
        *mark = Mark::Utf8;
        return raw.mid(3);
    }
    *mark = Mark::None;
    return raw;
}

QByteArray TextLines::encode(const QList<QByteArray> &entries, Mark mark)
{
    QByteArray utf8;
    // An empty list writes an empty file, with no mark either.
    if (entries.isEmpty())
        return utf8;
    qsizetype size = 0;
    for (const QByteArray &e : entries)
        size += e.size() + 1;
    utf8.reserve(size);
    for (const QByteArray &e : entries) {
        utf8 += e;
        // Every line, the last one included, ends with a single LF, whatever breaks the file had
        // before.
        utf8 += '\n';
    }
    switch (mark) {
    case Mark::None:
        return utf8;
    case Mark::Utf8:
        return QByteArray("\xEF\xBB\xBF") + utf8;
    case Mark::Utf16LE:
    case Mark::Utf16BE: {
        QStringEncoder encoder(mark == Mark::Utf16LE ? QStringConverter::Utf16LE : QStringConverter::Utf16BE,
                               QStringConverter::Flag::WriteBom);
        // A U+FEFF at the start of the text is content here, not a mark to drop.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        return encoder.encode(decoder.decode(utf8));
    }
    }
    return utf8;
}

void TextLines::loadFromFile(const QString &path)
{
    const QByteArray raw = FileStore::load(path);
    Mark mark;
    // The file is read before either member changes, so a failed load leaves the list and its mark
    // as they were.
    const QByteArray text = decode(raw, &mark);
    m_entries = splitLines(text);
    m_mark = mark;
}

void TextLines::saveToFile(const QString &path) const { FileStore::save(path, encode(m_entries, m_mark)); }
