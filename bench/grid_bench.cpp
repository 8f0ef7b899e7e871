// The search list's fill and header sort: 8,000 rows of 13 cells into a shown grid.
#include "platform/Grid.h"
#include "platform/core/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

// A key's place in this list plus one is the column number that fill() writes to, so "name" is
// column 3, the one BM_GridSort8000 sorts by key and reads back by number.
const char *const kKeys[] = {"fullnum", "subnum", "name", "prof", "year", "att", "hak",
                             "time", "class", "section", "jungwon", "infobigo", "score"};

void addColumns(platform::Grid &g)
{
    for (const char *k : kKeys)
        g.addColumn(k, QString::fromLatin1(k), platform::CellAlign::Centre, 60);
}

// As the searches fill it: redraw off, one message pump per row, cells written into the row
// after the last, then redraw on.
void fill(platform::Grid &g, int rows)
{
    g.setRedraw(false);
    g.clear();
    for (int r = 1; r <= rows; ++r) {
        platform::doevents();
        // Row 1 gives "101.001" and row 900 gives "100.004": the part before the point repeats
        // after 900 rows, the part after it runs from 000 to 006.
        g.setCellText(r, 1, QStringLiteral("%1.%2").arg(100 + r % 900).arg(r % 7, 3, 10, QLatin1Char('0')));
        g.setCellAlignment(r, 1, platform::CellAlign::Centre);
        g.setCellText(r, 2, QStringLiteral("00%1").arg(r % 9));
        g.setCellItem(r, 2, 40 + r % 60);
        g.setCellText(r, 3, QStringLiteral("글쓰기와 토론 %1").arg(r));
        g.setCellAlignment(r, 3, platform::CellAlign::Left);
        for (int c = 4; c <= 13; ++c)
            g.setCell(r, c, QStringLiteral("셀 %1-%2").arg(r).arg(c),
                      c == 12 ? platform::CellAlign::Left : platform::CellAlign::Centre);
    }
    g.setRedraw(true);
}

void BM_GridFill8000(benchmark::State &state)
{
    platform::Grid g;
    g.resize(900, 300);
    addColumns(g);
    g.show();
    for (auto _ : state) {
        // fill() clears the grid first, so each pass writes all 8,000 rows again from empty.
        fill(g, 8000);
        benchmark::DoNotOptimize(g.rows());
    }
}
BENCHMARK(BM_GridFill8000)->Unit(benchmark::kMillisecond);

void BM_GridSort8000(benchmark::State &state)
{
    platform::Grid g;
    g.resize(900, 300);
    addColumns(g);
    g.show();
    fill(g, 8000);
    bool desc = false;
    for (auto _ : state) {
        g.sort("name", desc ? Qt::DescendingOrder : Qt::AscendingOrder);
        // Turning the direction round each time makes every sort reorder the rows; the same
        // direction again would find them already in order.
        desc = !desc;
        benchmark::DoNotOptimize(g.cellText(1, 3));
    }
}
BENCHMARK(BM_GridSort8000)->Unit(benchmark::kMillisecond);

void BM_GridScroll8000(benchmark::State &state)
{
    platform::Grid g;
    g.resize(900, 300);
    addColumns(g);
    g.show();
    fill(g, 8000);
    int top = 0;
    for (auto _ : state) {
        // The modulus keeps top + 1 between 1 and 7990, inside the 8,000 rows, however many
        // iterations run.
        top = (top + 37) % 7990;
        g.ensureVisible(top + 1);
        // repaint() paints before it returns, so the frame is timed within its own iteration;
        // update() would leave it to the event loop.
        g.viewport()->repaint();
    }
}
BENCHMARK(BM_GridScroll8000)->Unit(benchmark::kMicrosecond);

} // namespace
