#include "timetable/core/CourseEdit.h"

#include "common/core/Text.h"
#include "platform/core/Db.h"

namespace timetable {

using platform::sqlLiteralText;

QString courseUpdateSql(const QString &num, const QString &subnum, const QString &cells, const CourseTexts &texts)
{
    return QStringLiteral("UPDATE sugang SET nouse4='") + sqlLiteralText(cells) + QStringLiteral("', Name='") +
           sqlLiteralText(texts.name) + QStringLiteral("', prof='") + sqlLiteralText(texts.prof) +
           QStringLiteral("', fulltime='") + sqlLiteralText(texts.time) + QStringLiteral("', wheredong='") +
           sqlLiteralText(texts.room) + QStringLiteral("', infobigo='") + sqlLiteralText(texts.bigo) +
           QStringLiteral("' WHERE Num='") + sqlLiteralText(num) + QStringLiteral("' AND subnum ='") +
           sqlLiteralText(subnum) + QStringLiteral("'");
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
