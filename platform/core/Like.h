// The old engine's LIKE pattern rules, used by the catalogue queries.
#pragma once

#include <QString>

#include <memory>

namespace platform {

// Whole-text, case-blind match of the old dialect:
//   *  any run of characters (also none)      ?  exactly one character
//   #  exactly one digit 0-9                  [list] one character of the list, ranges as a-z
//   [!list] one character not in the list    [] matches nothing at all (zero characters)
//   [!] the character "!" itself
// A character is a code point: one outside the basic plane (a surrogate pair) is one "?".
// "%" and "_" are ordinary characters; a "[" without its "]" stands for itself.
// A "-" at the start or end of a list is a literal. Range bounds are folded first, then their
// order is checked: a range descending once folded matches nothing ([Z-a] is z to a), and
// [a-Z] is every letter from a to z, whatever its case.
bool likeMatch(const QString &text, const QString &pattern);

// A pattern compiled once, for matching many texts: likeMatch without the compile per call.
class LikePattern
{
public:
    explicit LikePattern(const QString &pattern);
    ~LikePattern();
    LikePattern(const LikePattern &) = delete;
    LikePattern &operator=(const LikePattern &) = delete;
    bool matches(const QString &text) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};

// One character as LIKE compares it, case folded; the text comparisons of the database layer
// fold the same way, so that "=" and LIKE agree on every letter.
inline QChar foldChar(QChar c) { return c.toCaseFolded(); }
// Whether no other character folds as c does, so that LIKE and "=" match c by c alone and a
// search for it may look for its stored bytes. Read from the fold itself: a character is cased
// when folding changes it or changes another character into it (Ⅰ and ⅰ, Ⓐ and ⓐ, ſ and s),
// whatever its category.
bool foldsAlone(QChar c);
// Compares two texts character by character after folding: <0, 0 or >0.
int foldCompare(QStringView a, QStringView b);

} // namespace platform
