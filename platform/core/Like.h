// The old engine's LIKE pattern rules, used by the catalogue queries.
#pragma once

#include <QString>

namespace platform {

// Whole-text, case-blind match of the old dialect:
//   *  any run of characters (also none)      ?  exactly one character
//   #  exactly one digit 0-9                  [list] one character of the list, ranges as a-z
//   [!list] one character not in the list    [] matches nothing at all (zero characters)
// "%" and "_" are ordinary characters; a "[" without its "]" stands for itself.
// A "-" at the start or end of a list is a literal; a descending range matches nothing.
bool likeMatch(const QString &text, const QString &pattern);

} // namespace platform
