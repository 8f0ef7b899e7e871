// The registration server's spreadsheet export as the importers read it: sheet "Sheet1",
// headers in sheet row 3 (columns A to T), data rows below, cells found by header text.
#pragma once

#include "platform/core/Workbook.h"

#include <QString>

#include <array>
#include <optional>

namespace catalogue {

// The columns the importers read, by their header texts.
enum class ExportColumn {
    YearLevel,      // 학년
    CourseNumber,   // 교과목번호
    Section,        // 강좌번호
    Title,          // 교과목명
    Subtitle,       // 부제명
    Classification, // 교과구분
    Department,     // 개설학과
    Credits,        // 학점
    LectureHours,   // 강의
    LabHours,       // 실습
    Times,          // 수업교시
    Forms,          // 수업형태
    Rooms,          // 강의실(동-호)
    Lecturer,       // 주담당교수
    Capacity,       // 정원
    Registered,     // 수강신청인원
    Remarks,        // 비고
    Language,       // 강의언어
};
inline constexpr int exportColumnCount = int(ExportColumn::Language) + 1;

QString exportHeader(ExportColumn column);

// One data row. A cell is its text (a number as its shortest decimal text), or no value when
// it is blank.
class ExportRow
{
public:
    std::optional<QString> cell(ExportColumn column) const { return m_cells[size_t(column)]; }
    // Where a blank counts as the empty text.
    QString text(ExportColumn column) const { return cell(column).value_or(QString()); }
    void set(ExportColumn column, std::optional<QString> value) { m_cells[size_t(column)] = std::move(value); }

private:
    std::array<std::optional<QString>, exportColumnCount> m_cells;
};

class exportsheet
{
public:
    // Move-only: the sheet lives inside the workbook it holds.
    exportsheet(const exportsheet &) = delete;
    exportsheet &operator=(const exportsheet &) = delete;
    exportsheet(exportsheet &&) = default;
    exportsheet &operator=(exportsheet &&) = default;

    // Reads the file whole. Fails (with a reason) when it is not a readable workbook or has no
    // sheet "Sheet1".
    static std::optional<exportsheet> open(const QString &path, QString *error);

    // The header row's column of a header; -1 when the export lacks it.
    int columnOf(ExportColumn column) const { return m_columns[size_t(column)]; }
    // The first of the given headers the export lacks; empty when it has them all.
    QString missingHeader(std::initializer_list<ExportColumn> needed) const;

    // Data rows, sheet row 4 onwards, up to the last row the sheet holds.
    int rowCount() const;
    // The sheet row number (1-based, as the spreadsheet shows it) of data row i (0-based).
    static int sheetRow(int i) { return i + 4; }
    // True when every cell of columns A to T of the row is blank or empty.
    bool isBlankRow(int i) const;
    ExportRow row(int i) const;

private:
    exportsheet() = default;

    platform::Workbook m_book;
    const platform::Sheet *m_sheet = nullptr;
    std::array<int, exportColumnCount> m_columns{};
};

} // namespace catalogue
