/*
 * Derives the area picker's grouped entries from the area list, finds a text among them and picks
 * a favourite slot. These are pure functions over their arguments, with no state kept between
 * calls.
 */
#include "search/core/AreaFinder.h"

#include "common/core/SettingsFiles.h"

namespace search {

QStringList areaFinderEntries(const QList<std::optional<QString>> &areas)
{
    QStringList entries;
    QString previous;
    for (const std::optional<QString> &area : areas) {
        if (!area || area->isEmpty())
            continue;
        const qsizetype dash = area->indexOf(QStringLiteral(" - "));
        const QString group = dash < 0 ? *area : area->left(dash);
        // Only the area just before is compared, so "A - x", "B - y", "A - z" lists the group A
        // twice.
        if (group != previous)
            entries << group;
        entries << *area;
        previous = group;
    }
    return entries;
}

int firstEntryContaining(const QStringList &entries, const QString &text)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].contains(text, Qt::CaseSensitive))
            return i;
    return -1;
}

int firstUnsetSlot(const QStringList &slotTexts)
{
    for (int slot = 1; slot <= 3; ++slot)
        if (slot <= slotTexts.size() && slotTexts[slot - 1] == common::areaPlaceholder(slot))
            return slot;
    return 0;
}

} // namespace search
