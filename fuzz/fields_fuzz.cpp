// Fuzzes the field normalisers and the zone lookup with workbook cell texts.
#include "catalogue/core/Normalisers.h"
#include "catalogue/core/ZoneFinder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString cell = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    (void)catalogue::subn(cell);
    (void)catalogue::subnd(cell);
    (void)catalogue::subnt(cell);
    (void)catalogue::forjungwon(cell);
    (void)catalogue::zonefinder(cell);
    if (const auto label = catalogue::subnt(cell); !label.isEmpty())
        (void)catalogue::howtime(label);
    (void)catalogue::howtime(cell);
    return 0;
}
