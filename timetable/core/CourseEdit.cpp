/*
 * Builds the SQL texts and the room list for the course edit, and runs no statement itself. Values
 * go through sqlLiteralText before they are set between quotes.
 */
#include "timetable/core/CourseEdit.h"

#include "common/core/Text.h"
#include "platform/core/Db.h"

namespace timetable {

using platform::sqlLiteralText;

QString courseUpdateSql(const QString &num, const QString &subnum, const std::optional<QString> &cells,
                        const CourseTexts &texts)
{
    QString sql = QStringLiteral("UPDATE sugang SET ");
    // The same test guards nouse4 here and fulltime below, so the tokens and the time text they
    // came from change together or not at all.
    if (cells)
        sql += QStringLiteral("nouse4='") + sqlLiteralText(*cells) + QStringLiteral("', ");
    sql += QStringLiteral("Name='") + sqlLiteralText(texts.name) + QStringLiteral("', prof='") + sqlLiteralText(texts.prof);
    // The prof literal is still open here; whichever piece follows, fulltime or wheredong, begins
    // with the quote that closes it.
    if (cells)
        sql += QStringLiteral("', fulltime='") + sqlLiteralText(texts.time);
    return sql + QStringLiteral("', wheredong='") + sqlLiteralText(texts.room) + QStringLiteral("', infobigo='") +
           sqlLiteralText(texts.bigo) + QStringLiteral("' WHERE Num='") + sqlLiteralText(num) +
           QStringLiteral("' AND subnum ='") + sqlLiteralText(subnum) + QStringLiteral("'");
}

QString labRoomSql(const QString &num, const QString &subnum)
{
    return QStringLiteral("SELECT * FROM sugang WHERE num = '") + sqlLiteralText(num) +
           QStringLiteral("' and subnum = '") + sqlLiteralText(subnum) + QStringLiteral("'");
}

QStringList labRoomChoices(const QString &infohak)
{
    return txt::split(infohak, QStringLiteral("/")).mid(0, kLabRoomChoices);
}

} // namespace timetable
