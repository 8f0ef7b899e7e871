// Reading the cumulative-grades page a student copies from the university portal: the course
// rows of a new grade sheet and its statistics, or the reason the text is refused.
#pragma once

#include "calculator/core/GradeScale.h"
#include "calculator/core/GradeSheet.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace calculator {

struct CourseRow {
    // By column (index 0 is column 1); nothing where the row leaves the cell unwritten.
    std::array<std::optional<QString>, kColumnCount> cells;
    bool retakeMark = false; // the points cell gets kRetakeMark
    int line = 0;            // the course line it was read from, in the pasted text, from 1

    const std::optional<QString> &operator[](Column c) const { return cells[size_t(c - 1)]; }
    std::optional<QString> &operator[](Column c) { return cells[size_t(c - 1)]; }
};

// A line under a table header that the reader cannot read whole: a course line with no category
// word, a credits field that is no number, a grade that is none, a major course without its
// major or fields that do not fit, or a line that begins with no course number. It is left out
// of the sheet and named to the person with what is wrong, never taken in with its fields
// shifted and never dropped without a word. Only the page's own lines, told by their shapes (a
// term's sums, the print date, a numbered note), are passed over.
struct LeftOutLine {
    int number = 0; // in the pasted text, from 1
    QString text;   // as pasted, a TAB shown as a blank, without the blanks around its words
    QString reason;
};

struct Transcript {
    std::vector<CourseRow> rows;
    GradeStats stats;          // the virtual fields copied from the current ones
    bool fCourseRead = false;  // an F course was read: Label13 shows stats.fcredits
    std::vector<LeftOutLine> leftOut;
};

struct TranscriptResult {
    QString refusal; // the message, shown under kInputErrorTitle; empty when the text was read
    Transcript transcript;
    bool ok() const { return refusal.isEmpty(); }
};

inline const QString kInputErrorTitle = QStringLiteral("입력 오류");
inline const QString kNoDataMessage = QStringLiteral("데이터를 입력해 주십시오.");
inline const QString kWrongPageMessage =
    QStringLiteral("올바른 누적성적조회 페이지의 텍스트를 복사해 붙여넣어 주십시오.");

// What a refused page lacked, told on its own paragraph below kWrongPageMessage: the first of
// the things the reader looks for, in the order it looks for them, that the text does not have.
inline const QString kLacksPageHeader =
    QStringLiteral("붙여넣은 글이 페이지의 제목 줄 \"전체성적 조회   도움말\"로 시작하지 않습니다.");
inline const QString kLacksSemesterLine =
    QStringLiteral("붙여넣은 글에 \"학년도/학기: 2013-1학기\"처럼 \"학기\"로 끝나는 학기 줄이 없습니다.");
inline const QString kLacksTableHeader =
    QStringLiteral("붙여넣은 글에 \"교과목번호\"로 시작하는 성적표의 머리 줄이 없습니다.");
inline const QString kLacksCourseRows = QStringLiteral(
    "붙여넣은 글의 성적표에 읽을 수 있는 과목 줄(교과목번호 교과목명 교과구분 학점 성적)이 하나도 없습니다.");
// kWrongPageMessage with what the text lacked below it.
QString wrongPageMessage(const QString &lacking);

// The message, under kProductTitle, that names the lines an import left out and why.
QString leftOutMessage(const std::vector<LeftOutLine> &lines);

// The page's first line, as the blank layout has it.
inline const QString kPageHeader = QStringLiteral("전체성적 조회   도움말       ");

// Lines at CR LF, a lone LF or a lone CR; a text ending in a break ends in an empty line.
QStringList splitLines(const QString &text);

// The whole import, all or nothing: a text too short, not the page, without a single course row
// it can read, or holding a credits field or a sum that leaves its field's range is refused with
// what differs from the page, and nothing of it is to be written. Every line but the title is
// read as its words: blanks and TABs before, between and after them never change what it means.
TranscriptResult parseTranscript(const QString &text);

} // namespace calculator
