// The area finder's rules: its list built from the catalogue's distinct areas, the Enter search
// over that list, and the favourite slot an area goes into.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace search {

// The list in the order the areas come: before each area whose group (the text before its first
// " - ", the whole text without one) differs from the one before, that group as an entry of its
// own. A Null area is passed over, and so is an empty one, which has no group to list it under.
QStringList areaFinderEntries(const QList<std::optional<QString>> &areas);

// The first entry that holds text anywhere, compared exactly; -1 when none does.
int firstEntryContaining(const QStringList &entries, const QString &text);

// The first favourite slot (1 to 3) still showing its placeholder, given the texts of the main
// area box's entries 24 to 26; 0 when all three are set.
int firstUnsetSlot(const QStringList &slotTexts);

} // namespace search
