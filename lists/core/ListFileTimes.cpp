/*
 * Turns the time column of a course list into its file form, on a copy, and back into its stored
 * form, in place, through one shared loop.
 */
#include "lists/core/ListFileTimes.h"

#include "common/core/ClassTimeCell.h"
#include "common/core/TimeText.h"

namespace lists {

namespace {

template <class Rewrite>
bool rewriteTimes(platform::GridData &list, Rewrite rewrite)
{
    bool changed = false;
    if (!list.hasColumn(kTimeColumn))
        return changed;
    for (int r = 1; r <= list.rowCount(); ++r) {
        // Null cells are passed over, so they stay null instead of becoming text.
        if (list.isNull(r, kTimeColumn))
            continue;
        const QString time = list.text(r, kTimeColumn);
        // setText() stands before `|| changed` so that it still runs once an earlier row has
        // changed; the other way round, only the first change would be written.
        if (const QString rewritten = rewrite(time); rewritten != time)
            changed = list.setText(r, kTimeColumn, rewritten) || changed;
    }
    return changed;
}

} // namespace

platform::GridData listFileData(const platform::GridData &list)
{
    platform::GridData out = list;
    rewriteTimes(out, common::shownTime);
    return out;
}

bool readListFileTimes(platform::GridData &list) { return rewriteTimes(list, common::storedTime); }

} // namespace lists
