/*
 * Keeps the counters that go with timetable entries and reads numbers out of slot, term and credit
 * texts. Ten slots are held as "Y" or "N" in two strings of each of five SlotMarks. countPlaced
 * writes its results into the state, while countRemoved changes only the slot marks and bsubnum
 * there and hands the counters back. Both update the slot's mark before calling lowestFreeSlot,
 * which would otherwise work from the old marks.
 */
#include "common/core/Bookkeeping.h"

#include "common/core/MainServices.h"
#include "common/core/Text.h"

namespace common {

namespace {

// The mark of slot "001".."010": 001..005 in the caption of btime1..btime5, 006..010 in their
// tag; nothing for any other text.
QString *slotMark(std::array<SlotMarks, 5> &btime, const QString &slot)
{
    const int n = int(txt::val(slot));
    const QString digits = slot.trimmed();
    // Length and value are both tested: "1" fails on length, "011" on range. The callers then do
    // nothing.
    if (digits.size() != 3 || n < 1 || n > 10)
        return nullptr;
    // Slot 7 is the tag of btime[1], slot 2 the caption of the same element.
    return n <= 5 ? &btime[size_t(n - 1)].caption : &btime[size_t(n - 6)].tag;
}

} // namespace

void markSlot(std::array<SlotMarks, 5> &btime, const QString &slot)
{
    if (QString *mark = slotMark(btime, slot))
        *mark = QStringLiteral("Y");
}

void freeSlot(std::array<SlotMarks, 5> &btime, const QString &slot)
{
    if (QString *mark = slotMark(btime, slot))
        *mark = QStringLiteral("N");
}

QString lowestFreeSlot(const std::array<SlotMarks, 5> &btime, const QString &current)
{
    for (int n = 1; n <= 10; ++n) {
        const QString &mark = n <= 5 ? btime[size_t(n - 1)].caption : btime[size_t(n - 6)].tag;
        // Only an exact "N" is free; an empty mark counts as used.
        if (mark == QLatin1String("N"))
            return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
    }
    return current;
}

qint32 termCode(const QString &catyear, const QString &catterm)
{
    // The term's digit is joined as text, not added, so the cast first cuts any fraction off the
    // year.
    const QString text = txt::numText(double(qint64(txt::val(catyear)))) + valht2(catterm);
    return qint32(txt::val(text));
}

std::optional<double> creditNumber(const QString &text)
{
    // Digits of any width folded to ASCII; the number is then read as the counter always read
    // it, its whole leading number (0.5, 1.5 and 10 credits count as many).
    QString folded;
    folded.reserve(text.size());
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() > 0x7F)
            folded += QChar(u'0' + c.digitValue());
        else if (c.unicode() == 0xFF0E) // FULLWIDTH FULL STOP
            folded += QLatin1Char('.');
        else
            folded += c;
    }
    qsizetype i = 0;
    while (i < folded.size() && folded.at(i).isSpace())
        ++i;
    const auto digitAt = [&folded](qsizetype k) {
        return k < folded.size() && folded.at(k) >= u'0' && folded.at(k) <= u'9';
    };
    // A point needs a digit behind it: ".5" is read, "." gives nothing.
    if (!digitAt(i) && !(i < folded.size() && folded.at(i) == u'.' && digitAt(i + 1)))
        return std::nullopt;
    return txt::val(folded.mid(i));
}

bool isPlainCredits(const QString &text)
{
    bool point = false, digit = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    // Empty text and a lone point end here without a digit; "5." and ".5" both pass.
    return digit;
}

double creditsOf(const QString &hak) { return creditNumber(hak).value_or(0.0); }

void countPlaced(MainState &state, const QString &labelnum, const QString &labelsubnum,
                 int rows, double credits, bool replay)
{
    if (labelnum == kUserBlock) {
        markSlot(state.btime, labelsubnum);
        state.bsubnum = lowestFreeSlot(state.btime, state.bsubnum);
    } else {
        state.setChoclass(state.choclass() + 1);
    }
    state.realclass = rows;
    state.henko = replay ? QStringLiteral("N") : QStringLiteral("Y");
    state.setChonum(state.chonum() + credits);
}

Counters countRemoved(MainState &state, const QString &rowNumber, const QString &labelsubnum,
                      const QString &hak)
{
    Counters c{state.choclass(), state.chonum(), state.realclass - 1};
    if (rowNumber == kUserBlock) {
        freeSlot(state.btime, labelsubnum);
        // With 001 to 003 used, freeing 002 moves bsubnum back to "002".
        state.bsubnum = lowestFreeSlot(state.btime, state.bsubnum);
    } else {
        c.choclass -= 1;
        // A credit text without a number takes off 0, yet the course still lowers choclass.
        c.chonum -= creditsOf(hak);
    }
    return c;
}

} // namespace common
