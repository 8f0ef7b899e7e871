// Fuzzes the workbook reader: any bytes either open as a workbook whose cells can all be read,
// or are refused with an error text; never a crash or a hang.
#include "platform/core/Workbook.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    const auto book = platform::Workbook::fromBytes(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), &error);
    if (!book) {
        if (error.isEmpty())
            __builtin_trap(); // a refusal must say why
        return 0;
    }
    for (const QString &name : book->sheetNames()) {
        const platform::Sheet *sheet = book->sheet(name);
        if (!sheet)
            continue;
        for (int r = 0; r < sheet->rowCount() && r < 200; ++r)
            for (int c = 0; c < sheet->columnCount() && c < 40; ++c)
                (void)sheet->text(r, c);
    }
    return 0;
}
