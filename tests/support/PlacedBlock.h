// A timetable block as the placement lays it, for tests that build a board without a window.
#pragma once

#include "common/core/Board.h"

// The window's offset of every block.
inline constexpr int kPlacedGridtop = -112;

// Day column col (2 Monday to 7 Saturday), half-hour rows first..last, shown.
inline common::Block placedBlock(int col, int first, int last, const QString &caption, qint32 colour = 0x336699)
{
    common::Block b;
    b.left = common::Board::blockLeft(col);
    b.top = common::Board::blockTop(kPlacedGridtop, first);
    b.width = common::Board::kBlockWidth;
    b.height = common::Board::blockHeight(first, last);
    b.caption = caption;
    b.colour = colour;
    b.visible = true;
    return b;
}
