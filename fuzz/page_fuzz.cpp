// Fuzzes the decoding of web pages (UTF-8 or a declared or guessed Korean legacy charset).
#include "platform/core/Web.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    (void)platform::decodePageText(bytes);
    (void)platform::decodePageText(bytes, QByteArrayLiteral("text/html; charset=euc-kr"));
    return 0;
}
