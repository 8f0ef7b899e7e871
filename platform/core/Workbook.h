// A reader for Excel 97-2003 workbooks (.xls, BIFF8; the older BIFF5 "Book" layout too), enough
// to read the cell values of the registration server's exports: texts, numbers, blanks, booleans,
// errors and the cached results of formulas. No formatting, no formulas themselves.
//
// The file comes from outside: anything that is not a workbook (an HTML error page saved under the
// export's name, a truncated download, an empty file) or a damaged one gives an error text. The
// text reaches the person whose import it ends, so it is a Korean sentence like the program's
// other messages.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform {

struct Cell
{
    // Absent: no record for the cell at all. Blank: a cell record without a value (a formatted
    // empty cell). Text may hold the empty text, which is not the same as Blank.
    enum Kind { Absent, Blank, Text, Number, Bool, Error };

    Kind kind = Absent;
    // What the cell shows: the text itself, a number as the program writes numbers ("40", "3.5",
    // txt::numText), "TRUE"/"FALSE", an error such as "#N/A"; empty for Blank and Absent.
    QString text;
    // Number: the value; Bool: 1 or 0; Error: the error code.
    double number = 0;
};

class Sheet
{
public:
    QString name() const { return m_name; }
    // One past the last row (column) that holds any cell record, blanks included; 0 when empty.
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // Rows and columns count from 0. Outside the sheet a cell is Absent.
    const Cell &cell(int row, int column) const;
    QString text(int row, int column) const { return cell(row, column).text; }

private:
    friend class WorkbookReader;
    void put(int row, int column, Cell cell);

    QString m_name;
    int m_rows = 0;
    int m_columns = 0;
    // Row by row, each row's cells in column order: an export's rows come in order and fill
    // most of their columns, so a row is found at once and a cell in a few steps. A row holds
    // only the cells it has, so a hostile file that names far-apart cells costs no more.
    std::vector<std::vector<std::pair<quint16, Cell>>> m_cells;
};

class Workbook
{
public:
    static std::optional<Workbook> open(const QString &path, QString *error);
    static std::optional<Workbook> fromBytes(const QByteArray &data, QString *error);

    // Every sheet in workbook order (chart and macro sheets are listed but hold no cells).
    QStringList sheetNames() const;
    // The sheet of that name, compared case-blind; nullptr when there is none.
    const Sheet *sheet(const QString &name) const;

private:
    friend class WorkbookReader;
    std::vector<Sheet> m_sheets;
};

} // namespace platform
