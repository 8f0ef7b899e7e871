#include "search/core/TimeCondition.h"

namespace search {

QString timeCondition(const std::function<bool(int row, int column)> &marked, TimeJoin join)
{
    // Each cell is written with the joiner after it; the last joiner's words are cut off once
    // the cells are in, which leaves the closing apostrophe of the last term and a blank.
    const QString joiner = join == TimeJoin::And ? QStringLiteral(")*' AND nouse4 like '*")
                                                 : QStringLiteral(")*' OR nouse4 like '*");
    const int cut = join == TimeJoin::And ? 18 : 17;
    QString text = kTimeOpening;
    for (int column = 2; column <= 7; ++column)
        for (int row = 1; row <= 28; ++row)
            if (marked(row, column))
                text += u'(' + QString::number(row) + u',' + QString::number(column) + joiner;
    if (!text.contains(u')'))
        return text;
    text.chop(cut);
    return text + u')';
}

} // namespace search
