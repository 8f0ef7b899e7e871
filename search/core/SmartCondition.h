// The "RUVAR UZIR!" condition: the filter's 36 ticks and its two number boxes made into one
// text of SQL conditions over the course table, each condition beginning " AND ".
#pragma once

#include <QString>

#include <bitset>

namespace search {

// The ticks of the filter's boxes Check1 to Check36, by box number.
class SmartTicks
{
public:
    bool operator()(int box) const { return box >= 1 && box <= 36 && m_bits.test(size_t(box - 1)); }
    SmartTicks &set(int box, bool on = true)
    {
        if (box >= 1 && box <= 36)
            m_bits.set(size_t(box - 1), on);
        return *this;
    }
    bool any() const { return m_bits.any(); }

private:
    std::bitset<36> m_bits;
};

// The ten pieces joined in their order: days, free bands, zones, start time, capacity, full
// courses, English, S/U, credits, retake. Empty when no box is ticked. text1 and text2 are the
// number boxes of the capacity row, read by their leading number.
QString smartCondition(const SmartTicks &ticks, const QString &text1, const QString &text2);

// The number boxes' rule: the number a text begins with, in decimal ("0" when it begins with
// none): "30a" -> "30", "" -> "0", "05" -> "5".
QString leadingNumberText(const QString &text);

} // namespace search
