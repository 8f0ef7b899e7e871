/*
 * Reads the undo journal into a kind and its entries, writes single entries in the same layout,
 * and builds captions for restored memos. "command2/1234 01/" reads as Added with one entry,
 * number "1234" and section "01".
 */
#include "timetable/core/Journal.h"

#include <QStringList>

namespace timetable {

Journal readJournal(const QString &undolog)
{
    Journal j;
    if (undolog.startsWith(QLatin1String("command2")))
        j.kind = Journal::Kind::Added;
    else if (undolog.startsWith(QLatin1String("command3")))
        j.kind = Journal::Kind::Removed;
    else
        return j;
    // Without the chop, the closing "/" would leave an empty last part after the split, read as
    // one more course without a number.
    QString text = undolog;
    if (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const QStringList parts = text.split(QLatin1Char('/'));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QStringList words = parts.at(i).split(QLatin1Char(' '));
        // A section " " is written as two blanks after the number, so the second word comes back
        // empty.
        QString section = words.value(1);
        if (section.isEmpty())
            section = QStringLiteral(" ");
        j.entries.append({words.value(0), section});
    }
    return j;
}

QString journalEntry(const QString &number, const QString &section)
{
    return number + QLatin1Char(' ') + section + QLatin1Char('/');
}

std::optional<QString> memoCaption(const QString &firstCaption, const QString &ownCaption, const QString &memo)
{
    const QChar cr(13);
    const QStringList lines = firstCaption.split(cr);
    if (lines.size() == 2)
        return ownCaption + cr + memo;
    if (lines.size() == 3)
        return lines.at(0) + cr + lines.at(1) + cr + memo;
    return std::nullopt;
}

} // namespace timetable
