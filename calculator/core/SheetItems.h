// The grade-sheet file: the sheet as the grid file keeps it, with the statistics tucked into the
// numeric items of rows 1 to 3, and the checks a file must pass before it replaces a sheet.
#pragma once

#include "calculator/core/GradeScale.h"
#include "platform/core/GridData.h"

#include <QString>

#include <array>
#include <optional>

namespace calculator {

inline const QString kSheetFilter =
    QStringLiteral("Tavolin 학점계산기 성적표 파일 (*.tvl2)|*.tvl2|모든 파일|*.*");
inline const QString kSheetExtension = QStringLiteral("TVL2");
// The title of the calculator's file failures.
inline const QString kFileFailureTitle = QStringLiteral("Pellund");
inline const QString kUnreadableSheetMessage = QStringLiteral("성적표 파일을 불러올 수 없습니다.");
inline const QString kNoSheetMessage =
    QStringLiteral("성적표에 올바른 누적성적이 입력되지 않았습니다. 다시 확인해 주세요.");

// The rows a sheet needs before it can be saved, and a file before it is believed.
inline constexpr int kSheetStatRows = 3;

// An empty sheet with the calculator's 11 columns.
platform::GridData emptySheet();

// One numeric item of the sheet: row, column (from 1) and value.
struct StatItem {
    int row, column;
    qint32 value;
};
// The 22 items that keep the statistics, in the order the file's table gives them: rows 1 and
// 2 from the statistics, points times 100 rounded half to even; row 3 the semester counts that
// the texts of vhakgis (column 1) and hakgis (column 2) read as.
std::array<StatItem, 22> statItems(const GradeStats &s, const QString &hakgisText, const QString &vhakgisText);

// What the items of a loaded sheet hold.
struct SheetItems {
    GradeStats stats;           // semestercount from row 3, column 2
    qint32 virtualSemesters = 0; // row 3, column 1: what vhakgis shows
};

// The items of rows 1 to 3 read back; nothing when the two 16-bit fields do not fit 16 bits
// (a file no save of ours wrote). The sheet must have at least three rows.
std::optional<SheetItems> readStatItems(const platform::GridData &sheet);

// A grade-sheet file read into a sheet of its own: nothing when the file cannot be read, is no
// grid file or a damaged one, holds fewer than 11 columns or 3 rows, or items that no save
// wrote. The sheet on screen is replaced only by a file that passed.
struct LoadedSheet {
    platform::GridData sheet;
    SheetItems items;
};
// why, when given, receives the reason a file was refused, in a sentence.
std::optional<LoadedSheet> readSheetFile(const QString &path, QString *why = nullptr);

// The message for a file that could not be opened as a grade sheet: kUnreadableSheetMessage,
// the file and the reason, lines parted by CR LF.
QString unreadableSheetText(const QString &path, const QString &why);

} // namespace calculator
