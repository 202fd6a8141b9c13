#pragma once
// Random key sequences for the editor, drawn from a run number so that any
// sequence can be replayed exactly: every key of the binding table, typing in
// ASCII and Cyrillic, completion, the popup menu's commands and the font
// buttons. Keys are written as in EditorTestKit::press ("^+!End" is
// Shift+Ctrl+Alt+End, "'ж" types ж); "#M1".."#M7" fire MenuItem1Click..
// MenuItem7Click and "#F8"/"#F9" the font buttons SpeedButton8/9.
#include "ui/main/EditorKeys.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace EditorKeyScript {

struct Document {
    const char *name;
    QByteArray bytes;  // the file as it lies on disk
};

inline const QList<Document> &documents()
{
    static const QList<Document> all = [] {
        QByteArray sixty;
        for (int i = 1; i <= 60; ++i)
            sixty += "    v" + QByteArray::number(i) + " = " + QByteArray::number(i) + "\n";
        QByteArray longLine = "s = '";
        while (longLine.size() < 1995)
            longLine += "ab(cd) ";
        longLine.truncate(1995);
        longLine += "'  #\n";
        return QList<Document>{
            {"empty", QByteArray()},
            {"one line", "x = f(a, [b]) + 1  # note\n"},
            {"60 lines", sixty},
            {"Cyrillic", "# Привет, мир\nимя = «Вася»\nif имя:\n    печать(имя.upper())  \n"},
            {"2000-character line", longLine},
            {"CRLF", "import os\r\nif x:\r\n\ty = [1, 2]  \r\n\r\nprint(y)\r\n"},
        };
    }();
    return all;
}

// The document a run number works on.
inline int documentOf(quint64 run) { return int(run % quint64(documents().size())); }

// A small generator of our own, so that a run number gives the same keys
// with every compiler and library.
class Random {
public:
    // Neighbouring run numbers must not give shifted copies of one sequence,
    // so the start is mixed before it becomes the state.
    explicit Random(quint64 start) : m_state(mix(start ^ 0x632BE59BD9B4E019ULL)) {}
    quint64 next() { return mix(m_state += 0x9E3779B97F4A7C15ULL); }
    int below(int n) { return int(next() % quint64(n)); }

private:
    static quint64 mix(quint64 z)
    {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    quint64 m_state;
};

// The key of a stored binding code, written for EditorTestKit::press.
inline QString tokenOf(int code)
{
    QString token;
    if (code & EditorKeys::Ctrl)
        token += QLatin1Char('^');
    if (code & EditorKeys::Shift)
        token += QLatin1Char('+');
    if (code & EditorKeys::Alt)
        token += QLatin1Char('!');
    const int vk = code & 0xff;
    switch (vk) {
    case 8: return token + QLatin1String("BS");
    case 9: return token + QLatin1String("Tab");
    case 13: return token + QLatin1String("Enter");
    case 33: return token + QLatin1String("PgUp");
    case 34: return token + QLatin1String("PgDn");
    case 35: return token + QLatin1String("End");
    case 36: return token + QLatin1String("Home");
    case 37: return token + QLatin1String("Left");
    case 38: return token + QLatin1String("Up");
    case 39: return token + QLatin1String("Right");
    case 40: return token + QLatin1String("Down");
    case 43: return token + QLatin1String("Exec");
    case 45: return token + QLatin1String("Ins");
    case 46: return token + QLatin1String("Del");
    default: return token + QChar(vk);
    }
}

// Words the completion list holds during a run.
inline QList<QByteArray> completionWords()
{
    return {"print", "import", "input", "int", "__init__", "self", "печать", "Привет", "v1"};
}

inline QStringList sequence(quint64 run, int length)
{
    static const QStringList bound = [] {
        QStringList keys;
        for (const EditorKeys::Binding &b : EditorKeys::bindings())
            keys.append(tokenOf(b.code));
        return keys;
    }();
    static const QString ascii = QStringLiteral("abcxyzAZ019_ ()[].:=,\"'#+-");
    static const QString cyrillic = QStringLiteral("абвгджийэюяЖЯё«—“”");
    Random random(run);
    QStringList keys;
    keys.reserve(length);
    while (keys.size() < length) {
        const int kind = random.below(100);
        if (kind < 55) {
            keys.append(bound.at(random.below(int(bound.size()))));
        } else if (kind < 75) {
            const QChar c = ascii.at(random.below(int(ascii.size())));
            keys.append(c == QLatin1Char(' ') ? QStringLiteral("Space") : QLatin1Char('\'') + c);
        } else if (kind < 83) {
            keys.append(QLatin1Char('\'') + cyrillic.at(random.below(int(cyrillic.size()))));
        } else if (kind < 89) {
            keys.append(QStringLiteral("^Space"));
        } else if (kind < 91) {
            keys.append(QStringLiteral("Esc"));
        } else if (kind < 97) {
            keys.append(QStringLiteral("#M%1").arg(1 + random.below(7)));
        } else {
            keys.append(random.below(2) ? QStringLiteral("#F8") : QStringLiteral("#F9"));
        }
    }
    return keys;
}

// 600 to 800 keys, as a user who explores might press in a few minutes.
inline QStringList runSequence(quint64 run)
{
    Random random(~run);
    return sequence(run, 600 + random.below(201));
}

}  // namespace EditorKeyScript
