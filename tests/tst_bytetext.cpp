// The one mapping between names as bytes and names as text: valid UTF-8
// becomes its characters, every other byte a lone U+DC80..U+DCFF, and the
// way back gives the very same bytes.
#include "app/ByteText.h"

#include <QTest>

namespace {
// Text from UTF-16 code units, so that lone surrogates can be written down.
QString units(std::initializer_list<char16_t> list)
{
    QString s;
    for (char16_t u : list)
        s += QChar(u);
    return s;
}
}  // namespace

class TestByteText : public QObject {
    Q_OBJECT
private slots:
    void bothWays_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ascii with NUL") << QByteArray("a\0b", 3) << units({u'a', 0, u'b'});
        QTest::newRow("two-byte character") << QByteArray("caf\xC3\xA9") << QStringLiteral("café");
        QTest::newRow("latin-1 byte") << QByteArray("caf\xE9.py") << units({u'c', u'a', u'f', 0xDCE9, u'.', u'p', u'y'});
        QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << units({0xDCC0, 0xDCAF});
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << units({0xDCED, 0xDCA0, 0xDC80});
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << units({0xDCF4, 0xDC90, 0xDC80, 0xDC80});
        QTest::newRow("cut short at the end") << QByteArray("a\xE2\x82") << units({u'a', 0xDCE2, 0xDC82});
        QTest::newRow("lone continuation byte") << QByteArray("\x80x") << units({0xDC80, u'x'});
        QTest::newRow("byte-order mark kept") << QByteArray("\xEF\xBB\xBF") << units({0xFEFF});
        QTest::newRow("four-byte character next to an escaped byte")
            << QByteArray("\xF0\x9F\x98\x80\xFF") << units({0xD83D, 0xDE00, 0xDCFF});
        QTest::newRow("escaped byte before a valid character") << QByteArray("\xFF\xC3\xA9") << units({0xDCFF, 0xE9});
    }
    void bothWays()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(ByteText::toText(bytes), text);
        QCOMPARE(ByteText::toBytes(text), bytes);
    }

    // Text that no byte string gave: a lone surrogate outside the escape
    // range has no bytes of its own and is written as U+FFFD.
    void loneSurrogateOfTypedText()
    {
        QCOMPARE(ByteText::toBytes(units({u'a', 0xD800, u'b'})), QByteArray("a\xEF\xBF\xBD" "b"));
        QCOMPARE(ByteText::toBytes(units({0xDC7F})), QByteArray("\xEF\xBF\xBD"));
    }
};

QTEST_APPLESS_MAIN(TestByteText)
#include "tst_bytetext.moc"
