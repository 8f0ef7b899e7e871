// The timetable board as data: the course key in every cell of the week grid and the 81 block
// buttons over it. The grid and the block widgets draw from it; search, editing, files and print
// read it without a widget.
#pragma once

#include <QObject>
#include <QString>

#include <array>

namespace common {

// One block button. Geometry is in pixels of the box that holds the grid at (0, 0).
struct Block {
    int left = 0, top = 0, width = 0, height = 0;
    QString caption; // name, a carriage return alone, the room (a memo may add a line)
    QString tooltip; // course number, a blank, section number
    QString tag;     // course number without "." and section number
    int colour = 14737632; // 24-bit, red in the lowest byte
    bool visible = false;
    // Half hours of the block's meeting before its first row and after its last that the grid
    // has no rows for (before 08:00, after 22:00): the block shows what the grid holds, the
    // calendar export writes the whole meeting.
    int rowsBefore = 0, rowsAfter = 0;
    bool operator==(const Block &) const = default;
};

class Board : public QObject
{
    Q_OBJECT
public:
    static constexpr int kRows = 28;     // half hours from 08:00
    static constexpr int kFirstDay = 2;  // column of Monday
    static constexpr int kLastDay = 7;   // column of Saturday
    static constexpr int kBlocks = 81;
    static constexpr int kFreeColour = 14737632; // &HE0E0E0, the colour of a free block
    // Block 0 is scanned by the colour draw but never placed; 1..64 carry placed courses; 65 is
    // never shown; 66..80 carry the selection preview.
    static constexpr int kFirstPlaced = 1, kLastPlaced = 64;
    static constexpr int kUnshown = 65;
    static constexpr int kFirstPreview = 66, kLastPreview = 80;

    explicit Board(QObject *parent = nullptr);

    static bool isCell(int row, int col) { return row >= 1 && row <= kRows && col >= kFirstDay && col <= kLastDay; }

    // The course key of a cell; empty means free. Rows 1..28, columns 2..7; anything else reads "".
    QString cellKey(int row, int col) const;
    // A taken cell; `marked` cells also carry the key as their visible, centred text.
    void setCell(int row, int col, const QString &key, bool marked = false);
    bool cellMarked(int row, int col) const;
    void clearCell(int row, int col) { setCell(row, col, QString()); }

    const Block &block(int i) const { return m_blocks[size_t(i)]; }
    void setBlock(int i, const Block &b);
    void setBlockCaption(int i, const QString &caption);
    // A free block: hidden, the free colour, no texts (its geometry stays).
    void freeBlock(int i);
    void hideBlock(int i);

    // Geometry of a block over rows first..last of a day column, as every block is placed.
    static int blockLeft(int col) { return 97 * col - 118; }
    static int blockTop(int gridtop, int firstRow) { return gridtop + 133 + 19 * (firstRow - 1); }
    static int blockHeight(int firstRow, int lastRow) { return (lastRow - firstRow + 1) * 19; }
    static constexpr int kBlockWidth = 97;
    // The caption line of a block's room (name, room, memo), counted from 0.
    static constexpr int kRoomLine = 1;

signals:
    void cellChanged(int row, int col);
    void blockChanged(int index);

private:
    struct Cell {
        QString key;
        bool marked = false;
    };
    std::array<std::array<Cell, kLastDay - kFirstDay + 1>, kRows> m_cells{};
    std::array<Block, kBlocks> m_blocks{};
};

} // namespace common
