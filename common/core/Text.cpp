// The old runtime's text and number rules, written out so that no result depends on the
// machine's locale or on Qt's own conventions.
#include "common/core/Text.h"

#include <QRegularExpression>

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

namespace txt {

namespace {

bool isSkipped(QChar c)
{
    // The old runtime ignored blanks, tabs and line feeds wherever they stood in a number.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// "&H1F" and "&O17": whole numbers of 16 bits when they fit in four (six octal) digits,
// else 32 bits, taken as signed the way the old runtime did ("&HFFFF" is -1).
double radixValue(const QString &s, int i, int radix)
{
    unsigned long long v = 0;
    int digits = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (isSkipped(c))
            continue;
        int d = -1;
        if (isDigit(c))
            d = c.unicode() - '0';
        else if (radix == 16 && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
            d = c.toUpper().unicode() - 'A' + 10;
        if (d < 0 || d >= radix)
            break;
        v = (v * radix + d) & 0xFFFFFFFFull;
        ++digits;
    }
    const bool fitsShort = radix == 16 ? digits <= 4 : v <= 0xFFFF;
    if (fitsShort && v <= 0xFFFF)
        return static_cast<double>(static_cast<qint16>(static_cast<quint16>(v)));
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(v)));
}

} // namespace

double val(const QString &s)
{
    int i = 0;
    while (i < s.size() && isSkipped(s.at(i)))
        ++i;
    if (i + 1 < s.size() && s.at(i) == QLatin1Char('&')) {
        const QChar k = s.at(i + 1).toUpper();
        if (k == QLatin1Char('H'))
            return radixValue(s, i + 2, 16);
        if (k == QLatin1Char('O'))
            return radixValue(s, i + 2, 8);
    }

    // Gather the number's characters (blanks dropped) into a plain ASCII text, then convert
    // it with from_chars, which ignores the process locale.
    std::string num;
    bool sign = false, digits = false, point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (isSkipped(c))
            continue;
        if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !sign && !digits && !point) {
            sign = true;
            if (c == QLatin1Char('-'))
                num += '-';
        } else if (isDigit(c)) {
            digits = true;
            num += char(c.unicode());
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            num += '.';
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;

    // An exponent counts only when at least one digit follows its letter and sign.
    if (i < s.size()) {
        const QChar e = s.at(i).toUpper();
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            std::string exp = "e";
            int j = i + 1;
            bool expSign = false, expDigits = false;
            for (; j < s.size(); ++j) {
                const QChar c = s.at(j);
                if (isSkipped(c))
                    continue;
                if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && !expSign && !expDigits) {
                    expSign = true;
                    exp += char(c.unicode());
                } else if (isDigit(c)) {
                    expDigits = true;
                    exp += char(c.unicode());
                } else {
                    break;
                }
            }
            if (expDigits)
                num += exp;
        }
    }

    double out = 0.0;
    const char *first = num.data();
    if (*first == '-')
        ++first; // the sign is put back at the end, so that "-" alone before digits is simple
    const auto res = std::from_chars(first, num.data() + num.size(), out);
    if (res.ec == std::errc::result_out_of_range) {
        // Too large becomes the largest number rather than an infinity that later arithmetic
        // or a whole-number conversion could not survive; too small is 0.
        const bool big = num.find('e') == std::string::npos || num.find("e-") == std::string::npos;
        out = big ? DBL_MAX : 0.0;
    } else if (res.ec != std::errc()) {
        out = 0.0;
    }
    return num.front() == '-' ? -out : out;
}

long long roundEven(double d)
{
    if (std::isnan(d))
        return 0;
    const double r = std::nearbyint(d); // the default rounding mode rounds half to even
    if (r >= 9.2233720368547758e18)
        return LLONG_MAX;
    if (r <= -9.2233720368547758e18)
        return LLONG_MIN;
    return static_cast<long long>(r);
}

QStringList split(const QString &s, const QString &delimiter)
{
    if (s.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {s};
    return s.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString replaceAll(const QString &s, const QString &find, const QString &with)
{
    if (find.isEmpty())
        return s;
    QString out;
    out.reserve(s.size());
    int from = 0;
    for (;;) {
        const int at = s.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        out += QStringView(s).mid(from, at - from);
        out += with;
        from = at + find.size();
    }
    out += QStringView(s).mid(from);
    return out;
}

QString left(const QString &s, int n)
{
    return n <= 0 ? QString() : s.left(n);
}

QString right(const QString &s, int n)
{
    return n <= 0 ? QString() : s.right(n);
}

QString mid(const QString &s, int start, int length)
{
    if (start < 1)
        start = 1;
    if (start > s.size() || length == 0)
        return QString();
    if (length < 0)
        return s.mid(start - 1);
    return s.mid(start - 1, length);
}

int instr(int start, const QString &s, const QString &find)
{
    if (start < 1)
        start = 1;
    if (s.isEmpty() || start > s.size())
        return 0;
    if (find.isEmpty())
        return start;
    const int at = s.indexOf(find, start - 1, Qt::CaseSensitive);
    return at < 0 ? 0 : at + 1;
}

QString koreanDate(const QDate &d)
{
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

bool isKoreanDateTime(const QString &text)
{
    static const QRegularExpression shape(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2} (오전|오후) \\d{1,2}:\\d{2}:\\d{2}$"));
    return shape.match(text).hasMatch();
}

QString koreanDateTime(const QDateTime &t)
{
    const QTime tm = t.time();
    const int h = tm.hour();
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    return koreanDate(t.date()) + QLatin1Char(' ')
        + (h < 12 ? QStringLiteral("오전") : QStringLiteral("오후")) + QLatin1Char(' ')
        + QStringLiteral("%1:%2:%3")
              .arg(h12)
              .arg(tm.minute(), 2, 10, QLatin1Char('0'))
              .arg(tm.second(), 2, 10, QLatin1Char('0'));
}

namespace {

// Reads exactly `count` digits (or 1..count when `atLeast` is 1) at `pos`, advancing it.
bool readNumber(const QString &s, int &pos, int atLeast, int atMost, int &out)
{
    int n = 0, v = 0;
    while (pos < s.size() && n < atMost && isDigit(s.at(pos))) {
        v = v * 10 + (s.at(pos).unicode() - '0');
        ++pos;
        ++n;
    }
    out = v;
    return n >= atLeast;
}

bool expect(const QString &s, int &pos, QStringView what)
{
    if (QStringView(s).mid(pos).startsWith(what)) {
        pos += int(what.size());
        return true;
    }
    return false;
}

} // namespace

QDateTime parseKoreanDateTime(const QString &text)
{
    const QString s = text.trimmed();
    int pos = 0, y, mo, d, h, mi, se;
    if (!readNumber(s, pos, 4, 4, y) || !expect(s, pos, u"-") || !readNumber(s, pos, 2, 2, mo)
        || !expect(s, pos, u"-") || !readNumber(s, pos, 2, 2, d) || !expect(s, pos, u" "))
        return {};
    bool pm;
    if (expect(s, pos, u"오전"))
        pm = false;
    else if (expect(s, pos, u"오후"))
        pm = true;
    else
        return {};
    if (!expect(s, pos, u" ") || !readNumber(s, pos, 1, 2, h) || !expect(s, pos, u":")
        || !readNumber(s, pos, 2, 2, mi) || !expect(s, pos, u":") || !readNumber(s, pos, 2, 2, se)
        || pos != s.size())
        return {};
    if (h < 1 || h > 12)
        return {};
    const int h24 = (h % 12) + (pm ? 12 : 0);
    const QDate date(y, mo, d);
    const QTime time(h24, mi, se);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QString requestStamp(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime tm = t.time();
    return QString::number(d.year()) + QString::number(d.month()) + QString::number(d.day())
        + QString::number(tm.hour()) + QString::number(tm.minute()) + QString::number(tm.second());
}

} // namespace txt
