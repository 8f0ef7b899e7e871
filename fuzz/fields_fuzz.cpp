// Fuzzes the field normalisers and the zone lookup with workbook cell texts; the time label
// always has its blank-separated shape.
#include "catalogue/core/Normalisers.h"
#include "catalogue/core/ZoneFinder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString cell = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    (void)catalogue::subn(cell);
    (void)catalogue::subnd(cell);
    // A time label is one blank, or tokens joined by single blanks: a blank at either end or
    // an empty token would hide meetings from the readers that split it.
    const catalogue::ClassTimes times = catalogue::readClassTimes(cell);
    if (times.label != QStringLiteral(" ")
        && (times.label.isEmpty() || times.label.startsWith(QLatin1Char(' ')) || times.label.endsWith(QLatin1Char(' '))
            || times.label.contains(QStringLiteral("  ")) || times.unread < 0))
        __builtin_trap();
    (void)catalogue::forjungwon(cell);
    (void)catalogue::zonefinder(cell);
    if (const auto label = catalogue::subnt(cell); !label.isEmpty())
        (void)catalogue::howtime(label);
    (void)catalogue::howtime(cell);
    return 0;
}
