// The course guide's detail page of one course section: its address, the three cells read from
// it, and the remarks caption made of them.
#pragma once

#include <QString>

#include <optional>

namespace dormant {

// The page's path and query on the course-guide server. The values come from the catalogue and
// go in escaped (guideValue): plain numbers stay as they are, a "&" or "=" in one cannot add a
// key; a term code other than "1", "2", "S" or "W" goes along as is.
QString bigoPageTarget(const QString &year, const QString &term, const QString &courseNumber,
                       const QString &sectionNumber);

// How one cell is cut: the header found first, a window of characters from it, the header's
// length dropped, the value from the start text up to the end text, then texts removed.
struct CellRule {
    QString header;
    int window = 0;
    int headerLength = 0;
    QString start;
    QString end;
    QString removed[3];
};

// The three cells of the page.
const CellRule &languageRule();
const CellRule &gradingRule();
const CellRule &substituteRule();

// The cell's value; nothing when the header, the start text or the end text is missing from
// the window, or the end text comes before the start text.
std::optional<QString> cutCell(const QString &page, const CellRule &rule);

// The remarks caption: a letter grading (ending in "F" or "f") is left out, a grading longer
// than one character gets one trailing blank, and the language leads only when it is longer than
// one character.
QString remarksCaption(const QString &language, const QString &grading, const QString &substitute);
// The caption of a whole page; nothing when any of the three cells cannot be cut.
std::optional<QString> remarksCaption(const QString &page);

// Whether the grading cell marks a pass/fail course: exactly "S/U" once cut.
bool isPassFail(const QString &grading);

} // namespace dormant
