// The SQL of the three searches, built from the boxes' texts: the head of each search kind, the
// AND split and the abbreviation form, the area check and area clauses, the free-slot
// condition, the within-results and order clauses, the area listing's retry.
#pragma once

#include <QString>

#include <optional>

namespace common {
class Board;
}

namespace search {

inline const QString kSelectHead = QStringLiteral("SELECT * FROM sugang WHERE ");

// The most characters the search box takes, counted as characters: one outside the basic
// plane (two UTF-16 units) is one character, kept or dropped whole. The abbreviation form holds
// one name condition per character, and the engine refuses a statement whose conditions nest
// deeper than kEngineDepthLimit; with the time-slot and free-slot conditions (up to 168 cells
// each) beside it, a keyword of this length leaves one search well inside that. Searches within
// results add up, and are held to the limit by conditionDepth.
inline constexpr int kKeywordLimit = 100;

// The box's text as the box keeps it, with cursor the place where what arrived last ends (and
// then where the box's cursor goes): kKeywordLimit characters at most, never half of one (a lone
// half of a pair is no character and is left out). The characters past the limit are taken
// from what arrived, just before the cursor, so a full box keeps its text and takes as much of
// a typed or pasted text as fits.
QString keywordWithinLimit(const QString &text, qsizetype &cursor);

// How deep the engine nests the conditions of a statement (everything before its order
// clause), reckoned from the text alone and never less than the engine's own count: each AND
// or OR joining conditions is one level, a parenthesised group or a NOT before one nests its
// own, and a single comparison takes up to kComparisonDepth levels.
int conditionDepth(const QString &sql);
inline constexpr int kComparisonDepth = 4;
// The engine refuses a statement whose conditions nest deeper than this.
inline constexpr int kEngineDepthLimit = 1000;
// Whether the engine takes the statement's conditions.
inline bool withinEngineLimit(const QString &sql) { return conditionDepth(sql) <= kEngineDepthLimit; }

// The keyword as the search box gives it: every "'" and "[" removed, nothing else touched.
QString cleanKeyword(const QString &boxText);

// Kind 1's AND separator: every "," closes one name condition and opens the next.
QString andSplit(const QString &keyword);
// The abbreviation form: every character (a blank too) its own name condition. Every "!" is
// dropped first; an empty keyword stays empty (one condition matching every name).
QString abbreviation(const QString &keyword);

// The keyword of kind 1..7 as it goes into the head: the AND split and the abbreviation mark
// apply to kind 1 only; a time (kind 4) is read as the lists show it. A keyword with both ","
// and "!" is split at its commas and loses its marks: the abbreviation is defined for one word,
// and the split keeps every word whole.
struct KeywordPattern {
    QString pattern;   // what stands between "*" and "*" in the head
    bool split = false; // holds an AND between name conditions: no abbreviation retry
};
KeywordPattern keywordPattern(int kind, const QString &keyword);

// "SELECT * FROM sugang WHERE " and the condition of the kind with the pattern in place; the
// credits (kind 6) are matched as the whole number the credit text begins with, the time (kind
// 4) as the lists show it, a told entry's no-break spaces as blanks and its word joiners left out.
QString keywordHead(int kind, const QString &pattern);
// The hint label's caption for kind 1..7; empty for any other kind.
QString kindHint(int kind);
// The label's caption at start: kind 1 with the marks explained.
QString startHint();

// A refusal of the area box: message and title of the warning.
struct Refusal {
    QString message;
    QString title;
    bool operator==(const Refusal &) const = default;
};
// The area check of the keyword and time-slot searches (forListing false), or of the area
// listing, which refuses an empty box with its own text.
std::optional<Refusal> areaCheck(const QString &area, bool forListing);

// An area as it goes between the stars of a LIKE pattern in a literal: its apostrophes doubled
// and "[" written "[[]", so that an area that reached the box by the picker, the finder or a
// favourite keeps its characters and cannot end the literal.
QString areaPattern(const QString &area);
// The area clause of the keyword and time-slot searches ("AND nouse3 like '*…*' ") and of the
// listing (the same without "AND "); the group entries stand for their group.
QString areaClause(const QString &area);
QString listingAreaClause(const QString &area);

// The free-slot condition of the board's taken cells: " AND (" tokens ")" or empty.
QString freeCondition(const common::Board &board);
// One token of the free-slot condition.
QString freeToken(int row, int col);

// " and " and the recorded query without its select head.
QString withinClause(const QString &recorded);
// The order clause, unless the text already holds one.
QString withOrder(const QString &sql);
// Whether a query may be recorded for a search within its results: one of the searches'.
bool withinAccepts(const QString &catsql);

// The area listing's one retry: the query with the escaped area replaced by the escaped
// shorter one, or nothing when the area does not qualify.
std::optional<QString> listingRetry(const QString &sql, const QString &area);

// The time-slot condition counts when it is complete.
inline bool hasTimeCondition(const QString &timecondition) { return timecondition.contains(QLatin1Char(')')); }

} // namespace search
