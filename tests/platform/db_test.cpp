/*
 * Drives the database layer against real keyed files in a temporary folder and checks that the old
 * dialect's statements, its Null rules and the errors come out as callers expect. A typical test
 * creates a file through the fixture, writes with execute() and reads through a RecordSet, where
 * an invalid QVariant stands for Null. Opening derives the key from the password and the file's
 * first 16 bytes, so a byte copy shares its key with the original. Inner blocks close a connection
 * before its file is reopened, copied or read as bytes.
 */
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "support/QStringPrinting.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using platform::Database;
using platform::DbError;
using platform::FieldDef;
using platform::FieldType;
using platform::RecordSet;

namespace {

const QString pw = QStringLiteral("Quellodax");

// GoogleTest builds a new fixture for each test, so tests share no files. The folder is removed
// with the fixture, after the Database objects local to the test have gone out of scope and
// closed.
struct DbTest : ::testing::Test {
    QTemporaryDir dir;
    QString path(const QString &name = QStringLiteral("t.mdb")) const { return dir.filePath(name); }

    // A table of a text, a 16-bit integer and a double, with a few rows.
    Database courses(const QString &file = QStringLiteral("t.mdb"))
    {
        // create() refuses a file that exists, so call this once per file name or remove the file
        // first.
        Database db = Database::create(path(file), pw);
        db.createTable("sugang", {{"Num", FieldType::Text, 20}, {"Name", FieldType::Text, 100},
                                  {"prof", FieldType::Text, 50}, {"jungwon", FieldType::Integer},
                                  {"section", FieldType::Double}, {"infobigo", FieldType::Text}});
        return db;
    }

    // A new file keyed by the engine itself from the password, holding one course: the engine
    // picks its salt and derives its key, as for any keyed file it makes. It is attached under
    // the password before it exists (to a host opened with the right to create files).
    void engineKeyed(const QString &name, const QString &course)
    {
        Database host = Database::create(path(name + QStringLiteral(".host")), pw);
        // The KEY text is the bare password, which leaves the derivation to the engine. One arg()
        // call fills both markers, so a percent sign in the path is not taken for the second
        // marker.
        host.execute(QStringLiteral("ATTACH DATABASE '%1' AS made KEY '%2'").arg(path(name), pw));
        host.execute(QStringLiteral("CREATE TABLE made.sugang (Num TEXT(20), Name TEXT(100))"));
        host.execute(QStringLiteral("INSERT INTO made.sugang (Num, Name) VALUES ('033.001', '%1')").arg(course));
        // Detaching lets go of the file, so that a test can open, remove or rename it.
        host.execute(QStringLiteral("DETACH DATABASE made"));
    }
};

QString readAll(const QString &file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    // Latin-1 maps each byte to one character, so searching this string is the same as searching
    // the raw bytes of the file.
    return QString::fromLatin1(f.readAll());
}

} // namespace

TEST_F(DbTest, KeyedFileOpensWithItsPasswordOnlyAndSoDoesAByteCopy)
{
    {
        // The block ends the connection, so the bytes read and copied below are those of the
        // finished file.
        Database db = courses();
        db.execute("INSERT INTO sugang (Num, Name) VALUES ('033.001', '대학국어')");
    }
    EXPECT_FALSE(readAll(path()).contains("SQLite format 3")); // the file is encrypted
    // One letter off is enough, and the refusal comes from open() itself, not from the first
    // query.
    EXPECT_THROW(Database::open(path(), "Quellodaz"), DbError);
    EXPECT_THROW(Database::open(path(), ""), DbError);

    // The salt is part of the file, so a byte copy keeps it and the same password leads to the
    // same key.
    ASSERT_TRUE(QFile::copy(path(), path("copy.mdb")));
    for (const QString &file : {path(), path("copy.mdb")}) {
        Database db = Database::open(file, pw);
        RecordSet rs = db.openRecordset("SELECT * FROM sugang");
        ASSERT_EQ(rs.recordCount(), 1) << file.toStdString();
        EXPECT_EQ(rs.text("name"), QStringLiteral("대학국어"));
    }
    // A second open of the same file uses the key derived by the first and still works
    // after the file was written by another connection.
    Database a = Database::open(path(), pw);
    // This row and the one written at the start make the 2 counted through the other connection,
    // which opens while this one is still open.
    a.execute("INSERT INTO sugang (Num) VALUES ('2')");
    Database b = Database::open(path(), pw);
    EXPECT_EQ(b.openRecordset("SELECT * FROM sugang").recordCount(), 2);
}

// The key of a keyed file: PBKDF2-HMAC-SHA1 of the password's UTF-8 bytes over the file's first
// 16 bytes, 64,000 rounds, 32 bytes. Expected keys from Python:
//   hashlib.pbkdf2_hmac('sha1', pw.encode('utf-8'), salt, 64000, 32).hex().upper()
TEST_F(DbTest, KeyIsDerivedAsTheEngineDerivesIt)
{
    // These 16 bytes are the whole salt. They return in upper case at the end of the expected
    // keys.
    const QByteArray salt = QByteArray::fromHex("5e1a9c03f7b2486dd0e13a7c92b46f08");
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 16 + 4080 = 4096 bytes. The filler is no database, so the derivation has to manage
        // without valid content behind the salt.
        f.write(salt + QByteArray(4080, '\x5a'));
    }
    const struct { QString password; const char *key; } cases[] = {
        {QStringLiteral("Tavorunek"), "85CDFB6E30FCE539AB010544DA5AB0A6515924C7089A91B21C74613D866DCFA3"},
        {pw, "FAA65B1DC0BF770C9D29557DFEE1377FEB7042E5AEBA445F8856E506C2858056"},
        {QStringLiteral("수강편람 비밀"), "436E01259DEBA985D5A0E97C2F995DF5FA0E7227714D67EA78F59FFEBB13F86F"},
    };
    // A raw key is written x'...' with 64 hex digits of key and then 32 of salt, in place of a
    // password. The third password holds Hangul and a space, so a wrong text encoding would show
    // there.
    for (const auto &c : cases)
        EXPECT_EQ(platform::rawKeyFor(path(), c.password),
                  QByteArray("x'") + c.key + "5E1A9C03F7B2486DD0E13A7C92B46F08'")
            << c.password.toStdString();

    // A file keyed by the engine itself from the password opens with ours.
    engineKeyed(QStringLiteral("engine.mdb"), QStringLiteral("천체 물리학"));
    const QString engineFile = path(QStringLiteral("engine.mdb"));
    // Without a derived key, the open below would say nothing about whether the two derivations
    // agree.
    ASSERT_FALSE(platform::rawKeyFor(engineFile, pw).isEmpty());
    Database db = Database::open(engineFile, pw);
    RecordSet rs = db.openRecordset("SELECT * FROM sugang");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Name"), QStringLiteral("천체 물리학"));
}

// The start derives the catalogue's key on a thread of its own. An open meanwhile reads the
// file, and a file replaced by another with a salt of its own (a new catalogue) opens with its
// own key, not the one derived ahead.
TEST_F(DbTest, KeyDerivedAheadOpensOnlyTheFileItWasDerivedFor)
{
    // Files keyed by the engine itself, each with a salt of its own.
    const auto onlyCourse = [](const QString &file) {
        // Opens, reads and closes within the call, so no connection is left on a file that is to
        // be replaced. A wrong row count comes back as text such as "0 rows" and so shows in the
        // failed comparison.
        Database db = Database::open(file, pw);
        RecordSet rs = db.openRecordset("SELECT * FROM sugang");
        return rs.recordCount() == 1 ? rs.text("Name") : QStringLiteral("%1 rows").arg(rs.recordCount());
    };
    engineKeyed(QStringLiteral("first.mdb"), QStringLiteral("천체 물리학"));
    engineKeyed(QStringLiteral("second.mdb"), QStringLiteral("대학국어"));
    engineKeyed(QStringLiteral("third.mdb"), QStringLiteral("경영학원론"));
    {
        // Still alive while the file is opened, so the open may meet the derivation half done or
        // finished; both must lead to the right course.
        const platform::KeyAhead ahead(path(QStringLiteral("first.mdb")), pw);
        EXPECT_EQ(onlyCourse(path(QStringLiteral("first.mdb"))), QStringLiteral("천체 물리학"));
    }
    {
        const platform::KeyAhead ahead(path(QStringLiteral("second.mdb")), pw);
    }
    // QFile::rename does not replace an existing file, so the old one has to go first.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("second.mdb"))));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("third.mdb")), path(QStringLiteral("second.mdb"))));
    // The path is the one a key was derived for, but the salt is now that of the third file. A key
    // remembered by path alone would not open it.
    EXPECT_EQ(onlyCourse(path(QStringLiteral("second.mdb"))), QStringLiteral("경영학원론"));
    // Nothing to derive for a file that is not there; the open says so as it did.
    {
        // Setting this up for a missing file must not throw, or the test would end here.
        const platform::KeyAhead ahead(path(QStringLiteral("none.mdb")), pw);
    }
    EXPECT_THROW(Database::open(path(QStringLiteral("none.mdb")), pw), DbError);
}

TEST_F(DbTest, MissingFileAndExistingFileAreErrors)
{
    EXPECT_THROW(Database::open(path("none.mdb"), pw), DbError);
    EXPECT_FALSE(QFile::exists(path("none.mdb"))); // opening never creates a file
    // The returned Database is dropped at once, which closes the file. create() must then refuse
    // the path and leave the file fit to open.
    courses();
    EXPECT_THROW(Database::create(path(), pw), DbError);
    Database db = Database::open(path(), pw);
    EXPECT_THROW(db.execute("INSERT INTO nosuchtable (a) VALUES ('1')"), DbError);
    // One call takes one statement; a second one after the semicolon is an error and is not
    // silently skipped.
    EXPECT_THROW(db.openRecordset("SELECT * FROM sugang; SELECT 1"), DbError);
}

TEST_F(DbTest, RecordSetWalksBothWaysAndTellsNullFromEmptyText)
{
    Database db = courses();
    // With no rows the set stands at both ends at once, and reading a field throws where a Null
    // might be expected.
    RecordSet empty = db.openRecordset("SELECT * FROM sugang");
    EXPECT_TRUE(empty.bof());
    EXPECT_TRUE(empty.eof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_THROW(empty.value("Num"), DbError);

    db.execute("INSERT INTO sugang (Num, Name, prof, jungwon, section) VALUES ('1', '', NULL, 30, 3.5)");
    db.execute("INSERT INTO sugang (Num, Name) VALUES ('2', 'b')");
    db.execute("INSERT INTO sugang (Num, Name) VALUES ('3', 'c')");
    RecordSet rs = db.openRecordset("SELECT * FROM sugang ORDER BY num");
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_FALSE(rs.bof());
    // A new set stands on its first row without moveFirst(), and field names match whatever their
    // case.
    EXPECT_EQ(rs.text("NUM"), "1");
    // value() keeps the difference: valid but empty for '', invalid for NULL. text() gives an
    // empty string for both, so code that cares has to use value() or isNull().
    EXPECT_TRUE(rs.value("Name").isValid());
    EXPECT_EQ(rs.value("Name").toString(), QString());
    EXPECT_FALSE(rs.isNull("name"));
    EXPECT_TRUE(rs.isNull("PROF"));
    EXPECT_EQ(rs.text("prof"), QString());
    EXPECT_EQ(rs.text("jungwon"), "30");
    EXPECT_EQ(rs.text("section"), "3.5");
    EXPECT_THROW(rs.value("nosuchfield"), DbError);

    QStringList seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen << rs.text("num");
    EXPECT_EQ(seen, QStringList({"1", "2", "3"}));
    rs.moveNext(); // stays past the end
    EXPECT_TRUE(rs.eof());
    // Moving works again from past the end. Two steps back from row 3 reach row 1; a third passes
    // the start, where bof() holds but eof() does not.
    rs.moveLast();
    EXPECT_EQ(rs.text("num"), "3");
    rs.movePrevious();
    rs.movePrevious();
    EXPECT_EQ(rs.text("num"), "1");
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    // A closed set looks like one with no rows, so a loop that tests eof() ends.
    rs.close();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
}

// Text written to an Integer or Double field is stored as a number if it reads as one and as Null
// if it does not; empty and blank texts become Null too. INSERT and UPDATE follow the same rule.
TEST_F(DbTest, TextWrittenIntoNumberFieldsReadsAsTheOldEngineStoresIt)
{
    Database db = courses();
    struct Case { const char *written; QVariant read; } cases[] = {
        {"''", QVariant()}, {"' '", QVariant()}, {"'abc'", QVariant()},
        {"'30'", QVariant(qlonglong(30))}, {"NULL", QVariant()}};
    int row = 0;
    for (const Case &c : cases) {
        ++row;
        // The first arg() fills %1 with the row number, the second puts the written text in both
        // %2 places, so the two number fields get the same input.
        db.execute(QStringLiteral("INSERT INTO sugang (Num, jungwon, section) VALUES ('%1', %2, %2)").arg(row).arg(c.written));
        RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang WHERE Num = '%1'").arg(row));
        EXPECT_EQ(rs.value("jungwon"), c.read) << c.written;
        EXPECT_EQ(rs.value("section").isValid(), c.read.isValid()) << c.written;
    }
    // Row 1 held Null from '' and row 4 held 30 from '30'; the two updates turn that round.
    db.execute("UPDATE sugang SET section = '2.25' WHERE Num = '1'");
    db.execute("UPDATE sugang SET jungwon = '' WHERE Num = '4'");
    RecordSet rs = db.openRecordset("SELECT * FROM sugang WHERE Num = '1'");
    EXPECT_EQ(rs.value("section"), QVariant(2.25));
    rs = db.openRecordset("SELECT * FROM sugang WHERE Num = '4'");
    EXPECT_FALSE(rs.value("jungwon").isValid());
    // Comparisons see numbers, not texts.
    EXPECT_EQ(db.openRecordset("SELECT * FROM sugang WHERE jungwon <= 30").recordCount(), 0);
    // Until here no row had a jungwon, and Null passes no comparison, hence the 0 above. '9' is
    // stored as the number 9, and 9 <= 30 finds the row; kept as text it would sort after numbers
    // and be missed.
    db.execute("UPDATE sugang SET jungwon = '9' WHERE Num = '4'");
    EXPECT_EQ(db.openRecordset("SELECT * FROM sugang WHERE jungwon <= 30").recordCount(), 1);
}

TEST_F(DbTest, TablesAndFieldsReadBackAsCreated)
{
    Database db = courses();
    EXPECT_EQ(db.tables(), QStringList({"sugang"}));
    // Fields created without a size report 255, the Integer and Double ones included, while the
    // given sizes 20, 100 and 50 come back unchanged.
    const QList<FieldDef> want = {{"Num", FieldType::Text, 20}, {"Name", FieldType::Text, 100},
                                  {"prof", FieldType::Text, 50}, {"jungwon", FieldType::Integer, 255},
                                  {"section", FieldType::Double, 255}, {"infobigo", FieldType::Text, 255}};
    EXPECT_EQ(db.fields("sugang"), want);
}

TEST_F(DbTest, OldDialectExpressions)
{
    Database db = courses();
    db.execute("INSERT INTO sugang (Num, Name, prof, jungwon) VALUES ('033.001', '대학국어', NULL, 30)");
    // Here + adds numbers or joins texts, & joins, and double quotes hold a text. 'a' & 1 + 2 is
    // 'a' & 3, so a3; 'x' & 30 * 2 - 1 is x59. mid() counts from 1, so character 5 of 033.001 is
    // the first 0 after the point. len() gives 4 for the Hangul name, counting characters and not
    // bytes. The minus in -jungwon + 1 belongs to the field: -30 + 1 = -29.
    struct Case { const char *expr; QVariant want; } cases[] = {
        {"'S/U ' + Name", QStringLiteral("S/U 대학국어")},
        {"Name + prof", QVariant()},                       // + with a Null is Null
        {"prof + prof", QVariant()},
        {"jungwon + 5", QVariant(qlonglong(35))},
        {"'2' + 3", QVariant(5.0)},
        {"Name & prof", QStringLiteral("대학국어")},      // & counts Null as empty
        {"prof & prof", QVariant()},
        {"Num & '(' & jungwon & ')'", QStringLiteral("033.001(30)")},
        {"'a' & 1 + 2", QStringLiteral("a3")},            // + binds tighter than &
        {"'x' & jungwon * 2 - 1", QStringLiteral("x59")},
        {"left(Num, 3)", QStringLiteral("033")},
        {"LEFT(Name,2)", QStringLiteral("대학")},
        {"right(Num,3)", QStringLiteral("001")},
        {"mid(Num,5,2)", QStringLiteral("00")},
        {"mid(Num,5)", QStringLiteral("001")},
        {"len(Name)", QVariant(qlonglong(4))},
        {"left(prof,1)", QVariant()},
        {"'a + b & left(x,1)'", QStringLiteral("a + b & left(x,1)")}, // literals stay as written
        {"\"it's\"", QStringLiteral("it's")},
        {"(jungwon + 1) * 2", QVariant(qlonglong(62))},
        {"-jungwon + 1", QVariant(qlonglong(-29))},
    };
    for (const Case &c : cases) {
        RecordSet rs = db.openRecordset(QStringLiteral("SELECT %1 AS v FROM sugang").arg(c.expr));
        EXPECT_EQ(rs.value("v"), c.want) << c.expr;
    }
    // '2' + 3 adds because the text reads as a number. 'abc' does not, and the statement fails; it
    // yields neither 0 nor Null.
    EXPECT_THROW(db.openRecordset("SELECT 'abc' + 1 AS v FROM sugang"), DbError);
}

TEST_F(DbTest, TextComparisonIsCaseBlindAndApostrophesAreDoubled)
{
    // Doubles the apostrophes but puts no quotes around the text; the caller writes those, as the
    // statements below do.
    EXPECT_EQ(platform::sqlLiteralText(QStringLiteral("it's 'x'")), QStringLiteral("it''s ''x''"));
    Database db = courses();
    const QString title = QStringLiteral("O'Neil's Poetry");
    db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('1', '" + platform::sqlLiteralText(title) + "', 'Kim')");
    db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('2', 'Other', 'kim')");
    RecordSet rs = db.openRecordset("SELECT * FROM sugang WHERE Name = '" + platform::sqlLiteralText("o'neil's poetry") + "'");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Name"), title);
    // The star is the dialect's wildcard, and LIKE ignores case just as = does.
    EXPECT_EQ(db.openRecordset("SELECT * FROM sugang WHERE name LIKE '*NEIL*'").recordCount(), 1);
    EXPECT_EQ(db.openRecordset("SELECT * FROM sugang WHERE prof = 'KIM'").recordCount(), 2);
    // Grouping ignores case too, so Kim and kim fall into one group.
    EXPECT_EQ(db.openRecordset("SELECT prof FROM sugang GROUP BY prof").recordCount(), 1);
    db.execute("UPDATE sugang SET infobigo = 'x' WHERE Name = '" + platform::sqlLiteralText(title) + "'");
    EXPECT_EQ(db.rowsAffected(), 1);
}

TEST_F(DbTest, TransactionKeepsItsStatementsOnlyWhenCommitted)
{
    // The same INSERT and UPDATE run before each ending, so undoing one without the other would
    // show: 'Inside' has to vanish and 'Before' has to come back.
    struct Case {
        const char *name;
        std::function<void(Database &)> last; // the scope's last statement, or how it ends
        QStringList after;                    // the names in the file afterwards, by number
    };
    const Case cases[] = {
        {"committed", [](Database &) {}, {"Changed", "Inside"}},
        {"a refused statement",
         [](Database &db) { db.execute("INSERT INTO nosuchtable (x) VALUES (1)"); }, {"Before"}},
        {"another exception", [](Database &) { throw std::runtime_error("stopped"); }, {"Before"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // courses() cannot create over the file of the previous case. On the first pass there is
        // nothing to remove, which does no harm.
        QFile::remove(path());
        {
            Database db = courses();
            db.execute("INSERT INTO sugang (Num, Name) VALUES ('1', 'Before')");
            try {
                // Declared inside the try, so an exception destroys tx before the handler runs. A
                // Transaction that goes without commit() undoes its statements at that point.
                platform::Transaction tx(db);
                db.execute("INSERT INTO sugang (Num, Name) VALUES ('2', 'Inside')");
                db.execute("UPDATE sugang SET Name = 'Changed' WHERE Num = '1'");
                c.last(db);
                tx.commit();
            } catch (const std::exception &) {
            }
            // The same connection can begin again: nothing was left open.
            platform::Transaction next(db);
            next.commit();
        }
        // A new connection shows what reached the file, not what the first one had in hand.
        Database again = Database::open(path(), pw);
        QStringList names;
        for (RecordSet rs = again.openRecordset("SELECT Name FROM sugang ORDER BY Num"); !rs.eof(); rs.moveNext())
            names << rs.text("Name");
        EXPECT_EQ(names, c.after);
    }
}

TEST_F(DbTest, LastRowIsTheLastInserted)
{
    Database db = Database::create(path(), pw);
    db.createTable("log", {{"log", FieldType::Text}, {"logtime", FieldType::Text}});
    for (const char *t : {"2014 여름학기 수강편람", "2013 1학기 수강편람", "2014 2학기 수강편람", "2012 겨울학기 수강편람"})
        db.execute(QStringLiteral("INSERT  INTO  log (log,logtime)  VALUES('%1', '2014-06-03 오전 9:05:07')").arg(t));
    // No ORDER BY: the last insert, 2012, is the smallest of the four in text order and the times
    // are equal, so a set sorted by log would end on another row.
    RecordSet rs = db.openRecordset("SELECT * FROM log");
    rs.moveLast();
    EXPECT_EQ(rs.text("Log"), QStringLiteral("2012 겨울학기 수강편람"));
}

TEST_F(DbTest, UpdateThroughAJoinWithAnotherKeyedFile)
{
    {
        // Closed at the end of the block, so the join below has to attach this file by itself.
        Database score = Database::create(path("score2.mdb"), pw);
        score.createTable("score", {{"Name", FieldType::Text}, {"prof", FieldType::Text}, {"section", FieldType::Double}});
        score.execute("INSERT  INTO score (Name,prof,section)  VALUES('대학국어', '김철수', '4.5')");
        score.execute("INSERT  INTO score (Name,prof,section)  VALUES('경제원론', '이영희', '2')");
    }
    Database db = courses();
    db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('1', '대학국어', '김철수')");
    db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('2', '대학국어', '김철수')");
    db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('3', '대학국어', '박민수')");
    db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('4', '경제원론', '이영희')");
    // The bracketed part names another file and its password in the old connect form. The update
    // writes to s through the join, so rows without a partner keep what they had.
    const QString sql = "update (select s.*, ns.* FROM sugang as s Inner Join [" + path("score2.mdb") + ";PWD=" + pw
                        + "].score as ns ON s.name=ns.name and s.prof=ns.prof) set s.section=ns.section";
    db.execute(sql);
    RecordSet rs = db.openRecordset("SELECT * FROM sugang ORDER BY num");
    QList<QVariant> got;
    for (; !rs.eof(); rs.moveNext())
        got << rs.value("section");
    // Rows 1 and 2 share name and professor with the 4.5 entry. Row 3 has another professor and
    // keeps its Null; row 4 gets 2.
    EXPECT_EQ(got, QList<QVariant>({4.5, 4.5, QVariant(), 2.0}));
    // The other file is let go after the statement: running it again attaches it again.
    db.execute(sql);
    EXPECT_EQ(db.openRecordset("PRAGMA database_list").recordCount(), 1);
    // The other form of the connect string, and a wrong password.
    db.execute("update (select s.*, ns.* FROM sugang as s Inner Join [;database=" + path("score2.mdb") + ";pwd=" + pw
               + "].score as ns ON s.name=ns.name) set s.section=ns.section + 1");
    // This join is on the name alone, so row 3 matches as well: three rows get 4.5 + 1 = 5.5, and
    // row 4 gets 3.
    EXPECT_EQ(db.openRecordset("SELECT * FROM sugang WHERE section = 5.5").recordCount(), 3);
    EXPECT_THROW(db.execute("update (select s.*, ns.* FROM sugang as s Inner Join [" + path("score2.mdb")
                            + ";PWD=wrong].score as ns ON s.name=ns.name) set s.section=ns.section"),
                 DbError);
    // The failed statement must leave nothing attached either.
    EXPECT_EQ(db.openRecordset("PRAGMA database_list").recordCount(), 1);
}

// Both assignments read from the partner row. bigo holds jungwon as text, so '25' must reach the
// Integer field as the number 25. Row 1 has no partner and stays as it was.
TEST_F(DbTest, UpdateThroughAJoinInOneFileSetsSeveralFields)
{
    Database db = courses();
    db.createTable("bigo", {{"Num", FieldType::Text}, {"Name", FieldType::Text}, {"jungwon", FieldType::Text}});
    db.execute("INSERT INTO sugang (Num, Name, jungwon) VALUES ('1', 'a', 10)");
    db.execute("INSERT INTO sugang (Num, Name, jungwon) VALUES ('2', 'b', 20)");
    db.execute("INSERT INTO bigo (Num, Name, jungwon) VALUES ('2', 'B2', '25')");
    db.execute("update (select s.*, ns.* FROM sugang as s Inner Join bigo as ns ON s.num=ns.num) "
               "set s.Name=ns.Name, s.jungwon=ns.jungwon");
    RecordSet rs = db.openRecordset("SELECT * FROM sugang ORDER BY num");
    EXPECT_EQ(rs.text("Name"), "a");
    EXPECT_EQ(rs.text("jungwon"), "10");
    rs.moveNext();
    EXPECT_EQ(rs.text("Name"), "B2");
    EXPECT_EQ(rs.value("jungwon"), QVariant(qlonglong(25)));
}

TEST_F(DbTest, FillStopsWhenAHandlerMovesToTheLastRowAndHoldsNoLock)
{
    Database db = courses();
    for (int i = 1; i <= 8; ++i)
        db.execute(QStringLiteral("INSERT INTO sugang (Num) VALUES ('%1')").arg(i));
    RecordSet catrs = db.openRecordset("SELECT * FROM sugang ORDER BY num");
    catrs.moveLast();
    const int count = catrs.recordCount();
    catrs.moveFirst();

    int pumps = 0;
    bool wrote = false;
    // doevents() runs this hook once per row. Pass 1 reads 1 and the writer changes the rows; pass
    // 2 reads 2; pass 3 reads 3 and jumps to row 8. The moveNext() after that passes the end, so
    // the loop stops with 1, 2 and 3.
    platform::setPumpHook([&] {
        if (++pumps == 1) {
            // Another program writes while the fill runs.
            Database writer = Database::open(path(), pw);
            // catrs is still being read at this point. A read lock held by it would refuse this
            // write.
            writer.execute("UPDATE sugang SET Name = 'changed'");
            wrote = writer.rowsAffected() == 8;
        }
        if (pumps == 3)
            catrs.moveLast(); // the stop button
    });
    QStringList filled;
    while (!catrs.eof()) {
        filled << catrs.text("Num");
        platform::doevents();
        catrs.moveNext();
    }
    // The hook refers to locals of this test, so it has to be taken out before they go.
    platform::setPumpHook({});
    EXPECT_EQ(count, 8);
    EXPECT_TRUE(wrote);
    EXPECT_EQ(filled, QStringList({"1", "2", "3"}));
}

// Whole statements as the searches, the marks and the course edit write them: each runs on
// the old dialect's terms and finds or changes exactly the rows the old engine would.
TEST_F(DbTest, StatementsOfTheProgramsRunAsWritten)
{
    Database db = Database::create(path(), pw);
    db.createTable("sugang", {{"Num", FieldType::Text}, {"subnum", FieldType::Text}, {"Name", FieldType::Text},
                              {"nouse1", FieldType::Text}, {"nouse2", FieldType::Text}, {"nouse3", FieldType::Text},
                              {"nouse4", FieldType::Text}, {"jungwon", FieldType::Integer},
                              {"hyunwon", FieldType::Integer}, {"infobigo", FieldType::Text},
                              {"prof", FieldType::Text}, {"fulltime", FieldType::Text}, {"wheredong", FieldType::Text}});
    // The numbers are quoted here, so the empty jungwon of 3/001 is stored as Null. prof, fulltime
    // and wheredong are not in the insert and start as Null.
    const char *rows[] = {
        "'1', '001', '대학국어', '3-3-0', ' ', '학문의 기초 - 국어', '(11,2)(12,2)', '30', '30', '영어강의'",
        "'2', '001', '국어학개론', '2-2-0', 'N', '전공 - 국문', '(3,4)(4,4)', '30', '12', ''",
        "'3', '001', '경제원론', '4-4-0', 'Y', '학문의 기초 - 경제', '(9,3)', '', '5', 'S/U 강의'",
        "'3', '002', '경제원론', '4-4-0', NULL, '학문의 기초 - 경제', ' ', '20', '5', NULL",
    };
    for (const char *r : rows)
        db.execute(QStringLiteral("INSERT  INTO  sugang (Num,subnum,Name,nouse1,nouse2,nouse3,nouse4,jungwon,hyunwon,"
                                  "infobigo)  VALUES(%1)").arg(QString::fromUtf8(r)));

    // In the second search 1/001 matches '(11,*' but is dropped for its ',2)', while 2/001 matches
    // '*(4,4)*'. In the fourth, 1/001 has 30 in both fields and 3/001 has a Null jungwon, so <>
    // leaves 3/002 with 20 and 5. Parentheses in a pattern are plain characters.
    const struct {
        const char *sql;
        QStringList found; // Num/subnum of the rows found, in order
    } selects[] = {
        {"SELECT * FROM sugang WHERE name LIKE '*국어*' order by num,subnum", {"1/001", "2/001"}},
        {"SELECT * FROM sugang WHERE name LIKE '*국어*' AND (nouse4 like '(11,*' OR nouse4 like '*(4,4)*') "
         "AND nouse4 not like '*,2)*' order by num,subnum",
         {"2/001"}},
        {"SELECT * FROM sugang WHERE Num LIKE '*3*' AND nouse2 NOT like 'N' AND ( left(nouse1,1) = '4' OR "
         "left(nouse1,1) = '5') order by num,subnum",
         {"3/001"}}, // a Null flag is left out by NOT LIKE, as by LIKE
        {"SELECT * FROM sugang WHERE nouse3 like '*학문의 기초*' AND (hyunwon <> jungwon) order by num,subnum",
         {"3/002"}},
        {"SELECT * FROM sugang WHERE nouse3 like '* - *' AND (jungwon <= 30) AND infobigo NOT like '영어강의*' "
         "order by num,subnum",
         {"2/001"}}, // Null remarks match neither LIKE nor NOT LIKE
        {"SELECT * FROM sugang WHERE name LIKE '*원론*' and infobigo like 'S/U*' order by num,subnum", {"3/001"}},
        {"SELECT * FROM sugang WHERE Num = '3' and subnum = '002'", {"3/002"}},
    };
    for (const auto &c : selects) {
        QStringList found;
        for (RecordSet rs = db.openRecordset(QString::fromUtf8(c.sql)); !rs.eof(); rs.moveNext())
            found << rs.text("num") + u'/' + rs.text("SUBNUM");
        EXPECT_EQ(found, c.found) << c.sql;
    }
    // Four rows hold three different texts, since 3/001 and 3/002 have the same one.
    EXPECT_EQ(db.openRecordset("SELECT nouse3 FROM sugang GROUP BY nouse3").recordCount(), 3);
    // The count has no field name of its own, so it is read by its column index, starting at 0.
    EXPECT_EQ(db.openRecordset("SELECT count(*) FROM sugang").value(0), QVariant(qlonglong(4)));

    // & appends to the text already stored, and the two conditions pick out a single row.
    db.execute("UPDATE sugang SET nouse3 = nouse3 & '(국어교육과)' Where Num = '2' and subnum = '001'");
    db.execute("UPDATE sugang SET nouse4='(5,6)', Name='It''s new', prof='', fulltime='토5-1', wheredong='001-101', "
               "infobigo='' WHERE Num='3' AND subnum ='002'");
    // The single apostrophe ends the text after It, and what follows is no valid SQL. The doubled
    // one in the statement above is stored as one.
    EXPECT_THROW(db.execute("UPDATE sugang SET nouse4='(5,6)', Name='It's new' WHERE Num='3'"), DbError);
    RecordSet rs = db.openRecordset("SELECT * FROM sugang WHERE Num='2'");
    EXPECT_EQ(rs.text("nouse3"), QStringLiteral("전공 - 국문(국어교육과)"));
    rs = db.openRecordset("SELECT * FROM sugang WHERE Num='3' AND subnum='002'");
    EXPECT_EQ(rs.text("Name"), QStringLiteral("It's new"));
    EXPECT_EQ(rs.text("nouse4"), QStringLiteral("(5,6)"));
}

// Every failure carries the engine's result code and its kind, so that each caller tells a
// person the same thing: damaged or not ours, in use by another program, or a refused statement.
TEST_F(DbTest, FailuresAreClassifiedOnceByTheEngineResult)
{
    using platform::DbFailure;
    {
        Database db = Database::create(path(), pw);
        db.createTable(QStringLiteral("sugang"), {{QStringLiteral("Num"), platform::FieldType::Text}});
    }
    // Carries what has to be checked out of the catch block. The defaults are what failureOf
    // returns when nothing was thrown, after it has marked the test as failed.
    struct Failure {
        DbFailure failure = DbFailure::Statement;
        int code = 0;
        QString reason;
    };
    auto failureOf = [](const std::function<void()> &f) -> Failure {
        try {
            f();
        } catch (const DbError &e) {
            return {e.failure(), e.code(), e.reason()};
        }
        ADD_FAILURE() << "no failure";
        return {};
    };
    QFile junk(path("junk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Long enough to give a salt, but nothing that decrypts to a database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // A copy cut short to nothing: the engine would take it for a new, empty database.
    QFile empty(path("empty.mdb"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();

    const QString damaged = QStringLiteral("파일이 손상되었거나 이 프로그램의 파일이 아닙니다.");
    // The kind does not follow from the code alone: a missing table, a missing field and a syntax
    // error share code 1, yet the first two count as Damaged and the last as Statement. A wrong
    // password and a foreign file both end in 26 with the same reason, so a person cannot be told
    // which it was.
    const struct {
        const char *what;
        std::function<void()> run;
        DbFailure failure;
        int code; // the primary result code
        QString reason; // empty: the engine's own words
    } cases[] = {
        {"a file that is no database", [&] { Database::open(path("junk.mdb"), pw); }, DbFailure::Damaged, 26, damaged},
        {"a file of no bytes", [&] { Database::open(path("empty.mdb"), pw); }, DbFailure::Damaged, 26, damaged},
        {"a file of no bytes attached",
         [&] { Database::open(path(), pw).attach(path("empty.mdb"), pw, QStringLiteral("ns")); }, DbFailure::Damaged,
         26, damaged},
        {"a wrong password", [&] { Database::open(path(), QStringLiteral("Quellodaz")); }, DbFailure::Damaged, 26,
         damaged},
        {"a missing file", [&] { Database::open(path("none.mdb"), pw); }, DbFailure::Damaged, 14,
         QStringLiteral("파일을 열 수 없습니다.")},
        {"a table the file lacks", [&] { Database::open(path(), pw).execute(QStringLiteral("DELETE FROM log")); },
         DbFailure::Damaged, 1, damaged},
        {"a field the table lacks",
         [&] { Database::open(path(), pw).openRecordset(QStringLiteral("SELECT Name FROM sugang")); },
         DbFailure::Damaged, 1, damaged},
        {"a refused statement", [&] { Database::open(path(), pw).execute(QStringLiteral("SELEC 1")); },
         DbFailure::Statement, 1, QString()},
        {"a write lock held past the wait",
         [&] {
             Database holder = Database::open(path(), pw);
             // The lock lasts until holder goes out of scope, which happens when the exception
             // leaves this lambda. The second connection therefore finds it held for its entire
             // wait.
             holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
             Database::open(path(), pw).openRecordset(QStringLiteral("SELECT * FROM sugang"));
         },
         DbFailure::Busy, 5, QStringLiteral("다른 프로그램이 파일을 사용하고 있습니다.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Failure f = failureOf(c.run);
        EXPECT_EQ(f.failure, c.failure);
        // The engine may add detail in the higher bits, and the low byte is the primary code. For
        // example, 261 is 256 + 5, and 261 & 0xff is 5.
        EXPECT_EQ(f.code & 0xff, c.code);
        if (c.reason.isEmpty()) {
            EXPECT_TRUE(f.reason.contains(QStringLiteral("syntax error"))) << f.reason.toStdString();
        } else {
            EXPECT_EQ(f.reason, c.reason);
        }
    }
    // Refused, not taken for a new database: the empty file is still empty.
    EXPECT_TRUE(QFile::exists(path("empty.mdb")));
    EXPECT_EQ(QFileInfo(path("empty.mdb")).size(), 0);
}

// A failure's message is what whoever catches it shows a person: the engine's reason, never the
// statement, which the error keeps apart. Only a statement's own fault counts as refused.
TEST_F(DbTest, FailureMessagesHoldNoStatement)
{
    {
        Database db = Database::create(path(), pw);
        db.createTable(QStringLiteral("sugang"), {{QStringLiteral("Num"), platform::FieldType::Text}});
    }
    const QString marker = QStringLiteral("marker-of-the-statement");
    // The marker sits in a literal of each statement, so finding it in a message shows that
    // statement text got in.
    const struct {
        const char *what;
        QString sql;
        bool refused;
    } cases[] = {
        {"cut short", QStringLiteral("SELECT * FROM sugang WHERE Num = '%1' AND (").arg(marker), true},
        {"a second statement", QStringLiteral("SELECT * FROM sugang WHERE Num = '%1'; SELECT 1").arg(marker), true},
        {"a table the file lacks", QStringLiteral("DELETE FROM log WHERE Num = '%1'").arg(marker), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // A missing table is noticed while the statement is being prepared, so the DELETE
            // fails here before it could run, although this call is meant for queries.
            Database::open(path(), pw).openRecordset(c.sql);
            ADD_FAILURE() << "no failure";
        } catch (const DbError &e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains(marker)) << e.what();
            EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
            EXPECT_TRUE(e.statement().contains(marker));
            // True where the SQL itself is at fault, as with the open bracket and the second
            // statement; false where the file lacks the table.
            EXPECT_EQ(e.refusedStatement(), c.refused);
        }
    }
}
