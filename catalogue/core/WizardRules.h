// The wizard's pure rules: the default year and term for a date, the schedule-notice check,
// the taken-course flag of the favourites reset box, and the texts safe as file names.
#pragma once

#include <QString>
#include <QStringList>

namespace catalogue {

// What loading puts into the year and term boxes for a date text.
struct TermDefaults {
    QString year = QStringLiteral("2008");
    QStringList years; // the year box's list; empty before the winter rules
    QString term = QStringLiteral("1");
    QStringList terms;
    QString noticePage; // the schedule notice of the web space; empty when no rule held
};

// The rules run on the characters of the regional date text "YYYY-MM-DD ...": year from
// characters 1-4, month 6-7, day 9-10, each by its leading number. Every rule whose condition
// holds replaces what the earlier ones set, so late November ends with the next year's first term.
TermDefaults termDefaults(const QString &dateText);

// The notice read from the web space counts only when "수강신청 일정" first stands after
// its fifth character (a page that begins with it is not a notice).
bool noticeReadable(const QString &notice);

// The catalogue's year text and term box text from its last `log` value: the first four
// characters, and the sixth turned into "1", "2", "여름" or "겨울" (empty for anything else).
QString logYear(const QString &logText);
QString logTermText(const QString &logText);
// The term as the web space names it: "1", "2", "S" for 여름, "W" for 겨울; the sixth
// character itself when it is none of these.
QString logTermChar(const QString &logText);

// A year or term text that may become part of a file name or an address: no separators,
// no characters a file name or a query cannot hold, no "..", no control characters, not empty.
bool safeNamePart(const QString &text);

// The fixed texts of the window that more than one place shows.
QString noticeFailureText();
QString regionalWarningText();

} // namespace catalogue
