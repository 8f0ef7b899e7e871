// The print window's rules without a widget: its title, where a main-window block lands on the
// print sheet, the five-day arrangement, the code and professor lines of a block's caption, the
// view positions, the picture layouts and where the picture goes on the printed page.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

namespace files {

// "2014년 1학기 시간표", "2014년 여름 계절학기 시간표"; "Tavolin TimeTable" when no term is known.
QString sheetTitle(const std::optional<QString> &year, const QString &term);
inline const QString kNoTermTitle = QStringLiteral("Tavolin TimeTable");

// ---- the copy of a main-window block ----
// Each gives the print sheet's value for the main window's, or nothing when the value matches
// no rule (the design value then stays).
std::optional<int> printTop(int mainTop);       // 21 + 19j -> 95 + 30j, j 0..27
std::optional<int> printHeight(int mainHeight); // 19n -> 30n - 1, n 1..28
std::optional<int> printLeft(int mainLeft);     // 76, 173 … 561 -> 149, 249 … 649
inline constexpr int kPrintFriday = 549, kPrintSaturday = 649;
inline constexpr int kPrintBlockWidth = 99;

// The five-day arrangement: a block's left edge and width after Check1 is ticked (or unticked),
// from those before the step; blocks of other columns stay.
struct Span {
    int left = 0, width = 0;
    bool operator==(const Span &) const = default;
};
Span fiveDaySpan(Span before, bool ticked);

// ---- the code and professor lines ----
// A tooltip ending in a blank loses every blank (the course number alone remains).
QString normalisedTooltip(const QString &tooltip);
// User-defined blocks carry "999…" and get neither line.
bool isUserBlock(const QString &tooltip);
// The caption with the tooltip as its first line, and back.
QString withCodeLine(const QString &caption, const QString &tooltip);
QString withoutCodeLine(const QString &caption, const QString &tooltip);

// The cells of a course list row that name a course's professor.
struct ProfessorRow {
    QString number;    // column 1
    QString section;   // column 2
    QString professor; // column 4
};
// The professor texts of every row that matches the tooltip (already normalised), one per row,
// in the list's order; a professor of one character or none matches nothing.
QStringList professorsOf(const QString &tooltip, const QList<ProfessorRow> &rows);
QString withProfessorLines(QString caption, const QStringList &professors);
QString withoutProfessorLines(QString caption, const QStringList &professors);

// ---- the view ----
struct ViewTops {
    int frame1 = 0, frame2 = 0;
    bool operator==(const ViewTops &) const = default;
};
// The tops of the option frame and the print surface for the scroll value 0, 1 or 2.
std::optional<ViewTops> viewTops(int value);
// One wheel notch away from the user (up) or towards the user (down).
int scrollUp(int value);
int scrollDown(int value);

// ---- the output picture ----
enum class PictureLayout { Normal, Smartphone, MondayToThursday };
PictureLayout pictureLayout(bool forPrint, bool smartphone, bool fiveDay, bool fridayused);

// The two pieces of the surface's drawing area and where each layout draws them.
inline constexpr QRect kUpperPiece{0, 0, 798, 415};
inline constexpr QRect kLowerPiece{0, 415, 798, 540};
struct LayoutPlan {
    QSize picture;      // the picture: the outer size less a 1-pixel border
    QRect upperSource;  // in the upper piece
    QPoint upperTarget;
    QRect lowerSource;  // in the lower piece
    QPoint lowerTarget;
};
LayoutPlan layoutPlan(PictureLayout layout);

// The print window's title, which also titles its boxes.
inline constexpr char outputTitle[] = "Tavolin 시간표 출력";
// The question before a save or a print.
QString outputQuestion(bool forPrint, PictureLayout layout);

// ---- the printed page ----
// The scale from Combo1's text: "100" (first three characters), "75" or "50" (first two); any
// other text prints at 100.
int printScale(const QString &comboText);
// The picture's place on the page in twips from the printable origin: (0, 1000), the outer size
// of 801 × 960 pixels at 15 twips a pixel, times scale / 100.
QRectF printPlacement(int scale);
// The same place in the units of a device of the given resolution (dots per inch, 1440 twips).
QRectF printPlacementAt(int scale, int resolution);

} // namespace files
