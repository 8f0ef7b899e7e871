// The course-guide pages of the all-majors reader, the enrolment readers and the oldest
// catalogue run: their paths and queries, Korean text as it is (guideAddress puts them on the
// wire).
#pragma once

#include <QList>
#include <QString>

namespace dormant {

// The three course groups of the group listing page: the page's kind, its first condition and
// that condition's name.
enum class CourseGroup {
    Graduate,    // 10, 3, "대학원"
    Majors,      // 9, 2, "전공"
    LiberalArts, // 8, 1, "기초"
};

// Every course of one group in the year (the year box text, unchanged) and the term of the
// term box text (termOf: another text leaves the term's code and name empty).
QString groupListQuery(CourseGroup group, const QString &year, const QString &termBox);

// One of the three teacher-training areas ("21" "교직이론", "22" "교과교육", "23" "교육실습").
QString teachingListQuery(const QString &year, const QString &termBox, const QString &areaCode,
                          const QString &areaName);

// A page of the oldest catalogue run: the file it is saved as in the data folder, the name
// its captions and messages give it, its path and query, whether the majors loader reads it,
// and where the progress bar stands before and after its fetch and after its import (0: left
// as it is).
struct RunPage
{
    QString file;
    QString label;
    QString query;
    bool majors = false;
    int barBeforeFetch = 0;
    int barAfterFetch = 0;
    int barAfterImport = 0;
};

// The run's pages in the order they are fetched: eight, or nine with the graduate majors
// ("temp_hgd.txt") after the undergraduate ones.
QList<RunPage> runPages(const QString &year, const QString &termBox, bool graduate);

} // namespace dormant
