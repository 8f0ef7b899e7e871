// The old runtime's number-to-text conversion, written out so that no result depends on the
// machine's locale or on Qt's own conventions.
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace txt {

QString numText(double d)
{
    if (d == 0.0 || std::isnan(d))
        return QStringLiteral("0");
    // Fifteen significant digits, trailing zeros dropped, exponent form below 1E-4 and from
    // 1E+15 on: what the old runtime's number-to-text conversion gave.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
    QString out = QString::fromLatin1(buf, int(res.ptr - buf));
    return out.toUpper();
}

} // namespace txt
