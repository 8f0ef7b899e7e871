// Fuzzes the settings record reader: any file text is read into records without a crash.
#include "common/core/SettingsRecords.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = common::decodeText(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    const QStringList records = common::parseRecords(text);
    (void)records;
    return 0;
}
