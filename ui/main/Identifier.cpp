#include "ui/main/Identifier.h"

#include "app/ByteText.h"

#include <QChar>

namespace Identifier {
namespace {
constexpr char32_t kInvalid = 0xFFFFFFFF;

unsigned char byteAt(const QByteArray &text, qsizetype i) { return static_cast<unsigned char>(text[i]); }

// The character whose UTF-8 form starts at i, and its length in bytes; an
// invalid or overlong form, or a surrogate, is kInvalid of length 1.
char32_t decodeAt(const QByteArray &text, qsizetype i, int *length)
{
    char32_t c = 0;
    const int n = ByteText::utf8Sequence(text.constData() + i, text.constData() + text.size(), &c);
    *length = n > 0 ? n : 1;
    return n > 0 ? c : kInvalid;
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
