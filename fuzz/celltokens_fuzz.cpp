// Fuzzes the time texts a student types: the course edit's cells and the user-defined block's
// checks take any text without a crash. A time that is taken gives "null", nothing, or tokens
// "(row,column)" run together with a column of 0 or 2 to 7, and the time saved is the text
// typed, its blanks and dashes as the reader of times reads them (an unseen word joiner left
// out, the blanks at its edges too unless it is one blank), or its first half, or the time the class-time cell stores for either; a time that is
// refused says why, naming nothing unseen.
#include "common/core/ClassTimeCell.h"
#include "timetable/core/CellTokens.h"
#include "timetable/core/UserBlock.h"
#include "common/core/TimeText.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // A refusal names what the person sees: no unseen joiner pasted with the time.
    if (timetable::userBlockRefusal(text, text).contains(QChar(common::kWordJoiner)))
        __builtin_trap();
    const timetable::TypedTime typed = timetable::readTypedTime(text);
    if (!typed.saved) {
        if (typed.refusal.isEmpty() || typed.refusal.contains(QChar(common::kWordJoiner)))
            __builtin_trap();
        return 0;
    }
    const std::optional<timetable::CellString> &cells = typed.saved;
    QString plain = common::plainTimeText(text);
    if (plain != QLatin1String(" "))
        plain = plain.trimmed();
    const QString half = plain.section(QLatin1Char(' '), 0, 0);
    if (cells->time != plain && cells->time != half && cells->time != common::readClassTimes(plain).label &&
        cells->time != common::readClassTimes(half).label)
        __builtin_trap();
    if (cells->cells == QLatin1String("null") || cells->cells.isEmpty())
        return 0;
    // Token by token: a row of digits (a fraction or an exponent allowed), a comma, a column.
    const QString &c = cells->cells;
    qsizetype i = 0;
    while (i < c.size()) {
        if (c.at(i) != QLatin1Char('('))
            __builtin_trap();
        const qsizetype comma = c.indexOf(QLatin1Char(','), i);
        const qsizetype close = c.indexOf(QLatin1Char(')'), i);
        if (comma < i + 2 || close != comma + 2 || !QStringLiteral("0234567").contains(c.at(comma + 1)))
            __builtin_trap();
        for (qsizetype k = i + 1; k < comma; ++k)
            if (!c.at(k).isDigit() && !QStringLiteral(".E+-").contains(c.at(k)))
                __builtin_trap();
        i = close + 1;
    }
    return 0;
}
