// Cumulative-grades pages for the calculator's tests: the worked page from its fixture files,
// and small pages made of a few lines under the page header.
#pragma once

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

} // namespace pages
