#pragma once
#include <QByteArray>

// The characters of an identifier as completion sees them: ASCII letters,
// digits and "_", and letters outside ASCII together with the marks that
// combine with them. Punctuation, dashes, quotes and symbols outside ASCII
// end an identifier, and so does a byte that is not valid UTF-8.
namespace Identifier {

bool isIdentifierCharacter(char32_t c);

// Byte offsets into UTF-8 text: where the identifier that ends at `at`
// starts, and where the one that starts at `at` ends.
qsizetype startBefore(const QByteArray &text, qsizetype at);
qsizetype endAfter(const QByteArray &text, qsizetype at);

}  // namespace Identifier
