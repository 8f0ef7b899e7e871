#include "search/core/SmartCondition.h"

#include "common/core/Text.h"

#include <initializer_list>

namespace search {

namespace {

struct BoxFragments {
    int box;
    std::initializer_list<const char *> fragments;
};

// A group of alternatives: " AND (", every fragment of every ticked box (each ends " OR"), the
// last "OR" cut so that its blank stays before ")"; empty when no box of the group is ticked.
QString alternatives(const SmartTicks &ticks, std::initializer_list<BoxFragments> group)
{
    QString piece;
    for (const BoxFragments &b : group) {
        if (!ticks(b.box))
            continue;
        if (piece.isEmpty())
            piece = QStringLiteral(" AND (");
        for (const char *f : b.fragments)
            piece += QString::fromUtf8(f);
    }
    if (piece.isEmpty())
        return piece;
    piece.chop(2);
    return piece + u')';
}

// Rows whose cells a ticked band keeps free: one exclusion per row, rows ascending.
QString freeRows(int first, int last)
{
    QString piece;
    for (int row = first; row <= last; ++row)
        piece += QStringLiteral(" AND nouse4 not like '*(%1,*'").arg(row);
    return piece;
}

} // namespace

QString leadingNumberText(const QString &text) { return txt::numText(txt::val(text)); }

QString smartCondition(const SmartTicks &t, const QString &text1, const QString &text2)
{
    // 1. Days: a course with a cell on a ticked day is left out.
    QString days;
    for (int day = 1; day <= 6; ++day)
        if (t(day))
            days += QStringLiteral(" AND nouse4 not like '*,%1)*'").arg(day + 1);

    // 2. Free bands: 08:00-10:30, 17:30-22:00, 12:00-12:30, 12:30-13:00.
    QString bands;
    if (t(7))
        bands += freeRows(1, 5);
    if (t(8))
        bands += freeRows(20, 28);
    if (t(9))
        bands += freeRows(9, 9);
    if (t(10))
        bands += freeRows(10, 10);

    // 3. Zones, in the order of the boxes; the last box stands for rooms outside the table.
    const QString zones = alternatives(t, {
        {11, {" dongzone = 'A' OR"}},   {12, {" dongzone = 'I-1' OR"}}, {13, {" dongzone = 'I-2' OR"}},
        {14, {" dongzone = 'B' OR"}},   {15, {" dongzone = 'H' OR"}},   {16, {" dongzone = 'C-1' OR"}},
        {17, {" dongzone = 'C-2' OR"}}, {18, {" dongzone = 'D' OR"}},   {19, {" dongzone = 'E' OR"}},
        {20, {" dongzone = 'F' OR"}},   {21, {" dongzone = 'G' OR"}},   {22, {" dongzone = 'U' OR"}},
    });

    // 4. Start time: only the first token, so no leading "*".
    const QString start = alternatives(t, {
        {23, {" nouse4 like '(3,*' OR", " nouse4 like '(4,*' OR", " nouse4 like '(5,*' OR",
              " nouse4 like '(6,*' OR", " nouse4 like '(7,*' OR", " nouse4 like '(8,*' OR"}},
        {24, {" nouse4 like '(11,*' OR", " nouse4 like '(12,*' OR", " nouse4 like '(13,*' OR",
              " nouse4 like '(14,*' OR", " nouse4 like '(15,*' OR", " nouse4 like '(16,*' OR"}},
    });

    // 5. Capacity; the two boxes exclude each other, so at most one bound.
    QString capacity;
    if (t(25) || t(26)) {
        capacity = QStringLiteral(" AND (");
        if (t(25))
            capacity += QStringLiteral("jungwon <= ") + leadingNumberText(text1) + u')';
        if (t(26))
            capacity += QStringLiteral("jungwon >= ") + leadingNumberText(text2) + u')';
    }

    // 6. Full courses.
    const QString full = t(27) ? QStringLiteral(" AND (hyunwon <> jungwon)") : QString();

    // 7. English-taught courses: the second box replaces what the first put.
    QString english;
    if (t(28))
        english = QStringLiteral(" AND infobigo like '영어강의*'");
    if (t(29))
        english = QStringLiteral(" AND infobigo NOT like '영어강의*'");

    // 8. Pass/fail courses.
    const QString su = t(30) ? QStringLiteral(" AND infobigo like 'S/U*'") : QString();

    // 9. Credits, by the number the credit text begins with ("3-3-0", "0.5-0.5-0", "10-0-20"):
    // a box takes that whole number and its halves, the last one every number from 4 on.
    const QString credits = alternatives(t, {
        {36, {" nouse1 like '1-*' OR", " nouse1 like '1.*' OR"}},
        {35, {" nouse1 like '2-*' OR", " nouse1 like '2.*' OR"}},
        {34, {" nouse1 like '3-*' OR", " nouse1 like '3.*' OR"}},
        {33, {" nouse1 like '[4-9]*' OR", " nouse1 like '##*' OR"}},
    });

    // 10. Retake flags written by the grade calculator.
    QString retake;
    if (t(31))
        retake = QStringLiteral(" AND nouse2 NOT like 'N'");
    if (t(32))
        retake += QStringLiteral(" AND nouse2='Y'");

    return days + bands + zones + start + capacity + full + english + su + credits + retake;
}

} // namespace search
