#include "platform/core/Db.h"
#include "platform/core/Like.h"
#include "support/QStringPrinting.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Database;
using platform::FieldType;

namespace {

struct LikeCase {
    const char *text;
    const char *pattern;
    bool match;
};

const LikeCase cases[] = {
    {"대학국어", "*국어*", true},
    {"대학국어", "국어", false},          // the whole text must match
    {"대학국어", "대학*", true},
    {"대학국어", "*대학", false},
    {"", "*", true},
    {"", "", true},
    {"abc", "", false},
    {"ABC", "*b*", true},                 // case-blind
    {"abc", "A?C", true},
    {"ac", "a?c", false},
    {"a1c", "a#c", true},
    {"abc", "a#c", false},
    {"(3,2)(4,2)", "*(4,2)*", true},
    {"x(3,2)y", "*(3,2)*", true},         // a piece without letters: searched as stored bytes
    {"(3,20)", "*(3,2)*", false},
    {"국어작문", "*어작*", true},
    {"국어 작문", "*어작*", false},
    {"301-118,043-101", "*043-*", true},
    {"(13,2)", "(3,*", false},
    {"(3,2)", "(3,*", true},
    {"b", "[abc]", true},
    {"d", "[abc]", false},
    {"d", "[!abc]", true},
    {"a", "[!abc]", false},
    {"m", "[a-z]", true},
    {"M", "[a-z]", true},
    {"5", "[a-z]", false},
    {"-", "[a-]", true},
    {"*", "[*]", true},
    {"x", "[*]", false},
    {"a?", "a[?]", true},
    {"ab", "a[?]", false},
    {"100%", "100%", true},               // % and _ are plain characters
    {"1000", "100%", false},
    {"a_c", "a_c", true},
    {"abc", "a_c", false},
    {"a[b", "a[b", true},                 // an unclosed bracket is itself
    {"ab", "a[b", false},
    // A character outside the basic plane is one character, however many units it takes.
    {"\U00020000", "?", true},
    {"\U00020000", "??", false},
    {"가\U00020000나", "가?나", true},
    {"\U00020000\U00020001", "*?", true},
    {"\U00020000", "*??", false},
    {"\U00020001", "[\U00020000-\U00020002]", true},
    {"\U00020003", "[!\U00020000-\U00020002]", true},
    // "[!]" is the character "!" itself; "!" negates only a list after it.
    {"!", "[!]", true},
    {"a", "[!]", false},
    {"!a", "[!]a", true},
    {"b", "[!!]", true},
    {"!", "[!!]", false},
    {"S/U 교양", "S/U*", true},
    {"영어강의 진행", "영어강의*", true},
};

} // namespace

TEST(Like, PatternRules)
{
    for (const LikeCase &c : cases)
        EXPECT_EQ(platform::likeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " LIKE " << c.pattern;
}

TEST(Like, InsideStatementsWithNullAndNot)
{
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("like.mdb"), "Quellodax");
    db.createTable("t", {{"id", FieldType::Integer}, {"v", FieldType::Text}, {"n", FieldType::Integer}});
    int id = 0;
    for (const LikeCase &c : cases) {
        db.execute(QStringLiteral("INSERT INTO t (id, v) VALUES (%1, '%2')").arg(++id).arg(QString::fromUtf8(c.text)));
        const QString where = QStringLiteral("id = %1 AND v LIKE '%2'")
                                  .arg(id)
                                  .arg(platform::sqlLiteralText(QString::fromUtf8(c.pattern)));
        EXPECT_EQ(db.openRecordset("SELECT * FROM t WHERE " + where).recordCount(), c.match ? 1 : 0)
            << c.text << " LIKE " << c.pattern;
    }
    db.execute("INSERT INTO t (id, v, n) VALUES (1000, NULL, 30)");
    // Null matches nothing, and NOT LIKE leaves it out as well.
    EXPECT_EQ(db.openRecordset("SELECT * FROM t WHERE v LIKE '*'").recordCount(), id);
    EXPECT_EQ(db.openRecordset("SELECT * FROM t WHERE v NOT LIKE 'zzz'").recordCount(), id);
    // Numbers are matched by their text; functions work inside a pattern test.
    EXPECT_EQ(db.openRecordset("SELECT * FROM t WHERE n LIKE '3*'").recordCount(), 1);
    EXPECT_EQ(db.openRecordset("SELECT * FROM t WHERE left(v,2) LIKE '대학' ").recordCount(), 4);
}

// A pattern read from a field differs from row to row within one statement, and statements that
// follow on the same connection bring patterns of their own: each row is matched by its own.
TEST(Like, PatternFromAFieldChangesFromRowToRow)
{
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("like.mdb"), "Quellodax");
    db.createTable("t", {{"id", FieldType::Integer}, {"v", FieldType::Text}, {"p", FieldType::Text}});
    int id = 0;
    QList<int> matching;
    for (int round = 0; round < 2; ++round) {
        for (const LikeCase &c : cases) {
            db.execute(QStringLiteral("INSERT INTO t (id, v, p) VALUES (%1, '%2', '%3')")
                           .arg(++id)
                           .arg(platform::sqlLiteralText(QString::fromUtf8(c.text)),
                                platform::sqlLiteralText(QString::fromUtf8(c.pattern))));
            if (c.match)
                matching << id;
        }
    }
    for (int pass = 0; pass < 2; ++pass) {
        platform::RecordSet rs = db.openRecordset("SELECT id FROM t WHERE v LIKE p ORDER BY id");
        QList<int> found;
        for (; !rs.eof(); rs.moveNext())
            found << rs.value(0).toInt();
        EXPECT_EQ(found, matching) << "pass " << pass;
        // A literal pattern between the passes, in the same place of its statement.
        EXPECT_EQ(db.openRecordset("SELECT id FROM t WHERE v LIKE '*국어*'").recordCount(), 2 * 6);
    }
}

// A byte order mark is a character like any other, in the pattern and in the text: a text that
// begins with one is not the same text without it.
TEST(Like, ByteOrderMarkAtTheStartIsACharacter)
{
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath("like.mdb"), "Quellodax");
    db.createTable("t", {{"id", FieldType::Integer}, {"v", FieldType::Text}});
    const QString mark(QChar(0xFEFF));
    db.execute(QStringLiteral("INSERT INTO t (id, v) VALUES (1, '%1')").arg(platform::sqlLiteralText(mark + QStringLiteral("가"))));
    db.execute(QStringLiteral("INSERT INTO t (id, v) VALUES (2, '가')"));
    const std::pair<QString, QString> cases[] = {
        {mark + u'*', QStringLiteral("1")},
        {QStringLiteral("가*"), QStringLiteral("2")},
        {QStringLiteral("?가"), QStringLiteral("1")},
        {u'*' + mark + u'*', QStringLiteral("1")},
    };
    for (const auto &[pattern, expected] : cases) {
        platform::RecordSet rs = db.openRecordset(
            QStringLiteral("SELECT id FROM t WHERE v LIKE '%1' ORDER BY id").arg(platform::sqlLiteralText(pattern)));
        QStringList found;
        for (; !rs.eof(); rs.moveNext())
            found << rs.text(QStringLiteral("id"));
        EXPECT_EQ(found.join(u','), expected) << pattern.toStdString();
    }
}
