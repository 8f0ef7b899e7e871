// What the block menu reads from a block: the course key of its tooltip, and its caption with a
// memo line put on, changed or taken off.
#pragma once

#include <QString>

#include <optional>

namespace timetable {

// A block's tooltip "number section": the number before the first blank and the section the
// whole rest, so a section of one blank reads as one blank. No section when the tooltip holds
// no blank: such a block is found by its number alone.
struct BlockKey {
    QString number;
    std::optional<QString> section;
    bool operator==(const BlockKey &) const = default;
};
BlockKey blockKey(const QString &tooltip);

// A block caption of name and room (lines joined by a carriage return) with `memo` as its third
// line, or with the third line gone when the memo is empty; a caption's own first two lines
// stay.
QString memoLine(const QString &caption, const QString &memo);

} // namespace timetable
