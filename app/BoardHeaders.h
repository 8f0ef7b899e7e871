// The timetable scrolled inside its own area keeps its day row and its hours column in view: a
// strip over the area's top edge shows the day row as the board has it (moved sideways with the
// board), a strip down its left edge the hours column (moved up and down with it), and a corner
// piece the cell where they meet, with the list-height button. Each strip is drawn from the
// board itself and hands the mouse to the control of the board it shows, so a press on a day, an
// hour or the button does what it does on the board; the wheel scrolls the area.
#pragma once

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace app {

class BoardHeaders : public QWidget
{
public:
    enum class Part { DayRow, HoursColumn, Corner };
    BoardHeaders(QScrollArea *area, Part part);

    // Placed over the area's view for a day row `rowHeight` high and an hours column
    // `columnWidth` wide (the board's own pixels), shown only while the board is scrolled so
    // far that the row or the column would be out of view.
    void place(int rowHeight, int columnWidth);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where a point of this strip lies on the board (the scroll area's widget).
    QPoint onBoard(QPoint p) const;
    void watchBoard();

    QScrollArea *m_area;
    Part m_part;
    QPointer<QWidget> m_pressed; // the board's control a press went to, until its release
    QPointer<QWidget> m_watched;
};

} // namespace app
