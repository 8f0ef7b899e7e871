/*
 * Walks the timetable list once, adding up courses and credits and collecting the names its rows
 * may use on the board, then goes over the board in the other direction for cells and blocks that
 * no row accounts for. Last it compares the totals with the window's labels and the state. Faults
 * are gathered rather than returned at the first, so one failure message describes the whole
 * mismatch.
 */
#include "support/TimetableInvariant.h"

#include "app/frmDemo.h"
#include "common/core/Bookkeeping.h"
#include "platform/Grid.h"

#include <QLabel>
#include <QSet>

::testing::AssertionResult countersMatchTheTimetable(const app::frmDemo &w)
{
    const common::MainState &s = w.state();
    const common::Board &board = s.board;
    const platform::Grid &list = *w.grdthis12;
    int courses = 0;
    double credits = 0;
    QSet<QString> keys, tooltips;
    QStringList faults;
    for (int r = 1; r <= list.rows(); ++r) {
        const QString num = list.cellText(r, 1), sub = list.cellText(r, 2);
        if (num != common::kUserBlock) {
            ++courses;
            credits += common::creditsOf(list.cellText(r, 7));
        }
        // Both names are recorded before the skip for rows without times, so the board passes
        // below know every row. Cells join number and sub-number directly, tooltips put a space
        // between.
        keys << num + sub;
        tooltips << num + QLatin1Char(' ') + sub;
        const QString time = list.cellText(r, 8);
        if (time == QLatin1String("null") || time == QLatin1String("Null"))
            continue;
        bool hasCell = false, hasBlock = false;
        for (int row = 1; row <= common::Board::kRows; ++row)
            for (int col = common::Board::kFirstDay; col <= common::Board::kLastDay; ++col)
                hasCell = hasCell || board.cellKey(row, col) == num + sub;
        // A hidden block does not count, even if its tooltip still matches.
        for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced; ++i)
            hasBlock = hasBlock || (board.block(i).visible && board.block(i).tooltip == num + QLatin1Char(' ') + sub);
        // A row lacking both is reported as lacking its cell only.
        if (!hasCell || !hasBlock)
            faults << QStringLiteral("row %1 (%2) has no %3 on the board").arg(r).arg(num, hasCell ? "block" : "cell");
    }
    for (int row = 1; row <= common::Board::kRows; ++row)
        for (int col = common::Board::kFirstDay; col <= common::Board::kLastDay; ++col) {
            const QString key = board.cellKey(row, col);
            if (!key.isEmpty() && !keys.contains(key))
                faults << QStringLiteral("cell %1,%2 holds %3, which no row holds").arg(row).arg(col).arg(key);
        }
    for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced; ++i)
        if (board.block(i).visible && !tooltips.contains(board.block(i).tooltip))
            faults << QStringLiteral("block %1 (%2) belongs to no row").arg(i).arg(board.block(i).tooltip);
    const QString shown = w.choclass->text() + QLatin1Char('/') + w.chonum->text();
    // Rows of 3 and 2.5 credits plus one user-defined block give "2/5.5", while realclass must be
    // 3.
    const QString held = QStringLiteral("%1/%2").arg(courses).arg(credits);
    if (shown != held || s.choclass() != courses || s.chonum() != credits)
        faults << QStringLiteral("the counters read %1 (state %2/%3), the list holds %4")
                      .arg(shown)
                      .arg(s.choclass())
                      .arg(s.chonum())
                      .arg(held);
    if (s.realclass != list.rows())
        faults << QStringLiteral("realclass %1, %2 rows").arg(s.realclass).arg(list.rows());
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString();
}
