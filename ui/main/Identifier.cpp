#include "ui/main/Identifier.h"

#include <QChar>

namespace Identifier {
namespace {
constexpr char32_t kInvalid = 0xFFFFFFFF;

unsigned char byteAt(const QByteArray &text, qsizetype i) { return static_cast<unsigned char>(text[i]); }

// The character whose UTF-8 form starts at i, and its length in bytes; an
// invalid or overlong form, or a surrogate, is kInvalid of length 1.
char32_t decodeAt(const QByteArray &text, qsizetype i, int *length)
{
    *length = 1;
    const unsigned char lead = byteAt(text, i);
    if (lead < 0x80)
        return lead;
    int count;
    char32_t c;
    if ((lead & 0xE0) == 0xC0) {
        count = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        count = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        count = 4;
        c = lead & 0x07;
    } else {
        return kInvalid;
    }
    if (i + count > text.size())
        return kInvalid;
    for (int k = 1; k < count; ++k) {
        const unsigned char b = byteAt(text, i + k);
        if ((b & 0xC0) != 0x80)
            return kInvalid;
        c = (c << 6) | (b & 0x3F);
    }
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[count] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return kInvalid;
    *length = count;
    return c;
}
}  // namespace

bool isIdentifierCharacter(char32_t c)
{
    if (c < 0x80)
        return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c <= 0x10FFFF && (QChar::isLetter(c) || QChar::isMark(c));
}

qsizetype startBefore(const QByteArray &text, qsizetype at)
{
    while (at > 0) {
        // The character that ends at `at`: the nearest start whose form
        // reaches exactly there.
        qsizetype from = at - 1;
        while (from > 0 && at - from < 4 && (byteAt(text, from) & 0xC0) == 0x80)
            --from;
        int length;
        char32_t c = decodeAt(text, from, &length);
        if (from + length != at)
            c = kInvalid;
        if (c == kInvalid || !isIdentifierCharacter(c))
            break;
        at = from;
    }
    return at;
}

qsizetype endAfter(const QByteArray &text, qsizetype at)
{
    while (at < text.size()) {
        int length;
        const char32_t c = decodeAt(text, at, &length);
        if (c == kInvalid || !isIdentifierCharacter(c))
            break;
        at += length;
    }
    return at;
}

}  // namespace Identifier
