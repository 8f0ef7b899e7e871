// Text comparisons of the database layer: case-blind for every expression and every letter,
// folding as LIKE does, and LIKE's ranges with folded bounds.
#include "platform/core/Db.h"
#include "platform/core/Like.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Database;
using platform::FieldType;

namespace {

// Builds a fresh table in dir, which must outlive the returned database because the file lies in
// it. The names mix upper and lower case so that folded order differs from code order, and row 4
// leaves prof and jungwon NULL so that comparisons on them must skip it.
Database catalogue(const QTemporaryDir &dir)
{
    Database db = Database::create(dir.filePath(QStringLiteral("fold.db")), QStringLiteral("pw"));
    db.createTable(QStringLiteral("sugang"), {{QStringLiteral("Num"), FieldType::Text, 50},
                                              {QStringLiteral("Name"), FieldType::Text, 255},
                                              {QStringLiteral("prof"), FieldType::Text, 255},
                                              {QStringLiteral("jungwon"), FieldType::Integer}});
    db.execute(QStringLiteral("INSERT INTO sugang VALUES ('1', 'BIOLOGY Lab', 'ÉCO', 30)"));
    db.execute(QStringLiteral("INSERT INTO sugang VALUES ('2', 'apple', 'éco', 4)"));
    db.execute(QStringLiteral("INSERT INTO sugang VALUES ('3', 'Banana', 'Ärzte', 100)"));
    db.execute(QStringLiteral("INSERT INTO sugang VALUES ('4', 'cherry', NULL, NULL)"));
    return db;
}

// Joins the Num of each row found into one string, so "12" means row 1 and then row 2, and an
// empty string means no row. This stays unambiguous only while every Num is one character. The
// condition is appended as it stands, so it may carry its own ORDER BY, which a case with several
// rows needs for a fixed result.
QString nums(Database &db, const QString &where)
{
    platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT Num FROM sugang WHERE ") + where);
    QString out;
    for (; !rs.eof(); rs.moveNext())
        out += rs.text(QStringLiteral("Num"));
    return out;
}

} // namespace

TEST(DbFold, EveryTextComparisonIsCaseBlind)
{
    // Declared before db so that it is destroyed after it.
    QTemporaryDir dir;
    Database db = catalogue(dir);
    // For example, prof <> 'ÉCO' finds only row 3: rows 1 and 2 fold to equality, and row 4 is
    // NULL.
    const std::pair<const char *, const char *> cases[] = {
        {"left(name,3) = 'bio'", "1"},
        {"(name & '') = 'biology lab'", "1"},
        {"'biology lab' = name", "1"},
        {"prof = 'éco' order by num", "12"},
        {"prof like 'éco' order by num", "12"},
        {"prof <> 'ÉCO' order by num", "3"},
        {"prof = 'ärzte'", "3"},
        {"name < 'b' order by num", "2"},
        {"name > 'BANANA' order by num", "14"},
        {"name >= 'banana' order by num", "134"},
        {"prof = NULL", ""},
        {"jungwon = 30", "1"},
        {"jungwon > 5 order by num", "13"},
        {"num in (select num from sugang where name = 'APPLE')", "2"},
    };
    for (const auto &[where, expected] : cases)
        EXPECT_EQ(nums(db, QString::fromUtf8(where)), QString::fromUtf8(expected)) << where;

    // ORDER BY follows the same order: apple, Banana, BIOLOGY Lab, cherry.
    EXPECT_EQ(nums(db, QStringLiteral("num <> '' order by name")), QStringLiteral("2314"));
    // Comparing plain codes would put both capitalised names before apple.
    EXPECT_EQ(nums(db, QStringLiteral("num <> '' order by name desc, num")), QStringLiteral("4132"));

    // An UPDATE's assignments stay assignments; its condition folds too.
    db.execute(QStringLiteral("UPDATE sugang SET prof = 'x' WHERE name = 'CHERRY'"));
    EXPECT_EQ(nums(db, QStringLiteral("prof = 'X'")), QStringLiteral("4"));
}

TEST(DbFold, LikeRangesFoldTheirBoundsBeforeTheOrderCheck)
{
    struct Case {
        const char *text, *pattern;
        bool match;
    };
    // [Z-a] folds to a range from z down to a, which is reversed and matches nothing, although the
    // unfolded codes would admit "[". [a-Z] is the opposite: reversed as written, valid once
    // folded.
    const Case cases[] = {
        {"A", "[0-A]", true}, {"a", "[0-A]", true}, {"5", "[0-A]", true},
        {"B", "[0-A]", false}, {"z", "[0-A]", false},
        {"Z", "[Z-a]", false}, {"a", "[Z-a]", false}, {"[", "[Z-a]", false},
        {"m", "[a-Z]", true}, {"M", "[a-Z]", true}, {"5", "[a-Z]", false},
        {"m", "[A-z]", true}, {"_", "[A-z]", false},
        {"é", "[É-É]", true}, {"M", "[!a-z]", false}, {"5", "[!a-z]", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::likeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " " << c.pattern;
    EXPECT_EQ(platform::foldCompare(u"ÉCO", u"éco"), 0);
    EXPECT_LT(platform::foldCompare(u"apple", u"Banana"), 0);
}
