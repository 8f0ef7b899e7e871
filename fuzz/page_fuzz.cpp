// Fuzzes the decoding of web pages (UTF-8 or a declared or guessed Korean legacy charset): any
// bytes give a text, never more characters than there were bytes.
#include "platform/core/Web.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    if (platform::decodePageText(bytes).size() > bytes.size())
        __builtin_trap();
    if (platform::decodePageText(bytes, QByteArrayLiteral("text/html; charset=euc-kr")).size()
        > bytes.size())
        __builtin_trap();
    return 0;
}
