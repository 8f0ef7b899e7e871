// Cells of an export that the catalogue must keep as they mean: a room for each meeting when the
// first meeting has no block (Sunday, after 22:00), credit cells of other forms, and capacity
// cells that hold no count. The export is imported as the wizard imports it, the courses are
// found and added in the real main window, and the calendar is read back by libical; a
// timetable saved against the earlier catalogue is opened and reconciled.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "common/core/Bookkeeping.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Text.h"
#include "files/icsselect.h"
#include "lists/core/ListColumns.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "support/CalendarEvents.h"
#include "support/ImportedExport.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/SpringTermWindow.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>


#include <memory>

namespace {

// An event as a calendar program shows it: title, place and first meeting in Seoul time.
struct Event {
    QString summary, location, start;
    bool operator==(const Event &) const = default;
};
void PrintTo(const Event &e, std::ostream *os)
{
    *os << e.summary.toStdString() << " @" << e.location.toStdString() << " " << e.start.toStdString();
}

QList<Event> events(const QByteArray &bytes)
{
    QList<Event> out;
    for (const calendarevents::Event &e : calendarevents::read(bytes))
        out << Event{e.summary, e.location, e.start};
    std::sort(out.begin(), out.end(),
              [](const Event &a, const Event &b) { return std::tie(a.summary, a.start) < std::tie(b.summary, b.start); });
    return out;
}

class ExportCellsTest : public SpringTermWindowTest
{
protected:
    void beforeLoad() override
    {
        common::createCatalog();
        // tests/fixtures/exports/meetingrooms.xls, written by make_exports.py.
        importAreaExport(QStringLiteral("meetingrooms.xls"), QStringLiteral("9data.txt"),
                         QStringLiteral("학문의 기초 - 수량적 분석과 추론"));
    }
    // The search list's row of a course, found by its name.
    int rowOf(const char *number, const char *name)
    {
        w->Area->setText(QString::fromUtf8(name));
        QTest::mouseClick(w->combo[0], Qt::LeftButton);
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            if (w->grdThis->cellText(r, 1) == QString::fromUtf8(number))
                return r;
        return 0;
    }
    void select(int row)
    {
        QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(row, 3).center());
    }
    // The captions of the course's shown blocks by day: "수 일요 세미나|83-204".
    QStringList blocksOf(const QString &tooltip)
    {
        static const QString days = QStringLiteral("월화수목금토");
        QStringList out;
        for (int i = common::Board::kFirstPlaced; i <= common::Board::kLastPlaced; ++i) {
            const common::Block &b = state().board.block(i);
            if (b.visible && b.tooltip == tooltip)
                out << days.mid((b.left + 118) / 97 - 2, 1) + u' ' + QString(b.caption).replace(u'\r', u'|');
        }
        return out;
    }

    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
};

} // namespace

// The i-th meeting of the time takes the i-th room, whether or not the meetings before it have a
// block: on the board, in the panel and in the calendar.
TEST_F(ExportCellsTest, EachMeetingKeepsItsOwnRoom)
{
    const struct {
        const char *number, *name, *rooms;
        QStringList blocks;
    } cases[] = {
        {"M0001", "일요 세미나", "83-203,83-204", {"수 일요 세미나|83-204"}},
        {"M0002", "야간 실험", "83-201,83-202", {"화 야간 실험|83-202"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const int row = rowOf(c.number, c.name);
        ASSERT_GT(row, 0);
        dialogs.answer(platform::vbOK); // the box that tells the meeting the board leaves out
        select(row);
        EXPECT_EQ(state().detail(common::Detail::Labelwhere).caption, QString::fromUtf8(c.rooms));
        QTest::mouseClick(w->command2, Qt::LeftButton);
        EXPECT_EQ(blocksOf(QString::fromUtf8(c.number) + QStringLiteral(" 001")), c.blocks);
        // The panel keeps the course's rooms as they are: nothing lengthened, no warning.
        EXPECT_EQ(state().detail(common::Detail::Labelwhere).caption, QString::fromUtf8(c.rooms));
    }
    for (const DialogCall &call : dialogs.calls())
        EXPECT_FALSE(call.text.contains(QStringLiteral("강의실 표시가"))) << call.text.toStdString();
    ASSERT_EQ(w->grdthis12->rows(), 2);

    // The preview of a course with its rooms shows them the same way.
    select(rowOf("M0001", "일요 세미나"));
    QStringList preview;
    for (int i = common::Board::kFirstPreview; i <= common::Board::kLastPreview; ++i)
        if (state().board.block(i).visible)
            preview << QString(state().board.block(i).caption).replace(u'\r', u'|');
    EXPECT_EQ(preview, QStringList{QStringLiteral("일요 세미나|83-204")});

    const QString file = m_files.filePath(QStringLiteral("시간표.ics"));
    dialogs.answerFile(file, 2).answer(platform::vbOK);
    onModal<files::icsselect>([](files::icsselect &m) { QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton); });
    w->MNUFile[5]->trigger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<Event> want = {
        {QStringLiteral("야간 실험"), QStringLiteral("83-201"), QStringLiteral("Mon 22:00")},
        {QStringLiteral("야간 실험"), QStringLiteral("83-202"), QStringLiteral("Tue 10:00")},
        {QStringLiteral("일요 세미나"), QStringLiteral("83-203"), QStringLiteral("Sun 11:00")},
        {QStringLiteral("일요 세미나"), QStringLiteral("83-204"), QStringLiteral("Wed 11:00")},
    };
    EXPECT_EQ(events(f.readAll()), want);
}

// Credit cells of other forms show their number once with its unit, full-width digits read as
// digits; a cell without a number shows no credits and counts none. A capacity cell without a
// count leaves the catalogue without a capacity (no false 0 or 1.2 for the capacity search to
// find), which the lists show without a number.
TEST_F(ExportCellsTest, CreditsAndCapacityShowWhatTheCellSays)
{
    const struct {
        const char *number, *name;
        const char *credits; // the list, the panel
        const char *capacity;
        double total; // 총 학점 once added
    } cases[] = {
        {"C0001", "학점 글자", "3학점", "40 (12)", 3},      // "3학점"
        {"C0002", "학점 전각", "1학점", "40 (12)", 4},      // "１"
        {"C0003", "학점 빈칸", " ", "40 (12)", 4},          // ""
        {"C0004", "학점 음수", " ", "40 (12)", 4},          // "-1"
        {"K0001", "정원 글자", "3학점", " ", 7},         // "정원없음": no capacity, no number shown
        {"K0002", "정원 소수", "3학점", " ", 10},        // "1.200"
        {"K0003", "정원 천단위", "3학점", "1200 (7)", 13}, // "1,200"
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const int row = rowOf(c.number, c.name);
        ASSERT_GT(row, 0);
        EXPECT_EQ(w->grdThis->cellText(row, 7), QString::fromUtf8(c.credits));
        EXPECT_EQ(w->grdThis->cellText(row, 11), QString::fromUtf8(c.capacity));
        select(row);
        EXPECT_EQ(state().detail(common::Detail::Labelhak).caption, QString::fromUtf8(c.credits));
        EXPECT_EQ(state().detail(common::Detail::Labeljungwon).caption, QString::fromUtf8(c.capacity));
        QTest::mouseClick(w->command2, Qt::LeftButton);
        EXPECT_EQ(w->chonum->text(), txt::numText(c.total));
    }
    EXPECT_TRUE(dialogs.calls().empty());

    platform::Database db = common::openCatalog();
    platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT Num, jungwon FROM sugang WHERE Num LIKE 'K*' ORDER BY Num"));
    QStringList capacities;
    for (; !rs.eof(); rs.moveNext())
        capacities << rs.text(QStringLiteral("Num")) + u'=' + (rs.isNull(QStringLiteral("jungwon")) ? QStringLiteral("Null") : rs.text(QStringLiteral("jungwon")));
    EXPECT_EQ(capacities, (QStringList{QStringLiteral("K0001=Null"), QStringLiteral("K0002=Null"), QStringLiteral("K0003=1200")}));
}

// A timetable saved against the earlier catalogue, where the half-credit course read "0학점" and
// met an hour longer: the check reports the time and the credits, and OK writes both, so that the
// total counts the half credit.
TEST_F(ExportCellsTest, ReconcileComparesAndUpdatesCredits)
{
    auto listRow = [](const char *num, const char *name, const char *hak, const char *time) {
        return QStringList{QString::fromUtf8(num), QStringLiteral("001"), QString::fromUtf8(name),
                           QStringLiteral("김하늘"), QStringLiteral("1"), QStringLiteral("교양"),
                           QString::fromUtf8(hak), QString::fromUtf8(time), QStringLiteral("25-101"),
                           QStringLiteral("학문의 기초 - 수량적 분석과 추론"), QStringLiteral("40 (12)"),
                           QStringLiteral(" "), QString()};
    };
    const QList<QStringList> saved = {
        listRow("C0001", "학점 글자", "3학점", "목1-1"),
        listRow("K0003", "정원 천단위", "3학점", "금3-1"),
        listRow("C0002", "학점 전각", "3학점", "목2-1"),
        listRow("H0001", "반학점 실습", "0학점", "월2-2"),
    };
    platform::Grid g;
    for (const lists::ColumnDef &c : lists::timetableListColumns())
        g.addColumn(c.key, c.header);
    for (int r = 1; r <= saved.size(); ++r) {
        for (int c = 1; c <= saved[r - 1].size(); ++c)
            g.setCellText(r, c, saved[r - 1][c - 1]);
        g.setCellItem(r, 1, 0x3366FF + r);
        g.setCellItem(r, 3, lists::kLayoutStamp);
        g.setCellItem(r, 4, common::termCode(QStringLiteral("2014"), QStringLiteral("1")));
    }
    const QString path = m_files.filePath(QStringLiteral("a.tvl"));
    ASSERT_TRUE(g.saveToFile(path));
    {
        // The catalogue's log names the term the file was saved in.
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("DELETE FROM log"));
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', 'x')"));
    }

    dialogs.answerFile(path).answer(platform::vbOK);
    w->MNUFile[1]->trigger();
    ASSERT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(dialogs.calls()[1].title, QStringLiteral("현재 수강편람과 시간표의 데이터가 다릅니다."));
    EXPECT_EQ(dialogs.calls()[1].text,
              QStringLiteral("▶ 학점 전각\r\n학점 변경 : 3학점▶1학점\r\n"
                             "▶ 반학점 실습\r\n시간대 변경 : 월2-2▶월2-1\r\n"
                             "학점 변경 : 0학점▶0.5학점\r\n"
                             "\r\n시간표의 내용을 현재 수강편람에 맞게 갱신하시겠습니까?"));
    ASSERT_EQ(w->grdthis12->rows(), 4);
    EXPECT_EQ(w->grdthis12->cellText(3, 7), QStringLiteral("1학점"));
    EXPECT_EQ(w->grdthis12->cellText(4, 7), QStringLiteral("0.5학점"));
    EXPECT_EQ(w->grdthis12->cellText(4, 8), QStringLiteral("월2-1"));
    EXPECT_EQ(w->chonum->text(), QStringLiteral("7.5"));
}
