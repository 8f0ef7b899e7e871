/*
 * Works out the hot-key list, its swap buttons and the hand-off text purely from the arguments,
 * with no state kept between calls. swapRows changes the list in place and timeIniText writes it
 * in its current order, so the swaps made beforehand decide the order of the courses in the text.
 */
#include "dormant/core/HotKeyList.h"

namespace dormant {

namespace {
const QString kUserBlock = QStringLiteral("999.999");
}

QList<HotKeyRow> hotKeyRows(const QList<TimetableRow> &timetable, int choclass)
{
    QList<HotKeyRow> rows;
    if (choclass == 0)
        return rows;
    for (const TimetableRow &t : timetable) {
        if (rows.size() == kHotKeys)
            break;
        if (t.fullnum == kUserBlock)
            continue;
        // The key number comes from the rows already taken, so a skipped block leaves no gap in
        // the keys.
        rows.append({QStringLiteral("CTRL+") + QString::number(rows.size() + 1), t.fullnum, t.subnum, t.name,
                     t.prof});
    }
    return rows;
}

SwapButtons swapButtonsAtLoad(int timetableRows, int choclass)
{
    SwapButtons b;
    for (int k = 1; k <= kHotKeys; ++k) {
        b.down[size_t(k - 1)] = k < kHotKeys;
        b.up[size_t(k - 1)] = k > 1;
    }
    if (choclass == 0 || timetableRows >= kHotKeys)
        return b;
    const int n = timetableRows;
    // With three rows, down3 to down6 and up4 to up7 go off, leaving down1, down2, up2 and up3.
    // The lower bound of 1 keeps an empty timetable from indexing below the array.
    for (int k = std::max(n, 1); k <= kHotKeys - 1; ++k)
        b.down[size_t(k - 1)] = false;
    for (int k = std::max(n + 1, 2); k <= kHotKeys; ++k)
        b.up[size_t(k - 1)] = false;
    return b;
}

bool swapRows(QList<HotKeyRow> &rows, int first, int other)
{
    if (first < 1 || other < 1 || first > rows.size() || other > rows.size())
        return false;
    HotKeyRow &a = rows[first - 1];
    HotKeyRow &b = rows[other - 1];
    std::swap(a.Scode1, b.Scode1);
    std::swap(a.Scode2, b.Scode2);
    std::swap(a.Sname, b.Sname);
    std::swap(a.Sname2, b.Sname2);
    return true;
}

QByteArray timeIniText(const QList<HotKeyRow> &rows)
{
    const qsizetype n = std::min<qsizetype>(rows.size(), kHotKeys);
    QByteArray text = " " + QByteArray::number(n) + " \r\n";
    for (qsizetype i = 0; i < n; ++i)
        text += (rows[i].Scode1 + QLatin1Char(' ') + rows[i].Scode2).toUtf8() + "\r\n";
    return text;
}

} // namespace dormant
