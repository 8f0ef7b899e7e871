// The column sets of every list and timetable grid of the main window, as plain data.
#pragma once

#include <QString>
#include <QVector>

namespace lists {

struct ColumnDef {
    QString key;
    QString header;
    int width; // pixels
};

// Item data of cell 3 of a current-layout row; older timetable and favourites files carry less.
constexpr int kLayoutStamp = 1550;

constexpr int kListRowHeight = 20;   // the three course lists and the hidden lists
constexpr int kTimetableRows = 28;   // half hours from 08:00
constexpr int kTimetableRowHeight = 19;
// The row labels of the timetable grid: RGB(252, 252, 230) behind RGB(64, 64, 64).
constexpr int kRowLabelBack = 0xE6FCFC;
constexpr int kRowLabelFore = 0x404040;

// The course lists: search results, timetable courses, favourites, removed courses.
QVector<ColumnDef> searchListColumns();     // grdThis: 13 columns, `score` last
QVector<ColumnDef> timetableListColumns();  // grdthis12: 13 columns, `memo` last
QVector<ColumnDef> favouritesColumns();     // grdthisi: the first 12
QVector<ColumnDef> recycleColumns();        // grdthisrecycle

// The hidden grids that hold older timetable-file layouts; generation 1 is the oldest
// (grdthisold), 2 to 4 are grdthisold2 to grdthisold4.
QVector<ColumnDef> oldLayoutColumns(int generation);

// The weekly grid: `kyoshi` then Monday to Saturday, widths from the grid's width in pixels.
QVector<ColumnDef> timetableGridColumns(int gridWidthPx);

// The capacity cell (`jungwon`) of a course: the capacity, a blank and the enrolment in
// parentheses, "40 (35)"; the capacity alone when the catalogue holds no enrolment figure (the
// import stores an export's empty enrolment cell as the empty text), "40".
QString capacityCell(const QString &capacity, const QString &enrolment);

// The credits cell (`hak`) of a course: its credits, the text of `nouse1` ("credits-lecture-lab",
// "0.5-0.5-0") before the first "-", followed by "학점": "3학점", "0.5학점", "10학점". A credit
// text that is no plain number shows the number it begins with ("3학점-3-0" and "３-3-0" give
// "3학점"); one without a number shows no credits, " ".
QString creditsCell(const QString &nouse1);

// The label in the `kyoshi` cell of row 1..28: "0교시", "08:00", "1교시", "09:00", …
QString periodLabel(int row);
// The other form of that label, the start of the row's half hour: "08:00", "08:30", … "21:30".
QString halfHourLabel(int row);

} // namespace lists
