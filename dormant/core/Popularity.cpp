/*
 * Turns the text of a popularity list into records, and a record into SQL text for either of two
 * tables. popularityList does the parsing, readPopularityList feeds it a decoded file, and the two
 * statement builders each work from a single record. The number in a record stays text throughout:
 * parsing only proves that it is one.
 */
#include "dormant/core/Popularity.h"

#include "platform/core/Web.h"

#include <QFile>
#include <QLocale>

#include <cmath>

namespace dormant {

using platform::sqlLiteralText;

PopularityList popularityList(const QString &text)
{
    QString all = text;
    all.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The engine turns the quoted value into a number only when it is plain decimal text:
    // "1,000", "inf" or "nan" would stay text in the double column.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    PopularityList list;
    for (const QString &line : all.split(QLatin1Char('\n'))) {
        // The empty piece after a final line end is dropped here too, so it does not add to
        // skipped.
        if (line.size() <= 4)
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool number = false;
        if (fields.size() >= 3) {
            const double value = plain.toDouble(fields.at(2).trimmed(), &number);
            number = number && std::isfinite(value);
        }
        if (!number) {
            ++list.skipped;
            continue;
        }
        // Only the value is trimmed; title and lecturer keep their blanks, and popularityUpdate
        // compares them as they stand. A third field of " 3.5 " is stored as "3.5".
        list.records.append({fields.at(0), fields.at(1), fields.at(2).trimmed()});
    }
    return list;
}

bool readPopularityList(const QString &path, PopularityList &list)
{
    // Emptied before the open, so a failure leaves no records of an earlier list behind.
    list = {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    list = popularityList(platform::decodePageText(f.readAll()));
    return true;
}

QList<platform::FieldDef> scoreFields()
{
    return {{"Name", platform::FieldType::Text, 255},
            {"prof", platform::FieldType::Text, 255},
            {"section", platform::FieldType::Double}};
}

QString popularityInsert(const PopularityRecord &r)
{
    return QStringLiteral("INSERT  INTO score (Name,prof,section)  VALUES('") + sqlLiteralText(r.title)
           + QStringLiteral("', '") + sqlLiteralText(r.lecturer) + QStringLiteral("', '") + sqlLiteralText(r.value)
           + QStringLiteral("')");
}

QString popularityUpdate(const PopularityRecord &r)
{
    return QStringLiteral("UPDATE sugang Set section = '") + sqlLiteralText(r.value)
           + QStringLiteral("' Where name = '") + sqlLiteralText(r.title) + QStringLiteral("' and prof = '")
           + sqlLiteralText(r.lecturer) + QStringLiteral("'");
}

} // namespace dormant
