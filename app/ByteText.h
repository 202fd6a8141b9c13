#pragma once
#include <QByteArray>
#include <QString>

// Names, settings lines and command words are byte strings on this system;
// the user interface works in text. Every crossing between the two goes
// through here, so that no byte is ever lost on the way: valid UTF-8 becomes
// its characters, and each byte that is not part of valid UTF-8 becomes a
// lone low surrogate U+DC80..U+DCFF that turns back into that very byte.
namespace ByteText {
QString toText(const QByteArray &bytes);
QByteArray toBytes(const QString &text);

// The length of the valid UTF-8 form of one character that starts at p
// (before end), its code point in *cp; 0 when the bytes there are no such
// form (overlong forms and encoded surrogates included).
int utf8Sequence(const char *p, const char *end, char32_t *cp);
// True when the text holds a character that stands for a byte that was not
// part of valid UTF-8.
bool holdsStrayBytes(const QString &text);

// One such character as the byte it stands for, or -1.
int strayByte(QChar c);
}  // namespace ByteText
