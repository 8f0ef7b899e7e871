// The SQL of the three searches.
#include "search/core/SearchSql.h"

#include "common/core/Board.h"
#include "common/core/TimeText.h"
#include "platform/core/Db.h"

#include <algorithm>
#include <vector>

namespace search {

namespace {

// Closes one LIKE literal and opens the next on the same column, so a pattern holding it fits only
// between the quotes of a name condition.
const QString kNameAnd = QStringLiteral("*' AND name LIKE '*");
const QString kPlaceholder = QStringLiteral("검색어 입력 / 영역 선택");
const QString kEntryZero = QStringLiteral("영역을 선택해 주세요.");
const QString kFavouritesHeader = QStringLiteral(":: 즐겨찾는 영역 ::");

const Refusal kChooseArea{QStringLiteral("영역을 선택하여 주십시오."), QStringLiteral("수강편람 조건 설정")};
const Refusal kChooseFavourite{QStringLiteral("즐겨찾는 영역을 환경 설정에서 선택하여 주십시오."),
                               QStringLiteral("입력 오류")};
const Refusal kChooseCondition{QStringLiteral("조건을 선택하여 주십시오."), QStringLiteral("입력 오류")};

// The group entries of the area box and the pattern each stands for.
std::optional<QString> groupPattern(const QString &area)
{
    if (area == QStringLiteral(":: 학문의 기초 ::"))
        return QStringLiteral("학문의 기초");
    if (area == QStringLiteral(":: 학문의 세계 ::"))
        return QStringLiteral("학문의 세계");
    if (area == QStringLiteral(":: 선택교양 ::"))
        return QStringLiteral("선택교양");
    // The separator itself is the pattern, so this entry matches every area text made of a group
    // and a name joined by " - ".
    if (area == QStringLiteral(":: 수강편람 전체 ::"))
        return QStringLiteral(" - ");
    return std::nullopt;
}

} // namespace

// Drops lone surrogates, then cuts the text to kKeywordLimit characters, counting a surrogate pair
// as one. The cursor is read as a position in text and written back as the matching position in
// the returned string, both in UTF-16 units.
QString keywordWithinLimit(const QString &text, qsizetype &cursor)
{
    // Checks its own bounds, so the trimming below may ask about index -1 or -2 near the start of
    // the text.
    auto pairAt = [](const QString &t, qsizetype i) {
        return i >= 0 && i + 1 < t.size() && t.at(i).isHighSurrogate() && t.at(i + 1).isLowSurrogate();
    };
    // A half of a pair on its own is no character.
    QString kept;
    qsizetype at = std::clamp<qsizetype>(cursor, 0, text.size());
    int chars = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (pairAt(text, i)) {
            kept += text.at(i);
            kept += text.at(++i);
        } else if (!text.at(i).isSurrogate()) {
            kept += text.at(i);
        } else {
            // Compared with the incoming cursor, not with at: i counts units of the original text,
            // while at is already shifting to positions in kept.
            if (i < cursor)
                --at;
            continue;
        }
        ++chars;
    }
    if (at > 0 && at < kept.size() && pairAt(kept, at - 1))
        ++at; // never between the halves
    // The characters past the limit go from just before the cursor, where what arrived last
    // ends, and only then from the end.
    int excess = chars - kKeywordLimit;
    qsizetype from = at;
    // With at 5, an excess of 2 and no pairs, from stops at 3: units 3 and 4 go, and the cursor
    // lands on 3.
    while (excess > 0 && from > 0) {
        from -= pairAt(kept, from - 2) ? 2 : 1;
        --excess;
    }
    kept.remove(from, at - from);
    at = from;
    // Excess is left here only when everything before the cursor is already gone, so the rest
    // comes off the end.
    while (excess > 0) {
        kept.chop(pairAt(kept, kept.size() - 2) ? 2 : 1);
        --excess;
    }
    cursor = std::min(at, kept.size());
    return kept;
}

// Measures how deeply the conditions nest in one pass, without parsing the SQL: a group's depth is
// its joins plus its deepest member, plus one for a NOT before it. For "a=1 and (b=2 or c=3 or
// d=4)" the inner group gives 2 + kComparisonDepth and the whole 3 + kComparisonDepth.
int conditionDepth(const QString &sql)
{
    // One chain of conditions per parenthesised group: its joins, and the deepest of its
    // members (a comparison, or a group nested in it).
    struct Group {
        int joins = 0;
        int deepest = kComparisonDepth;
        bool negated = false; // a NOT stands before the group
    };
    // The bottom entry stands for the query outside all parentheses. It is never closed, so
    // close() always finds a parent to hand its depth to.
    std::vector<Group> open{Group{}};
    auto close = [&open] {
        const Group g = open.back();
        open.pop_back();
        const int depth = g.joins + g.deepest + (g.negated ? 1 : 0);
        open.back().deepest = std::max(open.back().deepest, depth);
    };
    QString previousWord;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A literal, its doubled quotes included: nothing in it is a condition.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // For an unclosed literal j ends at n, so i passes the end and the scan stops.
            i = j + 1;
            previousWord.clear();
            continue;
        }
        if (c.isLetterOrNumber() || c == u'_') {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            const QString word = sql.mid(i, j - i).toLower();
            if (word == QLatin1String("by") && previousWord == QLatin1String("order"))
                break; // the order clause holds no conditions
            if (word == QLatin1String("and") || word == QLatin1String("or"))
                ++open.back().joins;
            previousWord = word;
            i = j;
            continue;
        }
        if (c == u'(') {
            Group g;
            // previousWord outlives blanks but no other character, so both "not (" and "not("
            // count as negated.
            g.negated = previousWord == QLatin1String("not");
            open.push_back(g);
        } else if (c == u')' && open.size() > 1) {
            close();
        }
        if (!c.isSpace())
            previousWord.clear();
        ++i;
    }
    // Groups still open at the end of the text or at the order clause are folded in too, so their
    // joins are not lost.
    while (open.size() > 1)
        close();
    return open.back().joins + open.back().deepest;
}

// A quote would end the SQL literal the keyword is placed in, and "[" would open a character set
// in the LIKE pattern.
QString cleanKeyword(const QString &boxText)
{
    QString k = boxText;
    k.remove(QLatin1Char('\''));
    k.remove(QLatin1Char('['));
    return k;
}

// "a,b" becomes "a*' AND name LIKE '*b", which keywordHead's outer "*" and quotes complete to two
// conditions on name.
QString andSplit(const QString &keyword)
{
    QString k = keyword;
    return k.replace(QLatin1Char(','), kNameAnd);
}

// "!abc" asks for a name holding a, b and c, each in a condition of its own, so their order in the
// name does not matter.
QString abbreviation(const QString &keyword)
{
    QString k = keyword;
    k.remove(QLatin1Char('!'));
    // One condition per character, not per UTF-16 unit: a character outside the basic plane
    // stays whole instead of becoming two halves that no name holds.
    QString out;
    for (qsizetype i = 0; i < k.size(); ++i) {
        if (i > 0)
            out += kNameAnd;
        out += k[i];
        if (k[i].isHighSurrogate() && i + 1 < k.size() && k[i + 1].isLowSurrogate())
            out += k[++i];
    }
    return out;
}

// Commas and "!" have a meaning only for kind 1, since the joined conditions name the name column.
// A comma wins over "!", which is then just removed. The flag tells that the pattern carries
// joined conditions: "!ab" sets it, while "!a" yields a single condition and leaves it false.
KeywordPattern keywordPattern(int kind, const QString &keyword)
{
    if (kind == 4)
        return {common::shownTime(keyword), false};
    if (kind != 1)
        return {keyword, false};
    if (keyword.contains(QLatin1Char(','))) {
        QString k = keyword;
        k.remove(QLatin1Char('!'));
        return {andSplit(k), true};
    }
    if (keyword.contains(QLatin1Char('!'))) {
        const QString a = abbreviation(keyword);
        return {a, a.contains(kNameAnd)};
    }
    return {keyword, false};
}

// The pattern goes between the quotes as it stands, because a split one brings quotes of its own.
// Quotes typed by the user must therefore be gone beforehand, as cleanKeyword does. A kind outside
// 1 to 7 searches by name.
QString keywordHead(int kind, const QString &pattern)
{
    static const char *const columns[] = {"name", "num", "prof", "fulltime", "wheredong", "nouse1", "nouse3"};
    const int k = kind >= 1 && kind <= 7 ? kind : 1;
    // Credits are the number before the credit text's first "-" ("10-0-20"): the number typed,
    // whole, and not a first digit that a 10-credit course shares with a 1-credit one.
    if (k == 6)
        return kSelectHead + QStringLiteral("nouse1 LIKE '") + pattern + QStringLiteral("-*'");
    // A told entry's time is searched as a person sees it, common::shownTime in the query: its
    // no-break spaces as blanks and its unseen joiners not there ("목13-5", "수 14-16" as a
    // student reads and types them).
    if (k == 4)
        return kSelectHead + QStringLiteral("replace(replace(fulltime, '")
               + platform::sqlLiteralText(QString(QChar(common::kJoiningBlank))) + QStringLiteral("', ' '), '")
               + platform::sqlLiteralText(QString(QChar(common::kWordJoiner))) + QStringLiteral("', '') LIKE '*")
               + pattern + QStringLiteral("*'");
    return kSelectHead + QString::fromLatin1(columns[k - 1]) + QStringLiteral(" LIKE '*") + pattern
           + QStringLiteral("*'");
}

QString kindHint(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("찾으시고 싶은 강좌의 강좌명을 입력하세요. ex) 국어, 대학국어, 한국, 한국사, 경제 등 (검색어의 AND 구분은 ,입니다)");
    case 2: return QStringLiteral("찾으시고 싶은 강좌의 교과목번호를 입력하세요. ex) 010.001, 333, 33, 001, 022.011 등");
    case 3: return QStringLiteral("찾으시고 싶은 강좌의 담당교수명을 입력하세요. ex) 홍길동, 홍길, 길동 등");
    case 4: return QStringLiteral("찾으시고 싶은 강좌의 강의시간대를 입력하세요. ex) 화5-1.5, 화5, 화, 5-1.5 등");
    case 5: return QStringLiteral("찾으시고 싶은 강좌의 강의실 정보를 입력하세요. ex) 001, 005-, 058-324 등");
    case 6: return QStringLiteral("찾으시고 싶은 강좌의 학점을 입력하세요. 숫자만 입력해 주세요. ex) 1, 2 등");
    case 7: return QStringLiteral("찾으시고 싶은 강좌의 수강편람 영역을 입력하세요. ex) 핵심교양, 일반교양 - 국어와 작문, 경영대학, 소비자아동학부(소비자학전공) 등");
    default: return {};
    }
}

QString startHint()
{
    return QStringLiteral("찾으시고 싶은 강좌의 강좌명을 입력하세요. ex) 국어, 대학국어, 한국, 한국사 등 "
                          "(※ 검색어의 AND 기호는 ,이며 강제 줄임말 검색 기호는 !입니다.)");
}

// Gives the message to show when the area box holds no usable area, or nullopt when it does. An
// empty box is worded differently for a listing, so that test has to come before the general empty
// one.
std::optional<Refusal> areaCheck(const QString &area, bool forListing)
{
    if (area == kPlaceholder)
        return kChooseArea;
    if (forListing && area.isEmpty())
        return kChooseCondition;
    if (area == kFavouritesHeader)
        return kChooseFavourite;
    if (area == kEntryZero || area.isEmpty())
        return kChooseArea;
    // Six characters are the whole prefix, so the entry is refused whatever follows the "#".
    if (area.left(6) == QStringLiteral("영역선택 #"))
        return kChooseFavourite;
    return std::nullopt;
}

// "[" is written as the set "[[]", which LIKE reads as the bracket itself. listingRetry finds the
// area in a finished query by this same form.
QString areaPattern(const QString &area)
{
    QString a = area;
    a.replace(QLatin1Char('['), QStringLiteral("[[]"));
    return platform::sqlLiteralText(a);
}

QString listingAreaClause(const QString &area)
{
    const std::optional<QString> group = groupPattern(area);
    return QStringLiteral("nouse3 like '*") + (group ? *group : areaPattern(area)) + QStringLiteral("*' ");
}

QString areaClause(const QString &area) { return QStringLiteral("AND ") + listingAreaClause(area); }

// The parentheses belong to the pattern: "(1,2)" cannot match inside "(11,2)" or "(1,21)".
QString freeToken(int row, int col)
{
    return QStringLiteral("nouse4 not like '*(%1,%2)*'").arg(row).arg(col);
}

// Bars every occupied cell of the board, day by day. The result starts with " AND ", so it must
// follow an existing condition; an empty board adds nothing.
QString freeCondition(const common::Board &board)
{
    QString tokens;
    for (int col = common::Board::kFirstDay; col <= common::Board::kLastDay; ++col)
        for (int row = 1; row <= common::Board::kRows; ++row)
            if (!board.cellKey(row, col).isEmpty())
                tokens += (tokens.isEmpty() ? QString() : QStringLiteral(" AND ")) + freeToken(row, col);
    return tokens.isEmpty() ? QString() : QStringLiteral(" AND (") + tokens + QLatin1Char(')');
}

// Strips the select head so that only the conditions of an earlier query are joined to the new
// one. That works only for text that withinAccepts takes.
QString withinClause(const QString &recorded)
{
    QString r = recorded;
    return QStringLiteral(" and ") + r.remove(kSelectHead);
}

// A query that already holds a lower-case "order by" comes back unchanged, so applying this twice
// adds no second clause.
QString withOrder(const QString &sql)
{
    return sql.contains(QLatin1String("order by")) ? sql : sql + QStringLiteral(" order by num,subnum");
}

bool withinAccepts(const QString &catsql) { return catsql.startsWith(kSelectHead); }

// Widens a listing query by swapping its area for a shorter text. "A - Bcd(E) - F" has the second
// part "Bcd(E)", cut at the parenthesis to "Bcd". There is no retry for an area without " - " or
// with a second part of two characters or fewer.
std::optional<QString> listingRetry(const QString &sql, const QString &area)
{
    const QString sep = QStringLiteral(" - ");
    const qsizetype first = area.indexOf(sep);
    if (first < 0)
        return std::nullopt;
    const QString p1 = area.left(first);
    QString p2 = area.mid(first + sep.size());
    const qsizetype next = p2.indexOf(sep);
    if (next >= 0)
        p2 = p2.left(next);
    if (p2.size() <= 2)
        return std::nullopt;
    QString shorter;
    // For these two groups the group name is searched instead of the second part.
    if (p1 == QStringLiteral("교직과목") || p1 == QStringLiteral("일반선택과목"))
        shorter = p1;
    else if (p2.contains(QLatin1Char('(')))
        shorter = p2.left(p2.indexOf(QLatin1Char('(')));
    else
        shorter = p2;
    QString out = sql;
    // Replaces the escaped form, as listingAreaClause wrote it; a query without that text comes
    // back as it was, not as nullopt.
    return out.replace(areaPattern(area), areaPattern(shorter));
}

} // namespace search
