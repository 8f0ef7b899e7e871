// The current course's time text as the selection handlers prepare it (merged, clamped), the
// preview colour from the taken cells of the week grid, and the popularity stars.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace lists {

// A time text the handlers preview at all: not "null", not "Null", two characters or more.
bool hasTimes(const QString &timeText);

// The rooms of a room text: the pieces split at ","; an empty text has none.
int roomCount(const QString &rooms);

// Starts after period 13 are pulled back to 13 by nine plain replacements over the whole text,
// in this order: "14" "15" "16" "17" "13.5" "14.5" "15.5" "16.5" "17.5", each by "13".
QString clampSegments(const QString &timeText);

// The one normalisation of the three list handlers: touching START-LENGTH meetings of one day
// merged (only meetings in the same room when there is one room per segment), the rest
// rejoined with single blanks, then clamped. `empty` is set when nothing longer than one
// character was left to rejoin; the text is then the list's text, clamped.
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

// The preview colour of a prepared time text: segments 1 to 6 checked, a seventh not. A listed
// period is read strictly, and so is a range's start in segments 3 to 5: a text that is no
// number there, reached before any taken cell, gives nothing (the handler's failure).
std::optional<int> previewColour(const QString &timeText, const CellAt &cellAt);

// The mask over the five popularity stars, in twips from the left edge of the first star;
// it covers from `left` to the end of the fifth star while shown.
struct StarMask {
    bool visible = true;
    int left = 0;
    int width = 1200;
    bool operator==(const StarMask &) const = default;
};
inline constexpr StarMask kNoStars{true, 0, 1200};

// The stars of a search-list row from its popularity cell and course number. A user-defined
// entry keeps the stars it had; a popularity below 1 other than blank shows none.
StarMask starRule(const QString &score, const QString &courseNumber, const StarMask &before);

} // namespace lists
