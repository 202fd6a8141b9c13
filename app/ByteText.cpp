/*
 * Converts between byte strings and text without losing any byte. toText walks the bytes with
 * utf8Sequence, keeps each valid character and turns every other byte into a marker character.
 * toBytes reverses this: it writes characters back out as UTF-8 through appendUtf8 and each marker
 * as its own byte. holdsStrayBytes and strayByte find and read those markers.
 */
#include "app/ByteText.h"

#include <algorithm>

namespace ByteText {
namespace {
constexpr char16_t kEscapeBase = 0xDC00;

// Only U+DC80..U+DCFF count as markers, because toText never escapes a byte below 0x80: such a
// byte always decodes as itself.
bool isEscape(char16_t u) { return u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF; }

void appendUtf8(QByteArray &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // The two-byte form covers U+0080..U+07FF; for example 0xE9 gives 0xC3 0xA9.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}
}  // namespace

int utf8Sequence(const char *from, const char *end, char32_t *cp)
{
    const uchar *p = reinterpret_cast<const uchar *>(from);
    const uchar b = *p;
    int len;
    char32_t value, least;
    if (b < 0x80) {
        *cp = b;
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        // The lead byte fixes the length and the payload bits. least is the smallest value that
        // length may carry, so C0 80 (value 0, below 0x80) is refused.
        len = 2, value = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3, value = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4, value = b & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the buffer is refused rather than read past end.
    if (end - from < len)
        return 0;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, encoded surrogates and values past Unicode are not
    // UTF-8; taking them as characters would make two byte strings one text.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *cp = value;
    return len;
}

QString toText(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    const char *p = bytes.constData();
    const char *const end = p + bytes.size();
    while (p < end) {
        char32_t cp = 0;
        const int len = utf8Sequence(p, end, &cp);
        if (len == 0) {
            // A byte that starts no valid sequence is used up alone, and decoding restarts at the
            // next byte; for example a lone 0xE9 becomes U+DCE9.
            out += QChar(char16_t(kEscapeBase + uchar(*p++)));
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(QChar::highSurrogate(cp));
            out += QChar(QChar::lowSurrogate(cp));
        } else {
            out += QChar(char16_t(cp));
        }
        p += len;
    }
    return out;
}

QByteArray toBytes(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8(out, QChar::surrogateToUcs4(u, text[i + 1].unicode()));
            ++i;
        } else if (isEscape(u)) {
            out += char(u - kEscapeBase);
        } else if (QChar::isSurrogate(u)) {
            appendUtf8(out, 0xFFFD);  // a lone surrogate no byte string gave
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

bool holdsStrayBytes(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isEscape(c.unicode()); });
}

int strayByte(QChar c) { return isEscape(c.unicode()) ? int(c.unicode() - kEscapeBase) : -1; }
}  // namespace ByteText
