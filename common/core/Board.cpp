/*
 * Guards all writes to the cell and block arrays. An index out of range is dropped silently, a
 * value equal to the stored one ends the call, and a real change is stored first and signalled
 * after, so a slot reads the new value.
 */
#include "common/core/Board.h"

namespace common {

Board::Board(QObject *parent) : QObject(parent) {}

QString Board::cellKey(int row, int col) const
{
    if (!isCell(row, col))
        return QString();
    // Rows count from 1 and columns from kFirstDay: cell (3, 4) is m_cells[2][2].
    return m_cells[size_t(row - 1)][size_t(col - kFirstDay)].key;
}

bool Board::cellMarked(int row, int col) const
{
    return isCell(row, col) && m_cells[size_t(row - 1)][size_t(col - kFirstDay)].marked;
}

void Board::setCell(int row, int col, const QString &key, bool marked)
{
    if (!isCell(row, col))
        return;
    Cell &c = m_cells[size_t(row - 1)][size_t(col - kFirstDay)];
    // A plain write keeps the mark a cell already has; only emptying a cell resets it.
    const bool nextMarked = key.isEmpty() ? false : (marked || c.marked);
    if (c.key == key && c.marked == nextMarked)
        return;
    c.key = key;
    c.marked = nextMarked;
    emit cellChanged(row, col);
}

void Board::setBlock(int i, const Block &b)
{
    if (i < 0 || i >= kBlocks || m_blocks[size_t(i)] == b)
        return;
    m_blocks[size_t(i)] = b;
    emit blockChanged(i);
}

void Board::setBlockCaption(int i, const QString &caption)
{
    if (i < 0 || i >= kBlocks)
        return;
    // Edited as a copy, because setBlock compares with the stored block: changed in place, it
    // would look equal and emit nothing.
    Block b = m_blocks[size_t(i)];
    b.caption = caption;
    setBlock(i, b);
}

void Board::freeBlock(int i)
{
    if (i < 0 || i >= kBlocks)
        return;
    Block b = m_blocks[size_t(i)];
    b.visible = false;
    b.colour = kFreeColour;
    b.caption.clear();
    b.tooltip.clear();
    b.tag.clear();
    b.rowsBefore = b.rowsAfter = 0;
    setBlock(i, b);
}

void Board::hideBlock(int i)
{
    if (i < 0 || i >= kBlocks)
        return;
    // Unlike freeBlock, this leaves colour, texts and row counts standing.
    Block b = m_blocks[size_t(i)];
    b.visible = false;
    setBlock(i, b);
}

} // namespace common
