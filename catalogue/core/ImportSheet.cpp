// Reading the registration server's spreadsheet export by its header texts.
#include "catalogue/core/ImportSheet.h"

namespace catalogue {

namespace {

// Sheet row 3 holds the headers; columns A to T are the export's.
constexpr int headerRow = 2;
constexpr int lastColumn = 19;

// Indexed by ExportColumn's value, so the order must match the enum: a swapped pair would make
// open() file one column's cells under the other.
const char16_t *const headers[exportColumnCount] = {
    u"학년", u"교과목번호", u"강좌번호", u"교과목명", u"부제명", u"교과구분",
    u"개설학과", u"학점", u"강의", u"실습", u"수업교시", u"수업형태",
    u"강의실(동-호)", u"주담당교수", u"정원", u"수강신청인원", u"비고", u"강의언어",
};

std::optional<QString> cellValue(const platform::Cell &cell)
{
    if (cell.kind == platform::Cell::Absent || cell.kind == platform::Cell::Blank)
        return std::nullopt;
    return cell.text;
}

} // namespace

QString exportHeader(ExportColumn column) { return QString::fromUtf16(headers[size_t(column)]); }

std::optional<exportsheet> exportsheet::open(const QString &path, QString *error)
{
    std::optional<platform::Workbook> book = platform::Workbook::open(path, error);
    if (!book)
        return std::nullopt;
    exportsheet sheet;
    sheet.m_book = std::move(*book);
    // Looked up only after the workbook has moved into the sheet, since the pointer refers into
    // that workbook. Returning moves it again, so the workbook's sheets must keep their address
    // across a move.
    sheet.m_sheet = sheet.m_book.sheet(QStringLiteral("Sheet1"));
    if (!sheet.m_sheet) {
        if (error)
            *error = QStringLiteral("\"Sheet1\" 시트가 없습니다.");
        return std::nullopt;
    }
    // Zero would mean column A, so a header not found needs -1. It does not fail the open;
    // missingHeader() reports it.
    sheet.m_columns.fill(-1);
    for (int i = 0; i < exportColumnCount; ++i) {
        const QString header = QString::fromUtf16(headers[i]);
        for (int c = 0; c <= lastColumn; ++c) {
            const platform::Cell &cell = sheet.m_sheet->cell(headerRow, c);
            if (cell.kind != platform::Cell::Absent && cell.kind != platform::Cell::Blank
                && cell.text == header) {
                sheet.m_columns[i] = c;
                break;
            }
        }
    }
    return sheet;
}

QString exportsheet::missingHeader(std::initializer_list<ExportColumn> needed) const
{
    for (ExportColumn c : needed)
        if (columnOf(c) < 0)
            return exportHeader(c);
    return {};
}

int exportsheet::rowCount() const
{
    // Ten sheet rows give 10 - 3 = 7 data rows; a sheet that ends at or above the header row gives
    // 0, not a negative count.
    return m_sheet ? std::max(0, m_sheet->rowCount() - (headerRow + 1)) : 0;
}

bool exportsheet::isBlankRow(int i) const
{
    for (int c = 0; c <= lastColumn; ++c)
        if (!m_sheet->text(headerRow + 1 + i, c).isEmpty())
            return false;
    return true;
}

// A column the export lacks and a blank cell both come out as no value, so the row alone cannot
// tell them apart.
ExportRow exportsheet::row(int i) const
{
    ExportRow row;
    for (int k = 0; k < exportColumnCount; ++k)
        if (m_columns[k] >= 0)
            row.set(ExportColumn(k), cellValue(m_sheet->cell(headerRow + 1 + i, m_columns[k])));
    return row;
}

} // namespace catalogue
