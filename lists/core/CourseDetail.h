// The current course's time text as the selection handlers prepare it (merged, clamped), the
// preview colour from the taken cells of the week grid, and the popularity stars.
#pragma once

#include "common/core/MainState.h"
#include "common/core/StarMask.h"

#include <QString>

#include <functional>

namespace lists {

// The panel's labels and the list column each one shows, in the order the handlers write them.
struct PanelSource {
    common::Detail detail;
    int column;
};
inline constexpr PanelSource kPanelSources[] = {
    {common::Detail::labelnum, 1},     {common::Detail::Labelsubnum, 2}, {common::Detail::Labelname, 3},
    {common::Detail::Labelprof, 4},    {common::Detail::Labelhak, 7},    {common::Detail::Labeltimex, 8},
    {common::Detail::Labelwhere, 9},   {common::Detail::Labeljungwon, 11}, {common::Detail::labelbigo2, 12}};

// A professor or room cell without a value is set to a blank in the list before it is shown.
inline bool repairedToBlank(int column) { return column == 4 || column == 9; }

// A time text the handlers preview at all: not "null", not "Null", two characters or more.
bool hasTimes(const QString &timeText);

// The rooms of a room text: the pieces split at ","; an empty text has none.
int roomCount(const QString &rooms);

// The one normalisation of the three list handlers: touching START-LENGTH meetings of one day
// merged (only meetings in the same room when there is one room per segment), the rest
// rejoined with single blanks. `empty` is set when nothing longer than one character was left
// to rejoin; the text is then the list's text. Times stay as they are, past the board's hours
// too.
struct NormalisedTime {
    QString text;
    int segments = 0; // pieces of `text` split at single blanks
    bool empty = false;
};
NormalisedTime normaliseTime(const QString &timeText, const QString &rooms);

constexpr int kFreePreview = 14737632;  // &HE0E0E0: every meeting lands on free cells
constexpr int kClashPreview = 8421504;  // &H808080: some meeting meets a taken cell

// The course key of a week-grid cell; empty is free. Cells outside the grid read empty.
using CellAt = std::function<QString(int row, int col)>;

// The preview colour of a prepared time text: segments 1 to 6 checked, a seventh not. Every
// number is read by its leading digits, so a text the search list previews never fails here.
int previewColour(const QString &timeText, const CellAt &cellAt);

// The warning of a selection that went wrong, and its title.
QString scrollTooFastText();
QString scrollTooFastTitle();

using common::kNoStars;
using common::StarMask;

// The stars of a search-list row from its popularity cell and course number. A user-defined
// entry keeps the stars it had; a popularity below 1 other than blank shows none.
StarMask starRule(const QString &score, const QString &courseNumber, const StarMask &before);

} // namespace lists
