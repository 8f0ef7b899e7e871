// The popularity list of the maker's web space ("score1.txt": title, lecturer and value per
// line, TAB-separated) and the statements that put it into a popularity database or the
// catalogue.
#pragma once

#include "platform/core/Db.h"

#include <QList>
#include <QString>

namespace dormant {

inline constexpr char popularityListFile[] = "score1.txt";
inline constexpr char popularityDbFile[] = "\\Tavolin2.MDB";

struct PopularityRecord
{
    QString title, lecturer, value; // value: a decimal number as the list writes it
};

// The records of a list. A line of four characters or fewer is no record; a longer line needs
// three fields and a number in the third (further fields are ignored), otherwise it is counted
// in `skipped`. Lines end at CR LF, CR or LF.
struct PopularityList
{
    QList<PopularityRecord> records;
    int skipped = 0;
};
PopularityList popularityList(const QString &text);
// The list file read (UTF-8, or CP949 as the web space may write it); false when it cannot be
// opened.
bool readPopularityList(const QString &path, PopularityList &list);

// The table `score` of the popularity database: `Name`, `prof`, `section` (double).
QList<platform::FieldDef> scoreFields();

// A record into `score`, and a record onto the catalogue's sections of that title and lecturer.
QString popularityInsert(const PopularityRecord &r);
QString popularityUpdate(const PopularityRecord &r);

} // namespace dormant
