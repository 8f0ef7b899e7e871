// The print sheet's four week-grid pictures (colour or grey, six or five days), drawn by our own
// painter from the sheet's drawing table.
#pragma once

#include <QImage>

namespace files {

inline constexpr int kGridPictureWidth = 701, kGridPictureHeight = 871;

// The grid of the given look: lines, the header row with the day names, the period column and
// white day cells.
QImage gridPicture(bool colour, bool fiveDay);

} // namespace files
