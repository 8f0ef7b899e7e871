// The SQL of the searches, character for character.
#include "common/core/Board.h"
#include "common/core/CatalogDb.h"
#include "platform/core/Db.h"
#include "search/core/SearchSql.h"
#include "support/QStringPrinting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace search {
// Checks the text of the statements the searches build, piece by piece, and at the end runs some
// of them on a real catalogue. Typed words go through cleaning, pattern and head; an area goes
// through its check, its clause and, for the listing, a shorter second try; free cells, an earlier
// search and the sort order are added behind. The expected strings are exact, so a changed blank
// or letter case fails here. The printer sits in the namespace of Refusal because googletest finds
// it by argument-dependent lookup, and it puts both texts into a failure message.
inline void PrintTo(const Refusal &r, std::ostream *os) { *os << r.message.toStdString() << " / " << r.title.toStdString(); }
} // namespace search

using namespace search;

TEST(SearchSql, KeywordHeadsOfEveryKind)
{
    // split is true when the pattern became more than one condition, not merely when a mark was
    // typed: "경!" has one character to abbreviate and stays false.
    struct Case {
        int kind;
        const char *box;
        const char *head;
        bool split;
    };
    // Only kind 1 gives the comma and the exclamation mark a meaning; kinds 2 and 3 search for
    // them as typed. A blank after a comma stays in its piece, and a word with nothing left gives
    // '**'. Kind 6 has no leading star, so 3 becomes '3-*' and cannot match a value beginning with
    // 13-.
    const Case cases[] = {
        {1, "국어,작문", "SELECT * FROM sugang WHERE name LIKE '*국어*' AND name LIKE '*작문*'", true},
        {1, "국어, 작문", "SELECT * FROM sugang WHERE name LIKE '*국어*' AND name LIKE '* 작문*'", true},
        {1, "경원!", "SELECT * FROM sugang WHERE name LIKE '*경*' AND name LIKE '*원*'", true},
        {1, "경!", "SELECT * FROM sugang WHERE name LIKE '*경*'", false},
        {1, "O'Neil[", "SELECT * FROM sugang WHERE name LIKE '*ONeil*'", false},
        {1, "'", "SELECT * FROM sugang WHERE name LIKE '**'", false},
        {1, "!", "SELECT * FROM sugang WHERE name LIKE '**'", false},
        // Both marks: split at the commas, the marks dropped.
        {1, "경영,원!", "SELECT * FROM sugang WHERE name LIKE '*경영*' AND name LIKE '*원*'", true},
        {2, "010,001", "SELECT * FROM sugang WHERE num LIKE '*010,001*'", false},
        {3, "홍길동!", "SELECT * FROM sugang WHERE prof LIKE '*홍길동!*'", false},
        // the time as the lists show it: a no-break space a blank, an unseen joiner nothing
        {4, "화5", "SELECT * FROM sugang WHERE replace(replace(fulltime, '\u00a0', ' '), '\u2060', '') LIKE '*화5*'", false},
        {4, "수\u00a014-16", "SELECT * FROM sugang WHERE replace(replace(fulltime, '\u00a0', ' '), '\u2060', '') LIKE '*수 14-16*'", false},
        {4, "목\u206013-5", "SELECT * FROM sugang WHERE replace(replace(fulltime, '\u00a0', ' '), '\u2060', '') LIKE '*목13-5*'", false},
        {5, "058-", "SELECT * FROM sugang WHERE wheredong LIKE '*058-*'", false},
        {6, "3", "SELECT * FROM sugang WHERE nouse1 LIKE '3-*'", false},
        {6, "10", "SELECT * FROM sugang WHERE nouse1 LIKE '10-*'", false},
        {7, "핵심교양", "SELECT * FROM sugang WHERE nouse3 LIKE '*핵심교양*'", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        // Cleaning comes first, on the typed text alone. A split pattern carries apostrophes of
        // its own, which close one LIKE and open the next, and must keep them.
        const KeywordPattern p = keywordPattern(c.kind, cleanKeyword(QString::fromUtf8(c.box)));
        EXPECT_EQ(keywordHead(c.kind, p.pattern), QString::fromUtf8(c.head));
        EXPECT_EQ(p.split, c.split);
    }
    // The result is only the inside of a condition: it lacks the opening name LIKE '* and the
    // closing *', which the head puts around it. Four characters therefore show three joins.
    EXPECT_EQ(abbreviation(QStringLiteral("경영원론")),
              QStringLiteral("경*' AND name LIKE '*영*' AND name LIKE '*원*' AND name LIKE '*론"));
    // A blank counts as a character and gets a condition of its own.
    EXPECT_EQ(abbreviation(QStringLiteral("a b")), QStringLiteral("a*' AND name LIKE '* *' AND name LIKE '*b"));
    // A character outside the basic plane is one character, one condition.
    EXPECT_EQ(abbreviation(QStringLiteral("가\U00020000나")),
              QStringLiteral("가*' AND name LIKE '*\U00020000*' AND name LIKE '*나"));
}

TEST(SearchSql, AreaChecksOfTheSearchesAndOfTheListing)
{
    const Refusal area{QStringLiteral("영역을 선택하여 주십시오."), QStringLiteral("수강편람 조건 설정")};
    const Refusal favourite{QStringLiteral("즐겨찾는 영역을 환경 설정에서 선택하여 주십시오."), QStringLiteral("입력 오류")};
    const Refusal condition{QStringLiteral("조건을 선택하여 주십시오."), QStringLiteral("입력 오류")};
    struct Case {
        const char *text;
        // An empty optional means the area is accepted. The two columns differ only for the empty
        // text, where a search asks for an area and the listing for a condition.
        std::optional<Refusal> search, listing;
    };
    const Case cases[] = {
        {"검색어 입력 / 영역 선택", area, area},
        {"", area, condition},
        {":: 즐겨찾는 영역 ::", favourite, favourite},
        {"영역을 선택해 주세요.", area, area},
        {"영역선택 #2", favourite, favourite},
        {"학문의 기초 - 외국어", std::nullopt, std::nullopt},
        {":: 수강편람 전체 ::", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(areaCheck(QString::fromUtf8(c.text), false), c.search);
        EXPECT_EQ(areaCheck(QString::fromUtf8(c.text), true), c.listing);
    }
}

TEST(SearchSql, AreaClausesEscapeWhatTheBoxDidNotStrip)
{
    // The colons around a heading are dropped, and the entry for the whole catalogue becomes ' -
    // '. An apostrophe is doubled so that it does not end the literal, and [ becomes [[] so that
    // LIKE reads it as a plain bracket; ] needs no change.
    const std::pair<const char *, const char *> cases[] = {
        {":: 학문의 기초 ::", "AND nouse3 like '*학문의 기초*' "},
        {":: 학문의 세계 ::", "AND nouse3 like '*학문의 세계*' "},
        {":: 선택교양 ::", "AND nouse3 like '*선택교양*' "},
        {":: 수강편람 전체 ::", "AND nouse3 like '* - *' "},
        {"교직과목", "AND nouse3 like '*교직과목*' "},
        {"O'Neil [A] - x", "AND nouse3 like '*O''Neil [[]A] - x*' "},
    };
    for (const auto &[area, clause] : cases) {
        EXPECT_EQ(areaClause(QString::fromUtf8(area)), QString::fromUtf8(clause));
        // The listing's clause comes directly after WHERE, so it is the same text without the four
        // characters "AND ". The blank at its end stays.
        EXPECT_EQ(listingAreaClause(QString::fromUtf8(area)), QString::fromUtf8(clause).mid(4));
    }
}

TEST(SearchSql, FreeConditionListsTakenCellsByDayThenRow)
{
    common::Board board;
    // An empty board must add nothing, since "AND ()" would not be valid SQL.
    EXPECT_EQ(freeCondition(board), QString());
    // The row is the first number and the day the second, as in the clause. The later row is set
    // first to show that the order of setting does not matter, and 9 comes before 10, which
    // sorting as text would reverse.
    board.setCell(10, 4, QStringLiteral("033.001001"));
    board.setCell(9, 4, QStringLiteral("033.001001"));
    EXPECT_EQ(freeCondition(board),
              QStringLiteral(" AND (nouse4 not like '*(9,4)*' AND nouse4 not like '*(10,4)*')"));
    board.setCell(28, 7, QStringLiteral("999.999001"));
    board.setCell(1, 2, QStringLiteral("1"));
    EXPECT_EQ(freeCondition(board),
              QStringLiteral(" AND (nouse4 not like '*(1,2)*' AND nouse4 not like '*(9,4)*' AND "
                             "nouse4 not like '*(10,4)*' AND nouse4 not like '*(28,7)*')"));
}

TEST(SearchSql, WithinResultsAndOrder)
{
    const QString recorded = QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*국어*' order by num,subnum");
    EXPECT_TRUE(withinAccepts(recorded));
    // The keyword contains the letters "log", yet the statement is accepted; the next one, which
    // reads the table log, is not.
    EXPECT_TRUE(withinAccepts(QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*biology*' order by num,subnum")));
    EXPECT_FALSE(withinAccepts(QStringLiteral("SELECT * FROM log")));
    EXPECT_FALSE(withinAccepts(QString()));
    EXPECT_FALSE(withinAccepts(QStringLiteral("select * from sugang where num = '1'")));
    // The clause takes over the recorded conditions together with their "order by", so withOrder
    // must leave this statement as it is and not add a second one.
    const QString sql = QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*대학*'") + withinClause(recorded);
    EXPECT_EQ(withOrder(sql), QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*대학*' and name LIKE '*국어*' "
                                             "order by num,subnum"));
    EXPECT_EQ(withOrder(QStringLiteral("x")), QStringLiteral("x order by num,subnum"));
}

TEST(SearchSql, ListingRetryShortensTheEscapedArea)
{
    struct Case {
        const char *area;
        std::optional<const char *> shorter;
    };
    // The second part is normally kept, without a third part or a bracketed ending; for 교직과목 and
    // 일반선택과목 it is the first part. No value means there is no second try.
    const Case cases[] = {
        {"교직과목 - 교직이론", "교직과목"},
        {"일반선택과목 - 경제학부", "일반선택과목"},
        {"경영대학 - 소비자아동학부(소비자학전공)", "소비자아동학부"},
        {"학문의 세계 - 언어와 문학 - 기타", "언어와 문학"},
        {"학문의 기초 - 외국어", "외국어"},
        {"경영대학 - 경영", std::nullopt},
        {"교직과목", std::nullopt},
        {":: 학문의 세계 ::", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.area);
        const QString area = QString::fromUtf8(c.area);
        const QString sql = kSelectHead + listingAreaClause(area) + QStringLiteral(" order by num,subnum");
        const auto retry = listingRetry(sql, area);
        // This must be an ASSERT: the comparison below reads c.shorter, which has to hold a value
        // whenever retry does.
        ASSERT_EQ(retry.has_value(), c.shorter.has_value());
        if (retry) {
            // Two blanks stand before "order by": one ends the area clause, the other begins the
            // order text.
            EXPECT_EQ(*retry, kSelectHead + QStringLiteral("nouse3 like '*") + QString::fromUtf8(*c.shorter)
                                  + QStringLiteral("*'  order by num,subnum"));
        }
    }
    // An apostrophe in the area: the escaped text is replaced by the escaped shorter one.
    const QString area = QStringLiteral("O'x - D'Arcy(1)");
    const QString sql = kSelectHead + listingAreaClause(area) + QStringLiteral(" order by num,subnum");
    EXPECT_EQ(*listingRetry(sql, area), kSelectHead + QStringLiteral("nouse3 like '*D''Arcy*'  order by num,subnum"));
}

TEST(SearchSql, KindHints)
{
    EXPECT_EQ(kindHint(3), QStringLiteral("찾으시고 싶은 강좌의 담당교수명을 입력하세요. ex) 홍길동, 홍길, 길동 등"));
    // Kinds run from 1 to 7, so 0 and 8 are the nearest numbers outside and give an empty hint.
    EXPECT_TRUE(kindHint(0).isEmpty());
    EXPECT_TRUE(kindHint(8).isEmpty());
    EXPECT_TRUE(startHint().endsWith(QStringLiteral("(※ 검색어의 AND 기호는 ,이며 강제 줄임말 검색 기호는 !입니다.)")));
}

// Whatever the depth guard lets through, the engine runs: for every kind of condition the
// searches join, the deepest statement of that kind the guard admits runs on a catalogue, and
// one condition more is refused by the guard. Quoted text nests nothing.
TEST(SearchSql, ConditionDepthGuardStaysWithinTheEngine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Tavolin.mdb"));
    common::createCatalog(path);
    // Declared after the temporary folder, so it is destroyed before the folder is removed.
    platform::Database db = common::openCatalog(path);
    const struct {
        const char *name, *term, *join;
    } shapes[] = {
        {"name conditions", "name LIKE '*a*'", " AND "},
        {"free-slot cells", "nouse4 not like '*(3,2)*'", " AND "},
        {"time-slot cells", "nouse4 like '*(3,2)*'", " OR "},
        {"zones", "dongzone = 'A'", " OR "},
        {"credits", "nouse1 LIKE '3-*'", " AND "},
        {"groups", "(nouse4 like '*(3,2)*' OR dongzone = 'A')", " AND "},
        {"negated groups", "NOT (hyunwon <> jungwon)", " and "},
        {"nested groups", "(dongzone = 'A' AND (nouse4 like '*(1,2)*' OR nouse4 like '*(2,2)*'))", " AND "},
    };
    for (const auto &s : shapes) {
        SCOPED_TRACE(s.name);
        // Gives n copies of the term with n - 1 joins between them, in the same frame as a real
        // search.
        auto statement = [&s](int n) {
            QStringList terms;
            for (int i = 0; i < n; ++i)
                terms << QString::fromUtf8(s.term);
            return kSelectHead + terms.join(QString::fromUtf8(s.join)) + QStringLiteral(" order by num,subnum");
        };
        int n = 1;
        // Stops at the first count the guard refuses, leaving n as the largest one admitted before
        // it.
        while (withinEngineLimit(statement(n + 1)))
            ++n;
        // The loop only tests counts from 2 upwards, so a guard that refuses even a single
        // condition would show up here.
        ASSERT_TRUE(withinEngineLimit(statement(n)));
        EXPECT_NO_THROW(db.openRecordset(statement(n))) << n;
        EXPECT_GT(n, 200); // the guard is no tighter than the searches need
    }
    // The bracket, the "and", the "or" and the doubled apostrophe are all inside the quotes, so
    // the depth remains that of one comparison.
    EXPECT_EQ(conditionDepth(QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*) and (x or ''y*' order by num")),
              kComparisonDepth);
    // The one real AND adds one level; the "and" behind "order by" adds none.
    EXPECT_EQ(conditionDepth(QStringLiteral("SELECT * FROM sugang WHERE a LIKE '*1*' AND b LIKE '*2*' order by a and b")),
              kComparisonDepth + 1);
}
