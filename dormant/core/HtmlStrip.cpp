#include "dormant/core/HtmlStrip.h"

#include <QRegularExpression>

namespace dormant {

namespace {

bool asciiEqualFold(QChar a, QChar b)
{
    const auto lower = [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? c + 32 : c; };
    return lower(a.unicode()) == lower(b.unicode());
}

// One pass, left to right; only the ASCII letters of find match either case (a Unicode fold
// would let "ſ" stand for "s" in "&nbsp;").
QString replaceFolded(const QString &s, const QString &find, const QString &with)
{
    QString out;
    out.reserve(s.size());
    const qsizetype n = s.size(), m = find.size();
    qsizetype i = 0;
    while (i < n) {
        bool hit = i + m <= n;
        for (qsizetype k = 0; hit && k < m; ++k)
            hit = asciiEqualFold(s.at(i + k), find.at(k));
        if (hit) {
            out += with;
            i += m;
        } else {
            out += s.at(i++);
        }
    }
    return out;
}

} // namespace

QString htmlstrip(const QString &fragment)
{
    // Without the Unicode-properties option "\s" is the six ASCII blanks only: a no-break space
    // or an ideographic space in a remark is text, not layout.
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QString s = replaceFolded(fragment, QStringLiteral("<br>"), QStringLiteral("\n"));
    s = replaceFolded(s, QStringLiteral("&nbsp;"), QStringLiteral(" "));
    s.replace(tag, QString());
    s.replace(space, QStringLiteral(" "));
    return replaceFolded(s, QStringLiteral("&reg;"), QString());
}

} // namespace dormant
