// Fuzzes the time texts a student types: the course edit's cells and the user-defined block's
// checks take any text without a crash. A time that is taken gives "null", nothing, or tokens
// "(row,column)" run together with a column of 0 or 2 to 7, and the time saved is the text
// typed or its first half.
#include "timetable/core/CellTokens.h"
#include "timetable/core/UserBlock.h"

#include <QRegularExpression>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    (void)timetable::userBlockRefusal(text, text);
    const std::optional<timetable::CellString> cells = timetable::celltokens(text);
    if (!cells)
        return 0;
    if (cells->time != text && !text.startsWith(cells->time + QLatin1Char(' ')))
        __builtin_trap();
    if (cells->cells == QLatin1String("null") || cells->cells.isEmpty())
        return 0;
    static const QRegularExpression tokens(QStringLiteral("^(\\([0-9.E+-]+,[02-7]\\))+$"));
    if (!tokens.match(cells->cells).hasMatch())
        __builtin_trap();
    return 0;
}
