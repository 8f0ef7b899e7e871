// Class-time cells at the edges of their grammar, imported from an export written by xlwt
// (tests/fixtures/make_exports.py, cellgrammar.xls), then found, selected and added in the real
// main window: every meeting a person reads in the cell is on the board, and what is no time is
// named whole at the add (a long one by its beginning and its length). An entry of several
// meetings gives each of them its room, a told entry keeping its room's place, on the
// board, in the panel, in the preview and in the calendar, read back by libical. Rows and texts
// are worked out by hand from the cells: row r is the half hour from 08:00 + (r - 1) x 30
// minutes, column 2 Monday to 7 Saturday.
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "files/icsselect.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "search/SearchPanel.h"
#include "support/CalendarEvents.h"
#include "support/ImportedExport.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/SpringTermWindow.h"
#include "timetable/core/PlacementTexts.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QString q(const char *s) { return QString::fromUtf8(s); }

// How the catalogue keeps a told entry's blank (a no-break space, which no reader splits at) and
// the unseen joiner that keeps a word that would be a meeting text.
#define NB "\u00a0"
#define WJ "\u2060"

class CellGrammarTest : public SpringTermWindowTest
{
protected:
    void beforeLoad() override
    {
        common::createCatalog();
        importAreaExport(QStringLiteral("cellgrammar.xls"), QStringLiteral("9data.txt"),
                         QStringLiteral("학문의 기초 - 수량적 분석과 추론"));
    }
    // The search list's row of a course, found by its name.
    int rowOf(const char *number, const char *name)
    {
        w->Area->setText(q(name));
        QTest::mouseClick(w->combo[0], Qt::LeftButton);
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            if (w->grdThis->cellText(r, 1) == q(number))
                return r;
        return 0;
    }
    void select(int row)
    {
        QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(row, 3).center());
    }
    // The timetable grid's cells that hold a course's key, "(row,column)" by column.
    QString cellsOf(const QString &key)
    {
        QString out;
        for (int c = 2; c <= 7; ++c)
            for (int r = 1; r <= 28; ++r)
                if (w->grdthis2->cellText(r, c) == key)
                    out += QStringLiteral("(%1,%2)").arg(r).arg(c);
        return out;
    }
    // The captions of the course's shown blocks by day and top: "화 강의실 나눔 수업|301".
    QStringList blocksOf(const QString &tooltip, int first, int last)
    {
        static const QString days = QStringLiteral("월화수목금토");
        QList<std::pair<std::pair<int, int>, QString>> found;
        for (int i = first; i <= last; ++i) {
            const common::Block &b = state().board.block(i);
            if (b.visible && (tooltip.isEmpty() || b.tooltip == tooltip))
                found.append({{b.left, b.top}, days.mid((b.left + 118) / 97 - 2, 1) + u' ' + QString(b.caption).replace(u'\r', u'|')});
        }
        std::sort(found.begin(), found.end());
        QStringList out;
        for (const auto &f : found)
            out << f.second;
        return out;
    }

    // A course found, selected and added: selected without a warning, its meetings on the cells
    // worked out by hand, and the text that is no time named whole in the add's box.
    struct AddCase
    {
        const char *number, *name;
        const char *cells; // by hand from the cell
        const char *told;  // named at the add, as a person sees it; nothing when every character is a meeting
    };
    template <std::size_t N>
    void addEach(const AddCase (&cases)[N])
    {
        int added = w->grdthis12->rows();
        for (const AddCase &c : cases) {
            SCOPED_TRACE(c.number);
            const int row = rowOf(c.number, c.name);
            ASSERT_GT(row, 0);
            const std::size_t before = dialogs.calls().size();
            if (c.told)
                dialogs.answer(platform::vbOK);
            select(row);
            // Selected: the panel shows the course, and no warning came.
            EXPECT_EQ(state().detail(common::Detail::labelnum).caption, q(c.number));
            ASSERT_EQ(dialogs.calls().size(), before);
            QTest::mouseClick(w->command2, Qt::LeftButton);
            EXPECT_EQ(w->grdthis12->rows(), ++added);
            EXPECT_EQ(cellsOf(q(c.number) + QStringLiteral("001")), q(c.cells));
            if (c.told) {
                ASSERT_EQ(dialogs.calls().size(), before + 1);
                EXPECT_EQ(dialogs.calls().back().text, q(c.name) + QStringLiteral(" :: ") + q(kUnreadLead) +
                                                           QStringLiteral("\r\n\r\n") + q(c.told));
            } else {
                EXPECT_EQ(dialogs.calls().size(), before);
            }
        }
    }
    // The timetable's calendar file read back by libical: "name@room Day HH:MM", sorted.
    QStringList calendarEvents()
    {
        const QString file = m_files.filePath(QStringLiteral("시간표.ics"));
        dialogs.answerFile(file, 2).answer(platform::vbOK);
        onModal<files::icsselect>([](files::icsselect &m) { QTest::mouseClick(m.ButtonPlus1, Qt::LeftButton); });
        w->MNUFile[5]->trigger();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        QStringList events;
        for (const calendarevents::Event &e : calendarevents::read(f.readAll()))
            events << e.summary + u'@' + e.location + u' ' + e.start;
        std::sort(events.begin(), events.end());
        return events;
    }

    static constexpr char kUnreadLead[] = "이 강의의 시간 중 다음 부분은 시간으로 읽을 수 없어 시간표와 일정에 넣지 않았습니다.";

    QTemporaryDir m_files;
    ScriptedDialogs dialogs;
};

} // namespace

// Every course can be selected and added; its meetings take the cells the cell names, and the
// text that is no time is named whole in the add's box.
TEST_F(CellGrammarTest, EveryMeetingIsPlacedAndTheRestNamedWhole)
{
    const AddCase cases[] = {
        {"G0001", "요일 나눔 수업", "(15,3)(16,3)(17,3)(15,5)(16,5)(17,5)", nullptr}, // 화/목(15:00-16:15)
        {"G0002", "요일 칸 교시", "(3,2)(4,2)(5,2)(6,2)", nullptr},                     // 월 1,2
        {"G0003", "요일 칸 한 교시", "(3,7)(4,7)", nullptr},                            // 토 1
        {"G0004", "쉼표 칸 교시", "(11,4)(12,4)(13,4)(14,4)", nullptr},                 // 수5, 6
        {"G0005", "쉼표 둘 교시", "(3,6)(4,6)(5,6)(6,6)", nullptr},                     // 금1,,2
        {"G0006", "남은 요일 수업", "(11,3)(12,3)(13,3)", "목"},                     // 화(13:00-14:15)/목
        {"G0007", "빼기 교시 수업", "", "월-3"},
        {"G0008", "빼기 두 요일 수업", "", "화,목-3"},
        // a letter alone is named as written, an unseen joiner keeping it a piece of two
        {"G0009", "한 글자 남은 수업", "(11,6)(12,6)(13,6)", "목"},                 // 금(13:00-14:15) 목
        // text that is no time beside two meetings, last, first or a dash last: no warning at
        // the selection, the meetings placed
        {"G0010", "셋째 남은 요일", "(15,2)(16,2)(21,3)(22,3)", "수x,６"},  // 월7/화10/수x,６
        {"G0011", "첫째 남은 요일", "(17,2)(18,2)(23,3)(24,3)", "수x,６"},  // 수x,６/월8/화11
        {"G0012", "셋째 빼기 교시", "(19,2)(20,2)(7,7)(8,7)", "월-3"},       // 월9/토3/월-3
    };
    addEach(cases);
}

// A clock range with points after a blank is that range; hours from one to another after a blank
// (a clock range or periods, never a start and a length that would run past midnight) are
// named; digits of full width and periods named as such are read.
TEST_F(CellGrammarTest, TimesAsStudentsWriteThemArePlacedOrNamed)
{
    const AddCase cases[] = {
        {"T0001", "점 시각 수업", "(12,4)(13,4)(14,4)", nullptr},                     // 수 13.30-15.00
        {"T0002", "점 분 수업", "(5,6)(6,6)(7,6)(8,6)(9,6)(10,6)(11,6)", nullptr},     // 금 10.15-13.15
        {"T0003", "두 시각 수업", "", "수 14-16"},
        {"T0004", "아침 시각 수업", "", "화 9-12"},
        {"T0005", "토요 시각 수업", "", "토 10-13"},
        {"T0006", "전각 교시 수업", "(11,5)(12,5)(13,5)(14,5)", nullptr},             // 목５,６
        {"T0007", "전각 시각 수업", "(3,2)(4,2)(5,2)", nullptr},                      // 월(０９:００-１０:１５)
        {"T0008", "교시 글자 수업", "(3,3)(4,3)(5,3)(6,3)", nullptr},                 // 화1,2교시
        {"T0009", "자정 넘는 수업", "", "목13-5"},                               // past midnight
    };
    addEach(cases);
    // Nothing of them reaches past the board's hours, into the night or the next day.
    EXPECT_EQ(calendarEvents(), (QStringList{"교시 글자 수업@25-101 Tue 09:00", "전각 교시 수업@25-101 Thu 13:00",
                                             "전각 시각 수업@25-101 Mon 09:00", "점 분 수업@25-101 Fri 10:00",
                                             "점 시각 수업@25-101 Wed 13:30"}));
}

// A told entry is shown as the cell writes it, in the search list, in the panel and in the
// add's box: no comma the cell does not have, and nothing unseen in the panel or the box. The list's cell and the panel's label are painted
// by the real widgets and compared with what they paint for the cell's own words.
TEST_F(CellGrammarTest, AToldEntryIsShownAsTheCellWritesIt)
{
    const struct
    {
        const char *number, *name;
        const char *shown; // the stored time as a person reads it, worked out from the cell
    } cases[] = {
        {"T0003", "두 시각 수업", "수 14-16"},           // hours parted by a blank
        {"T0009", "자정 넘는 수업", "목13-5"},           // 21:00 for five hours, past midnight
        {"G0009", "한 글자 남은 수업", "금5-1.5 목"},    // 금(13:00-14:15) 목
    };
    constexpr int timeColumn = 8;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const int row = rowOf(c.number, c.name);
        ASSERT_GT(row, 0);
        const QString stored = w->grdThis->cellText(row, timeColumn);
        // What the list paints, and what it paints for the words as the cell writes them.
        const QRect cell = w->grdThis->cellRect(row, timeColumn);
        const QImage listed = w->grdThis->viewport()->grab(cell).toImage();
        w->grdThis->setCellText(row, timeColumn, q(c.shown));
        EXPECT_TRUE(w->grdThis->viewport()->grab(cell).toImage() == listed) << "the list paints " << stored.toStdString();
        w->grdThis->setCellText(row, timeColumn, stored);

        dialogs.answer(platform::vbOK);
        select(row);
        const QImage panel = w->Labeltimex->grab().toImage();
        const QString caption = w->Labeltimex->text();
        // Nothing unseen in the label a person reads, nor in the box the add names it in.
        EXPECT_EQ(caption, q(c.shown));
        w->Labeltimex->setText(q(c.shown));
        EXPECT_TRUE(w->Labeltimex->grab().toImage() == panel) << "the panel paints " << caption.toStdString();
        w->Labeltimex->setText(caption);

        QTest::mouseClick(w->command2, Qt::LeftButton);
        ASSERT_FALSE(dialogs.calls().empty());
        const QString box = dialogs.calls().back().text;
        EXPECT_FALSE(box.section(QStringLiteral("\r\n\r\n"), 1).contains(u',')) << box.toStdString();
        EXPECT_FALSE(box.contains(QChar(0x00A0)) || box.contains(QChar(0x2060))) << box.toStdString();
    }
}

// A student finds a course by its time as the list shows it ("목13-5", "수 14-16"), typed, or
// copied from the list with the blanks and the unseen joiner the catalogue keeps in it. Each
// search finds another course than the one before it, and none ends in the box of no result.
TEST_F(CellGrammarTest, AToldEntryIsFoundByItsTimeAsShown)
{
    const struct
    {
        const char *typed, *number;
    } cases[] = {
        {"수 14-16", "T0003"},
        {"목13-5", "T0009"},
        {"14-16", "T0003"},
        {"목" WJ "13-5", "T0009"}, // copied from the list
        {"수" NB "14-16", "T0003"},
    };
    w->wiring().search->chooseKind(4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const size_t boxes = dialogs.calls().size();
        w->Area->setText(q(c.typed));
        QTest::mouseClick(w->combo[0], Qt::LeftButton);
        QStringList found;
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            found << w->grdThis->cellText(r, 1);
        EXPECT_EQ(dialogs.calls().size(), boxes) << "no result";
        EXPECT_TRUE(found.contains(q(c.number))) << found.join(u' ').toStdString();
    }
}

// A damaged time of 32,000 characters ("ìˆ˜(09:00-10:15)", a time read in another code page, 2,000
// times): the box names its first hundred characters and its length.
TEST_F(CellGrammarTest, ALongTextThatIsNoTimeIsNamedByItsBeginning)
{
    const QString name = QStringLiteral("깨진 시간 수업");
    const int row = rowOf("D0001", "깨진 시간 수업");
    ASSERT_GT(row, 0);
    dialogs.answer(platform::vbOK);
    select(row);
    ASSERT_TRUE(dialogs.calls().empty());
    QTest::mouseClick(w->command2, Qt::LeftButton);
    ASSERT_EQ(w->grdthis12->rows(), 1);
    ASSERT_EQ(dialogs.calls().size(), 1u);
    const QString beginning = QStringLiteral("ìˆ˜(09:00-10:15)").repeated(6) + QStringLiteral("ìˆ˜(");
    EXPECT_EQ(dialogs.calls().back().text, name + QStringLiteral(" :: ") + q(kUnreadLead) + QStringLiteral("\r\n\r\n") +
                                               beginning + QStringLiteral("…\r\n(모두 32,000자)"));
}

// The told text as the box names it: whole up to 200 characters, a line a token; longer, its
// first 100 characters (a character beyond the plane of two-byte letters counted once and never
// cut in two), "…" and its length.
TEST(ToldTimeText, ALongToldTextIsNamedByItsBeginningAndItsLength)
{
    const QString wide = QString::fromUcs4(U"\U0001D7D8"); // 𝟘, two UTF-16 units
    const struct
    {
        QStringList told;
        QString named;
    } cases[] = {
        {{QString(150, u'가'), QString(50, u'나')}, QString(150, u'가') + QStringLiteral("\r\n") + QString(50, u'나')},
        {{QString(201, u'x')}, QString(100, u'x') + QStringLiteral("…\r\n(모두 201자)")},
        {QStringList(101, QStringLiteral("원격")),
         QStringList(50, QStringLiteral("원격")).join(QStringLiteral("\r\n")) + QStringLiteral("…\r\n(모두 202자)")},
        {{wide.repeated(150), QString(60, u'x')}, wide.repeated(100) + QStringLiteral("…\r\n(모두 210자)")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(timetable::toldTimeText(c.told), c.named);
}

// 화,목(13:00-14:15)/금(09:00-10:00) and 월1,3/수5, each with the rooms 301/302: the meetings of
// the first entry meet in 301, the second entry's in 302; no room is lengthened or doubted.
TEST_F(CellGrammarTest, EveryMeetingOfAnEntryTakesItsRoom)
{
    const struct
    {
        const char *number, *name;
        QStringList blocks;
    } cases[] = {
        {"R0001", "강의실 나눔 수업", {"화 강의실 나눔 수업|301", "목 강의실 나눔 수업|301", "금 강의실 나눔 수업|302"}},
        {"R0002", "교시 강의실 수업", {"월 교시 강의실 수업|301", "월 교시 강의실 수업|301", "수 교시 강의실 수업|302"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const int row = rowOf(c.number, c.name);
        ASSERT_GT(row, 0);
        select(row);
        EXPECT_EQ(state().detail(common::Detail::Labelwhere).caption, QStringLiteral("301,301,302"));
        QStringList sorted = c.blocks;
        // The preview shows each meeting with its room too.
        QStringList preview = blocksOf(QString(), common::Board::kFirstPreview, common::Board::kLastPreview);
        for (QString &p : preview)
            p = p.section(u'|', 1);
        QStringList rooms;
        for (const QString &b : c.blocks)
            rooms << b.section(u'|', 1);
        std::sort(preview.begin(), preview.end());
        std::sort(rooms.begin(), rooms.end());
        EXPECT_EQ(preview, rooms);
        QTest::mouseClick(w->command2, Qt::LeftButton);
        QStringList placed = blocksOf(q(c.number) + QStringLiteral(" 001"), common::Board::kFirstPlaced, common::Board::kLastPlaced);
        std::sort(placed.begin(), placed.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(placed, sorted);
        EXPECT_EQ(state().detail(common::Detail::Labelwhere).caption, QStringLiteral("301,301,302"));
    }
    EXPECT_TRUE(dialogs.calls().empty()) << (dialogs.calls().empty() ? std::string() : dialogs.calls().front().text.toStdString());

    const QStringList want = {
        "강의실 나눔 수업@301 Thu 13:00", "강의실 나눔 수업@301 Tue 13:00", "강의실 나눔 수업@302 Fri 09:00",
        "교시 강의실 수업@301 Mon 09:00", "교시 강의실 수업@301 Mon 11:00", "교시 강의실 수업@302 Wed 13:00",
    };
    EXPECT_EQ(calendarEvents(), want);
}

// 월(TBA)/수(13:00-14:15) and 화,목-3/금(09:00-10:00), each with the rooms 301/302: the told entry
// keeps the place of its room, 301, and the meeting of the second entry meets in 302, on the
// board, in the preview, in the panel and in the calendar.
TEST_F(CellGrammarTest, AToldEntryKeepsItsRoomsPlace)
{
    const struct
    {
        const char *number, *name, *told, *block, *event;
    } cases[] = {
        {"R0003", "미정 강의실 수업", "월(TBA)", "수 미정 강의실 수업|302", "미정 강의실 수업@302 Wed 13:00"},
        {"R0004", "빼기 강의실 수업", "화,목-3", "금 빼기 강의실 수업|302", "빼기 강의실 수업@302 Fri 09:00"},
    };
    QStringList events;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const int row = rowOf(c.number, c.name);
        ASSERT_GT(row, 0);
        select(row);
        EXPECT_EQ(state().detail(common::Detail::Labelwhere).caption, QStringLiteral("302"));
        EXPECT_EQ(blocksOf(QString(), common::Board::kFirstPreview, common::Board::kLastPreview), QStringList{c.block});
        dialogs.answer(platform::vbOK);
        QTest::mouseClick(w->command2, Qt::LeftButton);
        EXPECT_EQ(blocksOf(q(c.number) + QStringLiteral(" 001"), common::Board::kFirstPlaced, common::Board::kLastPlaced),
                  QStringList{c.block});
        ASSERT_FALSE(dialogs.calls().empty());
        EXPECT_TRUE(dialogs.calls().back().text.endsWith(QStringLiteral("\r\n\r\n") + q(c.told)));
        events << q(c.event);
    }
    std::sort(events.begin(), events.end());
    EXPECT_EQ(calendarEvents(), events);
}
