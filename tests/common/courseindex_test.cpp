// The course index: the statements that look up, update or fold one course by number and section,
// and the popularity mark's join, search an index instead of scanning a table; their comparisons
// stay case-blind through it; catalogues made with the older index (or none) are brought to it
// when opened, a restored archive copy too.
#include "catalogue/core/Archive.h"
#include "catalogue/core/Import.h"
#include "catalogue/core/Marks.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "files/core/Reconcile.h"
#include "platform/core/Db.h"
#include "platform/core/Like.h"
#include "timetable/core/CourseEdit.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>

using platform::Database;

namespace {

const QString kPassword = QString::fromLatin1(common::catalogPassword);

// The plan searches `table` through `index` by both of its columns, and scans no table but
// the ones named in `scanned` (a statement that walks a table whole, as the popularity mark
// walks `sugang`, names it there).
testing::AssertionResult searchesIndex(const QStringList &plan, const QString &table, const QString &index,
                                       const QStringList &scanned = {})
{
    const QRegularExpression search(QStringLiteral("^SEARCH (TABLE )?%1( AS \\w+)? USING (COVERING )?INDEX %2 \\(\\w+=\\? AND \\w+=\\?\\)")
                                        .arg(table, index),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression scan(QStringLiteral("^SCAN (TABLE )?(\\w+)"));
    bool found = false;
    for (const QString &step : plan) {
        found = found || search.match(step).hasMatch();
        const QRegularExpressionMatch m = scan.match(step);
        if (m.hasMatch() && !scanned.contains(m.captured(2), Qt::CaseInsensitive))
            return testing::AssertionFailure() << "scans: " << step.toStdString() << "\nplan: "
                                               << plan.join(QStringLiteral(" | ")).toStdString();
    }
    if (!found)
        return testing::AssertionFailure() << "no search of " << table.toStdString() << " by " << index.toStdString()
                                           << "\nplan: " << plan.join(QStringLiteral(" | ")).toStdString();
    return testing::AssertionSuccess();
}

QString insertCourse(const QString &num, const QString &subnum, const QString &name, const QString &prof)
{
    return QStringLiteral("INSERT INTO sugang (Year, Num, subnum, Name, prof, nouse3, infobigo, nouse2) VALUES "
                          "('2', '%1', '%2', '%3', '%4', '전공 - 교육학과', ' ', ' ')")
        .arg(platform::sqlLiteralText(num), platform::sqlLiteralText(subnum), platform::sqlLiteralText(name),
             platform::sqlLiteralText(prof));
}

QStringList column(Database &db, const QString &sql, const QString &field)
{
    QStringList out;
    for (platform::RecordSet rs = db.openRecordset(sql); !rs.eof(); rs.moveNext())
        out << rs.text(field);
    return out;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CourseIndex : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(common::dataFolder());
        QDir data(common::dataFolder());
        for (const QString &f : data.entryList(QDir::Files))
            data.remove(f);
    }

    // The catalogue as the run makes it, with a few courses.
    void newCatalogue()
    {
        common::createCatalog();
        Database db = common::openCatalog();
        fill(db);
    }

    static void fill(Database &db)
    {
        platform::Transaction tx(db);
        for (int i = 0; i < 200; ++i)
            db.execute(insertCourse(QStringLiteral("%1.%2").arg(700 + i / 10).arg(100 + i % 10), QStringLiteral("001"),
                                    QStringLiteral("과목 %1").arg(i), QStringLiteral("교수 %1").arg(i % 7)));
        db.execute(insertCourse(QStringLiteral("ÉCO.ΣΑ"), QStringLiteral("ＡＢ1"), QStringLiteral("Biology Lab"),
                                QStringLiteral("Ärzte")));
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014년 1학기 수강편람', '2014-06-03')"));
        tx.commit();
    }

    // A catalogue as the program made it before its course index compared as the statements
    // do: the same tables, the index in the columns' own collation (or, older still, none).
    static void oldCatalogue(const QString &path, bool withIndex)
    {
        Database db = Database::create(path, kPassword);
        db.createTable(QStringLiteral("sugang"), common::sugangFields());
        db.createTable(QStringLiteral("log"), common::logFields());
        if (withIndex)
            db.execute(QStringLiteral("CREATE INDEX sugang_course ON sugang (Num, subnum)"));
        fill(db);
    }

    static QStringList indexes(Database &db)
    {
        return column(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = 'sugang'"),
                      QStringLiteral("sql"));
    }
};

} // namespace

TEST_F(CourseIndex, EveryStatementOfOneCourseSearchesTheCourseIndex)
{
    newCatalogue();
    Database db = common::openCatalog();
    const std::pair<const char *, QString> statements[] = {
        {"the import's teacher-training fold", catalogue::teachFoldStatement(QStringLiteral("교육학과"), QStringLiteral("700.101"), QStringLiteral("001"))},
        {"the pass/fail mark", catalogue::suMarkStatement(QStringLiteral("700.101"), QStringLiteral("001"))},
        {"the reconcile's lookup (timetable and favourites check)", files::courseQuery(QStringLiteral("700.101"), QStringLiteral("001"))},
        {"the selection's lab-room lookup", timetable::labRoomSql(QStringLiteral("700.101"), QStringLiteral("001"))},
        {"the course edit", timetable::courseUpdateSql(QStringLiteral("700.101"), QStringLiteral("001"), QStringLiteral("(3,2)"),
                                                        {QStringLiteral("n"), QStringLiteral("p"), QStringLiteral("t"),
                                                         QStringLiteral("r"), QStringLiteral("b")})},
    };
    for (const auto &[what, sql] : statements)
        EXPECT_TRUE(searchesIndex(db.queryPlan(sql), QStringLiteral("sugang"), QStringLiteral("sugang_course"))) << what;
}

TEST_F(CourseIndex, ThePopularityMarkLooksEachCourseUpInTheScoreIndex)
{
    newCatalogue();
    const QString scorePath = common::dataFile(QStringLiteral("\\score2.mdb"));
    {
        Database score = Database::create(scorePath, kPassword);
        score.createTable(QStringLiteral("score"), {{QStringLiteral("Name"), platform::FieldType::Text},
                                                    {QStringLiteral("prof"), platform::FieldType::Text},
                                                    {QStringLiteral("section"), platform::FieldType::Double}});
        platform::Transaction tx(score);
        for (int i = 0; i < 200; ++i)
            score.execute(QStringLiteral("INSERT INTO score VALUES ('과목 %1', '교수 %2', %3)").arg(i).arg(i % 7).arg(i));
        score.execute(QStringLiteral("INSERT INTO score VALUES ('BIOLOGY LAB', 'ärzte', 4.5)"));
        tx.commit();
    }
    catalogue::indexScoreTable(scorePath);
    catalogue::indexScoreTable(scorePath); // a second run over the same copy makes nothing twice

    Database db = common::openCatalog();
    db.attach(scorePath, kPassword, QStringLiteral("tvscore"));
    const QString slice = catalogue::scoreMarkStatement(QStringLiteral("tvscore.score"), 1, catalogue::scoreSliceRows);
    const QStringList plan = db.queryPlan(slice);
    // The slice of `sugang` is walked by row id; each course is one search of the score table,
    // for its value and for whether it has one.
    EXPECT_TRUE(searchesIndex(plan, QStringLiteral("score"), QStringLiteral("score_fold"), {QStringLiteral("sugang")}));
    EXPECT_EQ(plan.filter(QRegularExpression(QStringLiteral("^SEARCH .*score"))).size(), 2) << plan.join(u'|').toStdString();
    EXPECT_EQ(plan.filter(QRegularExpression(QStringLiteral("^SEARCH (TABLE )?sugang USING INTEGER PRIMARY KEY \\(rowid>\\? AND rowid<\\?\\)"))).size(), 1)
        << plan.join(u'|').toStdString();

    // Through the index the match is as case-blind as before, beyond ASCII too.
    db.execute(slice);
    EXPECT_EQ(column(db, QStringLiteral("SELECT section FROM sugang WHERE Num = 'éco.σα'"), QStringLiteral("section")),
              QStringList{QStringLiteral("4.5")});
    EXPECT_EQ(column(db, QStringLiteral("SELECT section FROM sugang WHERE Num = '701.103'"), QStringLiteral("section")),
              QStringList{QStringLiteral("13")});
}

TEST_F(CourseIndex, ComparisonsThroughTheIndexStayCaseBlind)
{
    newCatalogue();
    Database db = common::openCatalog();
    const std::pair<const char *, const char *> cases[] = {
        // Letters beyond ASCII and full-width letters, in both columns of the index.
        {"Num = 'éco.σα' and subnum = 'ａｂ1'", "Biology Lab"},
        {"Num = 'ÉCO.ΣΑ' and subnum = 'ＡＢ1'", "Biology Lab"},
        {"Num >= 'ÉCO' and Num < 'écp'", "Biology Lab"},
        {"Num >= 'écp'", ""},
        {"Num > '799' order by Num", "Biology Lab"},
        // Computed texts on an indexed column.
        {"left(Num, 3) = 'éco'", "Biology Lab"},
        {"(Num & subnum) = 'éco.σαａｂ1'", "Biology Lab"},
        {"Num = '700.101' and subnum = '001'", "과목 1"},
    };
    for (const auto &[where, names] : cases)
        EXPECT_EQ(column(db, QStringLiteral("SELECT Name FROM sugang WHERE ") + QString::fromUtf8(where), QStringLiteral("Name"))
                      .join(u','),
                  QString::fromUtf8(names))
            << where;

    // The fold and the pass/fail mark reach the row in another case.
    db.execute(catalogue::teachFoldStatement(QStringLiteral("교육학과"), QStringLiteral("éco.σα"), QStringLiteral("ａｂ1")));
    db.execute(catalogue::suMarkStatement(QStringLiteral("Éco.Σα"), QStringLiteral("Ａｂ1")));
    EXPECT_EQ(column(db, QStringLiteral("SELECT nouse3 & '|' & infobigo AS t FROM sugang WHERE Name = 'biology lab'"),
                     QStringLiteral("t")),
              QStringList{QStringLiteral("전공 - 교육학과(교육학과)|S/U  ")});

    // ORDER BY over the index's columns follows the fold: "ÉCO" after the digits, whatever
    // the case of its letters.
    const QStringList order = column(db, QStringLiteral("SELECT Num FROM sugang order by num, subnum"), QStringLiteral("Num"));
    ASSERT_EQ(order.size(), 201);
    EXPECT_EQ(order.first(), QStringLiteral("700.100"));
    EXPECT_EQ(order.last(), QStringLiteral("ÉCO.ΣΑ"));
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end(),
                               [](const QString &a, const QString &b) { return platform::foldCompare(a, b) < 0; }));

    // Texts of every kind of character sort as the decoded texts compare, character by character.
    QStringList names = {QStringLiteral("과목 B"), QStringLiteral("과목 a"), QStringLiteral("ＡＢ"), QStringLiteral("ａｃ"),
                         QStringLiteral("\U0001F600 x"), QStringLiteral("\uFFFD"), QStringLiteral("Straße"),
                         QStringLiteral("STRASSE"), QStringLiteral("ǅ"), QStringLiteral("ǆa"), QStringLiteral("z")};
    for (const QString &name : names)
        db.execute(insertCourse(QStringLiteral("900.") + name, QStringLiteral("001"), name, QString()));
    std::stable_sort(names.begin(), names.end(),
                     [](const QString &a, const QString &b) { return platform::foldCompare(a, b) < 0; });
    EXPECT_EQ(column(db, QStringLiteral("SELECT Name FROM sugang WHERE Num > '900' AND Num < '901' order by num"),
                     QStringLiteral("Name")),
              names);
}

TEST_F(CourseIndex, CataloguesMadeBeforeAreBroughtToTheIndexWhenOpenedOrRestored)
{
    struct Case {
        const char *what;
        bool withIndex;
        bool restored;
    };
    const Case cases[] = {
        {"today's catalogue, index in the columns' own collation", true, false},
        {"a catalogue without any index", false, false},
        {"an archive copy of today's catalogue, restored by the wizard", true, true},
    };
    for (const Case &c : cases) {
        SetUp();
        if (c.restored) {
            oldCatalogue(common::dataFile(catalogue::archiveCopyName(QStringLiteral("2014"), QStringLiteral("1"))),
                         c.withIndex);
            ASSERT_EQ(catalogue::restoreArchive(catalogue::archiveEntry(QStringLiteral("2014"), QStringLiteral("1"),
                                                                        QDateTime(QDate(2014, 6, 3), QTime(9, 5)))),
                      catalogue::RestoreOutcome::Restored)
                << c.what;
        } else {
            oldCatalogue(common::catalogPath(), c.withIndex);
        }
        {
            Database before = Database::open(common::catalogPath(), kPassword);
            EXPECT_FALSE(searchesIndex(before.queryPlan(files::courseQuery(QStringLiteral("700.101"), QStringLiteral("001"))),
                                       QStringLiteral("sugang"), QStringLiteral("sugang_course")))
                << c.what;
        }
        {
            Database db = common::openCatalog();
            EXPECT_EQ(indexes(db), QStringList{common::courseIndexStatement(QStringLiteral("sugang_course"))}) << c.what;
            EXPECT_TRUE(searchesIndex(db.queryPlan(files::courseQuery(QStringLiteral("700.101"), QStringLiteral("001"))),
                                      QStringLiteral("sugang"), QStringLiteral("sugang_course")))
                << c.what;
            // Every row is still there and found, case-blind.
            EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM sugang")).recordCount(), 201) << c.what;
            EXPECT_EQ(column(db, files::courseQuery(QStringLiteral("éco.σα"), QStringLiteral("ａｂ1")), QStringLiteral("Name")),
                      QStringList{QStringLiteral("Biology Lab")})
                << c.what;
            EXPECT_EQ(column(db, QStringLiteral("SELECT log FROM log"), QStringLiteral("log")),
                      QStringList{QStringLiteral("2014년 1학기 수강편람")})
                << c.what;
        }
        // Once brought up to date, an open writes nothing.
        const QByteArray migrated = bytesOf(common::catalogPath());
        common::openCatalog().openRecordset(files::courseQuery(QStringLiteral("700.101"), QStringLiteral("001")));
        EXPECT_EQ(bytesOf(common::catalogPath()), migrated) << c.what;
    }
}

TEST_F(CourseIndex, ANewCatalogueIsNotRebuiltWhenOpened)
{
    newCatalogue();
    const QByteArray made = bytesOf(common::catalogPath());
    Database db = common::openCatalog();
    EXPECT_EQ(indexes(db), QStringList{common::courseIndexStatement(QStringLiteral("sugang_course"))});
    db.close();
    EXPECT_EQ(bytesOf(common::catalogPath()), made);
}
