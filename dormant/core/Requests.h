// The course-guide server's listing requests of the older catalogue runs: which area boxes
// switch a page off, the request texts, and how they go on the wire.
#pragma once

#include <QString>

#include <functional>

namespace dormant {

// The listing pages, the check page and what the check page must show.
inline constexpr char listingPage[] = "/ssg/Ssg02102.jsp";
inline constexpr char remarksPage[] = "/ssg/Ssg02601.jsp";
inline constexpr char checkPage[] = "/ssg/Ssg02101.jsp";
inline constexpr int checkPageBytes = 100;
// The check page passes when its marker stands after the fifth character of what was read.
bool checkPagePasses(const QString &peeked);

// The gate lists of the fetchers: which group name is switched off by which area box.
//   LiberalArts  the five liberal-arts groups, boxes 22 to 26
//   CollegesA    the colleges and graduate schools, "자유전공학부" on box 27, no box 21
//   CollegesB    A with "법학전문대학원" on box 21 in the place of "자유전공학부"
//   CollegesC    B without "융합과학기술대학원" (box 28)
enum class GateList { LiberalArts, CollegesA, CollegesB, CollegesC };

// The box of group in the list (exact comparison), -1 when the list does not name it.
int gateBox(GateList list, const QString &group);
// True when the list names group and its box holds 0 (unticked); a greyed box (2) lets it pass.
bool gateCloses(GateList list, const QString &group, const std::function<int(int)> &boxValue);

// The request of each fetcher as a path and query, Korean text as it is: the year is the year
// box text unchanged, the term comes from the term box text (termOf), group and name are the
// label's parts with every blank made "+".
QString areaQuery(const QString &year, const QString &termBox, const QString &label,
                  const QString &upperCode, const QString &areaCode);
// kind "2" for a college's department, "5" for its graduate courses.
QString collegeQuery(const QString &kind, const QString &year, const QString &termBox,
                     const QString &label, const QString &departmentCode);
QString teachingQuery(const QString &year, const QString &termBox, const QString &label,
                      const QString &areaCode);
QString electiveQuery(const QString &year, const QString &termBox);
QString areaRemarksQuery(const QString &year, const QString &termBox, const QString &label,
                         const QString &upperCode, const QString &areaCode);
// The college name goes in whole and unchanged.
QString collegeRemarksQuery(const QString &year, const QString &termBox, const QString &college,
                            const QString &collegeCode);

// A text as one value of a course-guide query: every ASCII character that could end the value
// or the query ("&", "=", "#", "%", "+", "?" and the like, control characters) percent-escaped;
// letters, digits, "-", ".", "_", "~", "(", ")", "!", "*", "'", ",", blanks and every character
// beyond ASCII stay, for wireText to put on the wire. Year boxes, codes and catalogue values go
// through it, so none can add or override a key.
QString guideValue(const QString &text);

// The text as the server reads it: it decodes its queries in its own code page, CP949, so
// every character beyond ASCII goes as its CP949 bytes, percent-escaped; nothing else is
// escaped. A character CP949 lacks goes as its UTF-8 bytes.
QString wireText(const QString &text);
// The course-guide server's address for a path and query.
QString guideAddress(const QString &pathAndQuery);

// The status caption while a page downloads.
QString downloadingText(const QString &label);

} // namespace dormant
