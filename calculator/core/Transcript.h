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

    const std::optional<QString> &operator[](Column c) const { return cells[size_t(c - 1)]; }
    std::optional<QString> &operator[](Column c) { return cells[size_t(c - 1)]; }
};

struct Transcript {
    std::vector<CourseRow> rows;
    GradeStats stats;          // the virtual fields copied from the current ones
    bool fCourseRead = false;  // an F course was read: Label13 shows stats.fcredits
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

// The page's first line, as the blank layout has it.
inline const QString kPageHeader = QStringLiteral("전체성적 조회   도움말       ");

// Lines at CR LF, a lone LF or a lone CR; a text ending in a break ends in an empty line.
QStringList splitLines(const QString &text);

// The whole import, all or nothing: a text too short, not the page, or holding a credits field
// or a sum that leaves its field's range is refused, and nothing of it is to be written.
TranscriptResult parseTranscript(const QString &text);

} // namespace calculator
