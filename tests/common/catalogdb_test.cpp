/*
 * Checks the catalogue database from its creation to the queries run on it. A new file must have
 * the expected tables and field types, open only with its password and still open after being
 * copied as plain bytes. Rows written in the importers' form are then read back, marked and
 * searched. The tests use the same catalogue path, so each begins and ends by removing that file.
 */
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/core/Db.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::Database;
using platform::DbError;
using platform::FieldType;
using platform::RecordSet;

namespace {

struct CatalogDbTest : ::testing::Test {
    void SetUp() override { QFile::remove(common::catalogPath()); }
    void TearDown() override { QFile::remove(common::catalogPath()); }
};

// One course row as the importers write it: 17 quoted values.
QString insertRow(const QString &name, const QString &jungwon)
{
    // Names 17 of the 20 columns, leaving section, howafsu and temp1 unset. The title is passed
    // through sqlLiteralText, so an apostrophe in it does not end the quoted value.
    return "INSERT  INTO  sugang (Year,Num,subnum,Name,att,nouse1,fulltime,nouse2,wheredong,prof,jungwon,hyunwon,"
           "nouse4,dongzone,nouse3,infobigo,infohak)  VALUES('2', '033.001', '001', '"
           + platform::sqlLiteralText(name) + "', '교양', '3-3-0', '월1-1.5 수1-1.5', ' ', '001-101', '홍길동', '" + jungwon
           + "', '25', '(3,2)(4,2)(5,2)', 'A', '핵심교양 - 문학과 예술', '', ' ')";
}

} // namespace

TEST_F(CatalogDbTest, NewCatalogueHasTheTwoTablesWithTheirFieldsInOrder)
{
    EXPECT_FALSE(common::catalogExists());
    common::createCatalog();
    EXPECT_TRUE(common::catalogExists());
    EXPECT_EQ(QFileInfo(common::catalogPath()).fileName(), "Tavolin.mdb");
    EXPECT_EQ(QFileInfo(common::catalogPath()).absolutePath(), common::dataFolder());

    Database db = common::openCatalog();
    EXPECT_EQ(db.tables(), QStringList({"sugang", "log"}));
    QStringList names;
    QList<FieldType> types;
    for (const platform::FieldDef &f : db.fields("sugang")) {
        names << f.name;
        types << f.type;
    }
    EXPECT_EQ(names, QStringList({"Year", "Num", "subnum", "Name", "att", "nouse1", "fulltime", "nouse2",
                                  "wheredong", "prof", "nouse3", "nouse4", "jungwon", "hyunwon", "dongzone",
                                  "section", "infobigo", "infohak", "howafsu", "temp1"}));
    // Positions count from zero in the list above: 12 and 13 are jungwon and hyunwon, 15 is
    // section.
    QList<FieldType> want(20, FieldType::Text);
    want[12] = want[13] = FieldType::Integer;
    want[15] = FieldType::Double;
    EXPECT_EQ(types, want);
    const QList<platform::FieldDef> log = db.fields("log");
    // Fatal, because the next lines read both elements by index.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].name, "log");
    EXPECT_EQ(log[1].name, "logtime");
    EXPECT_EQ(log[0].type, FieldType::Text);
    EXPECT_EQ(log[1].type, FieldType::Text);
    EXPECT_EQ(db.openRecordset("SELECT * FROM sugang").recordCount(), 0);
    EXPECT_EQ(db.openRecordset("SELECT * FROM log").recordCount(), 0);
    EXPECT_THROW(common::createCatalog(), DbError); // the run deletes the old file first
}

TEST_F(CatalogDbTest, OpensOnlyWithThePasswordAndAByteCopyOpensToo)
{
    common::createCatalog();
    // The database object is a temporary that ends with this statement, so the file is closed
    // before it is copied below.
    common::openCatalog().execute(
        "INSERT  INTO  log (log,logtime)  VALUES('2014 여름학기 수강편람', '2014-06-03 오전 9:05:07')");
    EXPECT_THROW(Database::open(common::catalogPath(), ""), DbError);
    EXPECT_THROW(Database::open(common::catalogPath(), "tavorunek"), DbError);

    // An archive is a plain copy; restoring copies it back over the catalogue.
    const QString archive = common::dataFile("\\2014S.mdb");
    // QFile::copy does not write over an existing file, so the target is removed first, both here
    // and before the copy back.
    QFile::remove(archive);
    ASSERT_TRUE(QFile::copy(common::catalogPath(), archive));
    ASSERT_TRUE(QFile::remove(common::catalogPath()));
    ASSERT_TRUE(QFile::copy(archive, common::catalogPath()));
    for (const QString &file : {archive, common::catalogPath()}) {
        RecordSet rs = common::openCatalog(file).openRecordset("SELECT * FROM log");
        ASSERT_EQ(rs.recordCount(), 1);
        // The field names are written in another case than in the table and must be found all the
        // same.
        EXPECT_EQ(rs.text("Log"), QStringLiteral("2014 여름학기 수강편람"));
        EXPECT_EQ(rs.text("LOGTIME").left(10), "2014-06-03");
    }
    // TearDown removes only the catalogue, so the archive has to be deleted here.
    QFile::remove(archive);
}

TEST_F(CatalogDbTest, ImportedRowsLeaveTheUnwrittenColumnsNullAndMarksFindTitlesWithApostrophes)
{
    common::createCatalog();
    Database db = common::openCatalog();
    const QString title = QStringLiteral("O'Neil and Modern Drama");
    db.execute(insertRow(title, "40"));
    db.execute(insertRow(QStringLiteral("대학국어"), ""));

    RecordSet rs = db.openRecordset("SELECT * FROM sugang order by num,subnum");
    ASSERT_EQ(rs.recordCount(), 2);
    for (; !rs.eof(); rs.moveNext()) {
        for (const char *f : {"section", "howafsu", "temp1"})
            EXPECT_TRUE(rs.isNull(f)) << f;
        EXPECT_EQ(rs.text("nouse2"), " ");
        EXPECT_FALSE(rs.isNull("infobigo")); // an empty text stays an empty text
    }
    rs = db.openRecordset("SELECT * FROM sugang WHERE Name = '" + platform::sqlLiteralText(title) + "'");
    ASSERT_EQ(rs.recordCount(), 1);
    // The capacity was inserted as the quoted text '40' and comes back as a number, because the
    // column is an integer one.
    EXPECT_EQ(rs.value("jungwon"), QVariant(qlonglong(40)));
    rs = db.openRecordset("SELECT * FROM sugang WHERE Name = '대학국어'");
    EXPECT_TRUE(rs.isNull("jungwon")); // the empty capacity text is stored as Null

    db.execute("UPDATE sugang SET nouse2='Y' WHERE Name='" + platform::sqlLiteralText(title) + "'");
    EXPECT_EQ(db.rowsAffected(), 1);
    // Both rows have this number and section, so both are changed. An empty infobigo becomes just
    // "S/U ", with its blank at the end.
    db.execute("UPDATE sugang Set infobigo = 'S/U ' + infobigo Where Num = '033.001' and subnum = '001'");
    rs = db.openRecordset("SELECT * FROM sugang WHERE nouse2='Y' or nouse2='N'");
    // Only the row marked above is found; the other still has a blank in nouse2.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text("Name"), title);
    EXPECT_EQ(rs.text("infobigo"), "S/U ");
    // The asterisks stand for any text and the case of letters is ignored, so *neil* finds O'Neil.
    // Both rows have 3-3-0 in nouse1, so it is the title that narrows the result to one.
    EXPECT_EQ(db.openRecordset("SELECT * FROM sugang WHERE name LIKE '*neil*' AND left(nouse1,1) = '3'").recordCount(), 1);
}
