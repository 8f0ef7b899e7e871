// Fuzzes the grid file reader: any bytes are either a whole grid file or refused, never a crash.
#include "platform/core/GridFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::GridData grid;
    for (int c = 1; c <= 13; ++c)
        grid.addColumn(QStringLiteral("c%1").arg(c), QString());
    QString error;
    if (platform::readGridBytes(QByteArray(reinterpret_cast<const char *>(data), int(size)), grid,
                                &error)) {
        // A file that loads must save and load to the same rows.
        const QByteArray again = platform::gridFileBytes(grid);
        platform::GridData copy;
        for (int c = 1; c <= 13; ++c)
            copy.addColumn(QStringLiteral("c%1").arg(c), QString());
        if (!platform::readGridBytes(again, copy, &error) || platform::gridFileBytes(copy) != again)
            __builtin_trap();
    }
    return 0;
}
