// Fuzzes the settings record reader: any file is split into records and each record is read
// as the settings readers read it, as text, as a whole number and as a number, without a
// crash. A whole number stays within 32 bits and reads back the same from the writer's text;
// past the last record every read gives the fallback the caller named.
#include "common/core/SettingsRecords.h"

#include <climits>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    common::RecordReader texts = common::RecordReader::fromBytes(bytes);
    common::RecordReader integers = common::RecordReader::fromBytes(bytes);
    common::RecordReader numbers = common::RecordReader::fromBytes(bytes);
    if (texts.count() != integers.count() || texts.count() != numbers.count())
        __builtin_trap();
    while (!texts.atEnd()) {
        (void)texts.text();
        const long long whole = integers.integer();
        if (whole < INT_MIN || whole > INT_MAX)
            __builtin_trap();
        common::RecordWriter again;
        again.integer(whole);
        if (common::RecordReader::fromBytes(again.bytes()).integer(-1) != whole)
            __builtin_trap();
        (void)numbers.number();
    }
    if (!integers.atEnd() || !numbers.atEnd())
        __builtin_trap();
    if (texts.text(QStringLiteral("x")) != QLatin1String("x") || integers.integer(-5) != -5
        || numbers.number(2.5) != 2.5)
        __builtin_trap();
    return 0;
}
