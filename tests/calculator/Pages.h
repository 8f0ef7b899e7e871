// Cumulative-grades pages for the calculator's tests: the worked page from its fixture files
// with its statistics, and small pages made of a few lines under the page header.
#pragma once

#include "calculator/core/GradeScale.h"

#include <QFile>
#include <QString>
#include <QStringList>

namespace pages {

inline QString fixture(const char *name)
{
    QFile f(QStringLiteral(TAVOLIN_FIXTURES "/transcripts/") + QString::fromLatin1(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The worked page: two regular semesters, four courses, an F among them.
inline QString workedBlank() { return fixture("worked-blank.txt"); }
inline QString workedTab() { return fixture("worked-tab.txt"); }

// The page header, then the lines, parted by CR LF.
inline QString page(const QStringList &lines)
{
    return (QStringList{QStringLiteral("전체성적 조회   도움말       ")} + lines).join(QStringLiteral("\r\n"));
}

inline QString semester(const char *text) { return QStringLiteral("학년도/학기: ") + QString::fromUtf8(text) + QStringLiteral("  "); }
inline QString tableHeader() { return QStringLiteral("교과목번호 교과목명 교과구분 학점 성적"); }

// The statistics of the worked page, before the virtual copies are made.
inline calculator::GradeStats workedStats()
{
    calculator::GradeStats s;
    s.semestercount = 2;
    s.totalcredits = 9;
    s.totalgpacredits = 8;
    s.totalpoints = 17;
    s.majorcredits = 6;
    s.majorgpacredits = 6;
    s.majorpoints = 9;
    s.totalscredits = 1;
    s.fcredits = 3;
    s.recentcredits = 8;
    s.recentpoints = 17;
    return s;
}

} // namespace pages
