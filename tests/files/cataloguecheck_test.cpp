// An opened timetable and the favourites checked against a small catalogue in the real main
// window: the report box, OK and Cancel, the lists and the timetable afterwards, the lists of
// another term, the failures, and what the check leaves in catsql.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "files/TimetableFiles.h"
#include "lists/CourseLists.h"
#include "lists/core/ListColumns.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "support/Fixtures.h"
#include "support/LoadedWindow.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using platform::MsgButtons;
using platform::MsgIcon;
using platform::sqlLiteralText;

namespace {

const QString kTimetableTitle = QStringLiteral("현재 수강편람과 시간표의 데이터가 다릅니다.");
const QString kFavouritesTitle = QStringLiteral("현재 수강편람과 관심 강의 목록의 데이터가 다릅니다.");
const QString kReport = QStringLiteral("▶ 자료구조\r\n교수명 변경 : 김민수▶이영희\r\n강의실 변경 : 043-101▶043-201\r\n");
const QString kGone = QStringLiteral("▶ 회로이론\r\n이 강의를 현재 Tavolin 수강편람에서 찾을 수 없습니다.\r\n");
const QString kTimetableQuestion = QStringLiteral("\r\n시간표의 내용을 현재 수강편람에 맞게 갱신하시겠습니까?");
const QString kFavouritesQuestion = QStringLiteral("\r\n관심 강의 목록을 현재 수강편람에 맞게 갱신하시겠습니까?");
const QString kOtherTerm =
    QStringLiteral("현재 수강편람의 학기와 관심 강의의 학기가 다릅니다. 관심 강의를 초기화하시겠습니까?");
const QString kBadCatalogue = QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다.");
const QString kTimetableFailed =
    QStringLiteral("알 수 없는 오류로 인하여 불러온 시간표와 현재 수강편람을 대조 확인할 수 없습니다.");
const QString kFavouritesFailed =
    QStringLiteral("알 수 없는 오류로 인하여 관심 강의 목록과 현재 수강편람을 대조 확인할 수 없습니다.");
const QString kLogQuery = QStringLiteral("SELECT * FROM log");

struct Row {
    QStringList texts; // from column 1
    qint32 term = 20141;
};

const Row kDataStructures{{"300.201", "01", "자료구조", "김민수", "2", "전필", "3학점", "월1-1.5 수1-1.5", "043-101",
                           "전공", "30", "", "중간고사"}};
const Row kCircuits{{"300.305", "02", "회로이론", "박철", "2", "전필", "3학점", "화3-2", "301-118", "전공", "25", "",
                     ""}};
const Row kClub{{"999.999", "001", "동아리", "", "사용자", "정의", "0학점", "금5-2", "학생회관", "", " ", "", ""}};

QString query(const char *num, const char *sub)
{
    return QStringLiteral("SELECT * FROM sugang WHERE num = '%1' and subnum = '%2'").arg(QString::fromUtf8(num),
                                                                                           QString::fromUtf8(sub));
}

// Whether this process holds the file open.
bool heldOpen(const QString &path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            return true;
    return false;
}

class CatalogueCheckTest : public LoadedWindowTest
{
protected:
    void beforeLoad() override
    {
        catalogue(QStringLiteral("2014 1학기 수강편람"));
        // 자료구조 as the catalogue has it now: another professor and room, its two meetings
        // written the other way round; 회로이론 is gone.
        course("300.201", "01", "'이영희'", "'수1-1.5 월1-1.5'", "'043-201'", "''", "40", "35");
    }

    // A new catalogue whose log names the term (no log row when empty).
    void catalogue(const QString &log)
    {
        QFile::remove(common::catalogPath());
        common::createCatalog();
        if (log.isEmpty())
            return;
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('%1', 'x')").arg(sqlLiteralText(log)));
    }
    // One course; every value is SQL as written ("NULL" for none).
    void course(const char *num, const char *sub, const char *prof, const char *time, const char *where,
                const char *bigo, const char *jungwon, const char *hyunwon)
    {
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name, prof, fulltime, wheredong, infobigo, jungwon, "
                                  "hyunwon) VALUES ('%1', '%2', 'x', %3, %4, %5, %6, %7, %8)")
                       .arg(sqlLiteralText(QString::fromUtf8(num)), sqlLiteralText(QString::fromUtf8(sub)),
                            QString::fromUtf8(prof), QString::fromUtf8(time), QString::fromUtf8(where),
                            QString::fromUtf8(bigo), QString::fromUtf8(jungwon), QString::fromUtf8(hyunwon)));
    }

    // A file of the list's columns holding the rows (colour, capacity, stamp, term).
    QString listFile(const char *name, const QVector<lists::ColumnDef> &columns, const QList<Row> &rows)
    {
        platform::Grid g;
        for (const lists::ColumnDef &c : columns)
            g.addColumn(c.key, c.header);
        for (int r = 1; r <= rows.size(); ++r) {
            for (int c = 1; c <= int(columns.size()); ++c)
                g.setCellText(r, c, rows[r - 1].texts.value(c - 1));
            g.setCellItem(r, 1, 0x3366FF + r);
            g.setCellItem(r, 3, lists::kLayoutStamp);
            g.setCellItem(r, 4, rows[r - 1].term);
        }
        const QString path = name[0] == '\\' ? common::dataFile(QString::fromUtf8(name))
                                             : m_files.filePath(QString::fromUtf8(name));
        EXPECT_TRUE(g.saveToFile(path));
        return path;
    }
    QString favFile() const { return common::dataFile(QStringLiteral("\\Tavolin.fav")); }

    // The File menu's open of a timetable file made of these rows.
    void open(const QList<Row> &rows)
    {
        dialogs.answerFile(listFile("a.tvl", lists::timetableListColumns(), rows));
        w->MNUFile[1]->trigger();
    }
    // The favourites as the start-up loads them from their file, then checked.
    void favourites(const QList<Row> &rows)
    {
        ASSERT_TRUE(w->grdthisi->loadFromFile(listFile("\\Tavolin.fav", lists::favouritesColumns(), rows)));
        w->wiring().favcheck();
    }

    QStringList row(platform::Grid *list, int r)
    {
        QStringList out;
        for (int c = 1; c <= list->columnCount(); ++c)
            out << list->cellText(r, c);
        return out;
    }
    // The row as the check leaves it: its capacity refreshed and, on OK, the catalogue's
    // professor, time and room written.
    static QStringList refreshed(const Row &row, bool updated, int columns)
    {
        QStringList t = row.texts.mid(0, columns);
        t[10] = QStringLiteral("40 (35)");
        if (updated) {
            t[3] = QStringLiteral("이영희");
            t[7] = QStringLiteral("수1-1.5 월1-1.5");
            t[8] = QStringLiteral("043-201");
        }
        return t;
    }
    QStringList blockCaptions()
    {
        QStringList out;
        for (int i = 1; i <= 64; ++i)
            if (w->state().board.block(i).visible)
                out << w->state().board.block(i).caption;
        return out;
    }

    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(CatalogueCheckTest, OpenedTimetableIsReportedAndUpdatedOnlyOnOk)
{
    const struct {
        platform::MsgResult answer;
        QList<QStringList> rows;
        QStringList blocks;
    } cases[] = {
        {platform::vbOK,
         {refreshed(kDataStructures, true, 13)},
         {"자료구조\r043-201\r중간고사", "자료구조\r043-201\r중간고사"}},
        {platform::vbCancel,
         {refreshed(kDataStructures, false, 13), kCircuits.texts},
         {"자료구조\r043-101\r중간고사", "자료구조\r043-101\r중간고사", "회로이론\r301-118"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // The replay of the case before left the timetable saved: no question before the open.
        ScriptedDialogs person;
        person.answerFile(listFile("a.tvl", lists::timetableListColumns(), {kDataStructures, kCircuits}));
        person.answer(c.answer);
        w->MNUFile[1]->trigger();
        ASSERT_EQ(person.calls().size(), 2u);
        expectMessage(person.calls()[1], kReport + kGone + kTimetableQuestion, kTimetableTitle, MsgButtons::OKCancel,
                      MsgIcon::None);
        ASSERT_EQ(w->grdthis12->rows(), c.rows.size());
        for (int r = 1; r <= c.rows.size(); ++r)
            EXPECT_EQ(row(w->grdthis12, r), c.rows[r - 1]) << r;
        // The replay placed what the check left.
        EXPECT_EQ(blockCaptions(), c.blocks);
        EXPECT_EQ(w->state().realclass, c.rows.size());
        EXPECT_EQ(w->state().catsql, query("300.305", "02"));
        EXPECT_EQ(w->state().howloading, QStringLiteral("N"));
        EXPECT_FALSE(heldOpen(common::catalogPath()));
    }
}

// A timetable saved with the previous release's catalogue holds a told entry with ordinary
// blanks ("원격 실험"); a catalogue built now keeps its blanks as no-break spaces. The two look
// the same and the check asks nothing for them; a time that looks different (the comma the
// previous release put in "수 14-16") is still reported, as it looks.
TEST_F(CatalogueCheckTest, ATimeThatLooksTheSameIsNoChange)
{
    course("300.401", "01", "'김민수'", "'원격\u00a0실험'", "'043-101'", "''", "40", "35");
    course("300.402", "01", "'김민수'", "'월1-1.5 수\u00a014-16'", "'043-101'", "''", "40", "35");
    const Row remote{{"300.401", "01", "원격실험", "김민수", "2", "전필", "3학점", "원격 실험", "043-101", "전공", "30", "", ""}};
    const Row night{{"300.402", "01", "야간실습", "김민수", "2", "전필", "3학점", "월1-1.5 수,14-16", "043-101", "전공", "30",
                     "", ""}};

    ScriptedDialogs person;
    person.answerFile(listFile("a.tvl", lists::timetableListColumns(), {remote}));
    w->MNUFile[1]->trigger();
    EXPECT_EQ(person.calls().size(), 1u) << person.calls().back().text.toStdString();
    ASSERT_EQ(w->grdthis12->rows(), 1);
    EXPECT_EQ(w->grdthis12->cellText(1, 11), QStringLiteral("40 (35)"));
    EXPECT_EQ(w->state().henko, QStringLiteral("N"));

    person.answerFile(listFile("b.tvl", lists::timetableListColumns(), {remote, night}));
    person.answer(platform::vbCancel);
    w->MNUFile[1]->trigger();
    ASSERT_EQ(person.calls().size(), 3u);
    expectMessage(person.calls()[2],
                  QStringLiteral("▶ 야간실습\r\n시간대 변경 : 월1-1.5 수,14-16▶월1-1.5 수 14-16\r\n") + kTimetableQuestion,
                  kTimetableTitle, MsgButtons::OKCancel, MsgIcon::None);
}

TEST_F(CatalogueCheckTest, FavouritesLoseAGoneCourseAtOnceAndAreUpdatedOnlyOnOk)
{
    // Row 1 decides the term: a later row of an earlier term is looked up all the same.
    Row earlierCircuits = kCircuits;
    earlierCircuits.term = 20132;
    const struct {
        platform::MsgResult answer;
        QString catsql;
    } cases[] = {
        {platform::vbOK, query("300.201", "01")},
        {platform::vbCancel, query("300.305", "02")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedDialogs person;
        person.answer(c.answer);
        favourites({kDataStructures, earlierCircuits, kClub});
        ASSERT_EQ(person.calls().size(), 1u);
        expectMessage(person.calls()[0], kReport + kFavouritesQuestion, kFavouritesTitle, MsgButtons::OKCancel,
                      MsgIcon::None);
        ASSERT_EQ(w->grdthisi->rows(), 2);
        EXPECT_EQ(row(w->grdthisi, 1), refreshed(kDataStructures, c.answer == platform::vbOK, 12));
        EXPECT_EQ(row(w->grdthisi, 2), kClub.texts.mid(0, 12));
        // The file is the start-up's: the close writes what the check left.
        platform::Grid saved;
        for (const lists::ColumnDef &col : lists::favouritesColumns())
            saved.addColumn(col.key, col.header);
        ASSERT_TRUE(saved.loadFromFile(favFile()));
        EXPECT_EQ(saved.rows(), 3);
        // The search within results builds on the last query of a row.
        EXPECT_EQ(w->state().catsql, c.catsql);
        w->Check7->setChecked(true);
        EXPECT_TRUE(w->Check7->isChecked());
        EXPECT_EQ(w->Check7->property("Tag").toString(), c.catsql);
        w->Check7->setChecked(false);
        EXPECT_FALSE(heldOpen(common::catalogPath()));
    }

    // Nothing changed but a course gone: it goes, and nothing is said.
    favourites({kCircuits, kClub});
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w->grdthisi->rows(), 1);
    EXPECT_EQ(w->grdthisi->cellText(1, 3), QStringLiteral("동아리"));
}

TEST_F(CatalogueCheckTest, FavouritesOfAnotherTermAreOfferedToBeEmptied)
{
    Row older = kDataStructures;
    older.term = 20132;
    for (platform::MsgResult answer : {platform::vbCancel, platform::vbOK}) {
        SCOPED_TRACE(answer);
        ScriptedDialogs person;
        person.answer(answer);
        favourites({older, kCircuits});
        ASSERT_EQ(person.calls().size(), 1u);
        expectMessage(person.calls()[0], kOtherTerm, QStringLiteral("Tavolin"), MsgButtons::OKCancel, MsgIcon::None);
        // No row was looked up either way.
        EXPECT_EQ(w->state().catsql, kLogQuery);
        if (answer == platform::vbCancel) {
            ASSERT_EQ(w->grdthisi->rows(), 2);
            EXPECT_EQ(row(w->grdthisi, 1), older.texts.mid(0, 12));
            EXPECT_EQ(row(w->grdthisi, 2), kCircuits.texts.mid(0, 12));
            EXPECT_TRUE(QFile::exists(favFile()));
        } else {
            EXPECT_EQ(w->grdthisi->rows(), 0);
            EXPECT_EQ(w->grdthisi->columnCount(), 12);
            EXPECT_FALSE(QFile::exists(favFile()));
        }
    }
}

TEST_F(CatalogueCheckTest, FavouritesFileThatCannotBeDeletedIsReported)
{
    // A folder of that name, not empty, cannot be removed as a file.
    Row older = kDataStructures;
    older.term = 20132;
    ASSERT_TRUE(w->grdthisi->loadFromFile(listFile("fav", lists::favouritesColumns(), {older})));
    ASSERT_TRUE(QDir().mkpath(favFile() + QStringLiteral("/keep")));
    dialogs.answer(platform::vbOK).answer(platform::vbOK);
    w->wiring().favcheck();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[0].text, kOtherTerm);
    const DialogCall &call = dialogs.calls()[1];
    EXPECT_EQ(call.title, QStringLiteral("파일 오류"));
    EXPECT_EQ(call.icon, MsgIcon::Exclamation);
    EXPECT_EQ(call.buttons, MsgButtons::OK);
    EXPECT_TRUE(call.text.startsWith(QStringLiteral("관심 강의 목록 파일을 삭제하지 못했습니다.\r\n\r\n")
                                     + QDir::toNativeSeparators(favFile()) + QStringLiteral("\r\n")))
        << call.text.toStdString();
    EXPECT_EQ(w->grdthisi->rows(), 0);
}

TEST_F(CatalogueCheckTest, TimetableOfAnotherTermOrAnOlderLayoutIsNotLookedUp)
{
    // The fixture files' first course, changed in the catalogue: nothing is said of it.
    course("0034.001", "002", "'박교수'", "'화1-2'", "'11-102'", "''", "50", "49");
    const QString warning = QStringLiteral(
        "이 파일은 Tavolin 1.4D보다 구 버전의 Tavolin에서 생성된 파일입니다.\r\n\r\n"
        "Tavolin 1.6B에서는 구 버전의 TVL 파일을 불러올 경우 [영역 표시]가\r\n\r\n"
        "되지 않음을 유의해 주십시오.");
    Row older = kDataStructures;
    older.term = 20132;
    const QString otherTerm = listFile("older.tvl", lists::timetableListColumns(), {older, kCircuits});
    const struct {
        QString file;
        QString capacity;
    } cases[] = {
        {otherTerm, QStringLiteral("30")},
        {fixturePath(QStringLiteral("timetables/layout3.tvl")), QStringLiteral("40")},
        {fixturePath(QStringLiteral("timetables/layout2.tvl")), QStringLiteral("40")},
        {fixturePath(QStringLiteral("timetables/layout1.tvl")), QStringLiteral("40")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        ScriptedDialogs person;
        person.answerFile(c.file);
        const bool warns = c.file.endsWith(QLatin1String("layout1.tvl"));
        if (warns)
            person.answer(platform::vbOK);
        w->state().henko = QStringLiteral("N");
        w->MNUFile[1]->trigger();
        ASSERT_EQ(person.calls().size(), warns ? 2u : 1u);
        if (warns) {
            EXPECT_EQ(person.calls()[1].text, warning);
        }
        EXPECT_EQ(w->grdthis12->rows(), 2 + int(c.file != otherTerm));
        EXPECT_EQ(w->grdthis12->cellText(1, 11).trimmed(), c.capacity);
        EXPECT_EQ(w->state().catsql, kLogQuery);
        EXPECT_EQ(w->state().realclass, w->grdthis12->rows());
    }
}

TEST_F(CatalogueCheckTest, UserBlocksOnlyAskNothing)
{
    open({kClub});
    EXPECT_EQ(dialogs.calls().size(), 1u); // the open dialog
    EXPECT_EQ(w->state().catsql, kLogQuery);
    EXPECT_EQ(w->state().realclass, 1);
    favourites({kClub});
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(w->state().catsql, kLogQuery);
    EXPECT_EQ(w->grdthisi->rows(), 1);
}

TEST_F(CatalogueCheckTest, FailuresAreReportedAndTheListStaysAsLoaded)
{
    enum class Catalogue { Missing, EmptyLog, LogWithoutText, NoCourseTable, NotADatabase };
    const struct {
        Catalogue catalogue;
        QString timetableText, favouritesText, title;
    } cases[] = {
        {Catalogue::Missing, QString(), QString(), QString()},
        {Catalogue::EmptyLog, kBadCatalogue, kBadCatalogue, QStringLiteral("파일 오류")},
        {Catalogue::LogWithoutText, kTimetableFailed, kFavouritesFailed, QStringLiteral("Tavolin")},
        {Catalogue::NoCourseTable, kTimetableFailed, kFavouritesFailed, QStringLiteral("Tavolin")},
        {Catalogue::NotADatabase, kTimetableFailed, kFavouritesFailed, QStringLiteral("Tavolin")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.catalogue));
        QFile::remove(common::catalogPath());
        if (c.catalogue == Catalogue::EmptyLog || c.catalogue == Catalogue::LogWithoutText)
            catalogue(QString());
        if (c.catalogue == Catalogue::LogWithoutText)
            common::openCatalog().execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES (NULL, 'x')"));
        if (c.catalogue == Catalogue::NoCourseTable) {
            catalogue(QStringLiteral("2014 1학기 수강편람"));
            common::openCatalog().execute(QStringLiteral("DROP TABLE sugang"));
        }
        if (c.catalogue == Catalogue::NotADatabase) {
            QFile f(common::catalogPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a database at all");
        }
        const bool says = !c.title.isEmpty();

        // The timetable: reported, then replayed as loaded.
        ScriptedDialogs person;
        person.answerFile(listFile("a.tvl", lists::timetableListColumns(), {kDataStructures, kCircuits}));
        if (says)
            person.answer(platform::vbOK);
        w->state().henko = QStringLiteral("N");
        w->state().catsql = QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*x*'");
        w->MNUFile[1]->trigger();
        ASSERT_EQ(person.calls().size(), says ? 2u : 1u);
        if (says)
            expectMessage(person.calls()[1], c.timetableText, c.title, MsgButtons::OK, MsgIcon::Exclamation);
        ASSERT_EQ(w->grdthis12->rows(), 2);
        EXPECT_EQ(row(w->grdthis12, 1), kDataStructures.texts);
        EXPECT_EQ(row(w->grdthis12, 2), kCircuits.texts);
        EXPECT_EQ(blockCaptions(), (QStringList{"자료구조\r043-101\r중간고사", "자료구조\r043-101\r중간고사",
                                                "회로이론\r301-118"}));
        if (c.catalogue == Catalogue::Missing) {
            EXPECT_EQ(w->state().catsql, QStringLiteral("SELECT * FROM sugang WHERE name LIKE '*x*'"));
        }

        // The favourites.
        if (says)
            person.answer(platform::vbOK);
        favourites({kDataStructures, kCircuits});
        ASSERT_EQ(person.calls().size(), says ? 3u : 1u);
        if (says)
            expectMessage(person.calls()[2], c.favouritesText, c.title, MsgButtons::OK, MsgIcon::Exclamation);
        ASSERT_EQ(w->grdthisi->rows(), 2);
        EXPECT_EQ(row(w->grdthisi, 1), kDataStructures.texts.mid(0, 12));
        EXPECT_FALSE(heldOpen(common::catalogPath()));
    }
}

TEST_F(CatalogueCheckTest, CourseNumbersWithApostrophesAndValuesNotStored)
{
    // The catalogue holds no professor, room, remarks or capacity for the second course: those
    // are neither differences nor written.
    course("300.201'", "0'1", "'김민수'", "'월1-1.5 수1-1.5'", "'043-101'", "''", "40", "35");
    course("500.001", "01", "NULL", "'화3-2'", "NULL", "NULL", "NULL", "12");
    Row quoted = kDataStructures;
    quoted.texts[0] = QStringLiteral("300.201'");
    quoted.texts[1] = QStringLiteral("0'1");
    Row bare = kCircuits;
    bare.texts[0] = QStringLiteral("500.001");
    bare.texts[1] = QStringLiteral("01");
    favourites({quoted, bare});
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w->grdthisi->rows(), 2);
    EXPECT_EQ(w->grdthisi->cellText(1, 11), QStringLiteral("40 (35)"));
    EXPECT_EQ(row(w->grdthisi, 2), bare.texts.mid(0, 12));
    EXPECT_EQ(w->state().catsql, query("500.001", "01"));

    open({quoted});
    EXPECT_EQ(dialogs.calls().size(), 1u);
    EXPECT_EQ(w->grdthis12->cellText(1, 11), QStringLiteral("40 (35)"));
    EXPECT_EQ(w->state().catsql, QStringLiteral("SELECT * FROM sugang WHERE num = '300.201''' and subnum = '0''1'"));
}

TEST_F(CatalogueCheckTest, CourseWithoutAnEnrolmentFigureShowsItsCapacityAlone)
{
    // A catalogue this program did not write (one restored from the archive, say) may hold an
    // export's empty enrolment cell as the empty text rather than as no value. The search list
    // shows such a course's capacity alone; so do the checked timetable and the panel.
    platform::Database(common::openCatalog()).execute(QStringLiteral("DROP TRIGGER tv_sugang_insert"));
    course("300.201", "02", "'김민수'", "'월1-1.5 수1-1.5'", "'043-101'", "''", "30", "''");
    Row second = kDataStructures;
    second.texts[1] = QStringLiteral("02");
    second.texts[10] = QStringLiteral("30 (12)");
    open({second});
    EXPECT_EQ(dialogs.calls().size(), 1u); // the file to open; nothing differs
    ASSERT_EQ(w->grdthis12->rows(), 1);
    EXPECT_EQ(w->grdthis12->cellText(1, 11), QStringLiteral("30"));
    w->grdthis12->setSelectedRow(1);
    w->wiring().lists->grdthis12_SelectionChange(1, 1);
    EXPECT_EQ(w->Labeljungwon->text(), QStringLiteral("30"));
}

TEST_F(CatalogueCheckTest, EmptiedFavouritesEndWithoutAWord)
{
    // The start-up emptied favourites of an outdated layout: no first row to read a term from.
    for (const QString &log : {QStringLiteral("2014 1학기 수강편람"), QString()}) {
        catalogue(log);
        w->state().catsql.clear();
        w->grdthisi->clear();
        w->wiring().favcheck();
        EXPECT_TRUE(dialogs.calls().empty());
        EXPECT_TRUE(w->state().catsql.isEmpty());
    }
}

// The check takes a time of two parts given in the other order for the same time ("화3-1 월1-2"
// against "월1-2 화3-1"). A told entry is one part however many blanks it shows: "월1-2 원격 실험"
// and "원격 실험 월1-2" are the same two parts in the other order, and the check asks nothing, as
// it asks nothing for two meetings.
TEST_F(CatalogueCheckTest, ATimeOfATimeAndAToldEntryInTheOtherOrderIsNoChange)
{
    course("300.401", "01", "'김민수'", "'원격\u00a0실험 월1-2'", "'043-101'", "''", "40", "35");
    course("300.402", "01", "'김민수'", "'화3-1 월5-2'", "'043-101'", "''", "40", "35");
    const Row told{{"300.401", "01", "원격실험", "김민수", "2", "전필", "3학점", "월1-2 원격\u00a0실험", "043-101", "전공", "30", "",
                    ""}};
    const Row plain{{"300.402", "01", "실험", "김민수", "2", "전필", "3학점", "월5-2 화3-1", "043-101", "전공", "30", "", ""}};

    ScriptedDialogs person;
    person.answerFile(listFile("a.tvl", lists::timetableListColumns(), {plain}));
    w->MNUFile[1]->trigger();
    ASSERT_EQ(person.calls().size(), 1u) << person.calls().back().text.toStdString();

    person.answerFile(listFile("b.tvl", lists::timetableListColumns(), {told, plain}));
    person.answer(platform::vbCancel);
    w->MNUFile[1]->trigger();
    EXPECT_EQ(person.calls().size(), 2u) << person.calls().back().text.toStdString();
    person.discardPending();
    EXPECT_EQ(w->grdthis12->rows(), 2);
}
