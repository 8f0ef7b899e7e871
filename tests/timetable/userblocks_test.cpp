// User-defined time blocks and the course edit in the real main window: the dialog
// "사용자 정의 시간대 추가" from its button and Ctrl+U, its checks and the row it writes; the search
// list's course handed over to "강의 정보 수정", its save into a small catalogue and the list, its
// refusals, and the lab-room chooser.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "lists/CourseLists.h"
#include "common/core/CatalogDb.h"
#include "common/core/TimeText.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "support/ButtonSign.h"
#include "support/FileBytes.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"
#include "timetable/TimetableEditing.h"
#include "timetable/selectsil.h"
#include "timetable/useredit.h"
#include "timetable/userdefine.h"
#include "support/QStringPrinting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::MsgButtons;
using platform::MsgIcon;
using timetable::useredit;
using timetable::userdefine;

namespace {

const QString kInputError = QStringLiteral("입력 오류");
const QString kSaveFailed =
    QStringLiteral("입력하신 강의시간대가 Tavolin의 시간대 양식에 맞지 않거나 수강편람 DB 파일 접속 시 오류가 있습니다.");
const QString kSaveFailedTitle = QStringLiteral("강의 정보 수정 실패");
const QString kNote = QStringLiteral(
    "* 강의정보를 수정하실 때, 강의시간대는 반드시 Tavolin에서 쓰이는 양식대로 입력하셔야 합니다. (예: 수요일 2,3교시는 "
    "수2,3이나 수2-2로 입력해야만 하며, 수2-3으로 입력하게 되면 Tavolin은 수요일 2,3,4교시로 인식합니다.)");

void click(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton); }

void execute(const QString &sql)
{
    platform::Database db = common::openCatalog();
    db.execute(sql);
}

// Every field of a catalogue row, by name; nothing without a catalogue.
std::map<QString, QString> catalogueRow(const QString &num)
{
    if (!QFile::exists(common::catalogPath()))
        return {};
    platform::Database db = common::openCatalog();
    const platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang WHERE Num='%1'").arg(num));
    std::map<QString, QString> out;
    if (rs.eof())
        return out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out[rs.fieldName(i)] = rs.text(rs.fieldName(i));
    return out;
}

class UserBlocksTest : public LoadedWindowTest
{
public:
    using LoadedWindowTest::state;

protected:
    void beforeLoad() override
    {
        common::createCatalog();
        execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014-1학기 수강편람', 'x')"));
        execute(QStringLiteral(
            "INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, wheredong, prof, nouse3, nouse4, "
            "jungwon, hyunwon, infobigo, infohak) VALUES ('2', '010.001', '001', '통계학', '전공', '3-3-0', '월1-2', "
            "'실습반', '김교수', '전공 - 통계', '(3,2)(4,2)(5,2)(6,2)', 40, 12, '비고', '301-101/302-201')"));
        execute(QStringLiteral(
            "INSERT INTO sugang (Year, Num, subnum, Name, att, nouse1, fulltime, wheredong, prof, nouse3, nouse4, "
            "jungwon, hyunwon, infobigo, infohak) VALUES ('1', '020.001', '002', '법학', '교양', '2-2-0', '화3-1', "
            "'401-101', '이교수', '교양 - 법', '(7,3)(8,3)', 30, 5, ' ', ' ')"));
    }
    void afterLoad() override
    {
        w->findChild<QAction *>(QStringLiteral("목록 복수 선택 가능"))->trigger();
        fillSearchList();
    }

    timetable::TimetableEditing &editing() { return *w->wiring().editing; }

    // The two catalogue courses as a search shows them.
    void fillSearchList()
    {
        const char *rows[][13] = {
            {"010.001", "001", "통계학", "김교수", "2", "전공", "3학점", "월1-2", "실습반", "전공 - 통계", "40(12)",
             "비고", "3"},
            {"020.001", "002", "법학", "이교수", "1", "교양", "2학점", "화3-1", "401-101", "교양 - 법", "30(5)", " ", "1"}};
        platform::Grid &g = *w->grdThis;
        g.clear();
        for (int r = 0; r < 2; ++r) {
            for (int c = 1; c <= 13; ++c)
                g.setCellText(r + 1, c, QString::fromUtf8(rows[r][c - 1]));
            g.setCellItem(r + 1, 2, 40);
        }
    }
    void clickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        platform::Grid &g = *w->grdThis;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, mods, g.cellRect(row, 3).center());
    }
    QStringList searchRow(int row)
    {
        QStringList out;
        for (int c = 1; c <= 13; ++c)
            out << w->grdThis->cellText(row, c);
        return out;
    }
    // The course edit opened on search row `row`, the act run on it.
    void editRow(int row, std::function<void(useredit &)> act)
    {
        clickRow(row);
        bool opened = false;
        onModal<useredit>([&](useredit &d) {
            opened = true;
            act(d);
        });
        editing().listEditCourse();
        EXPECT_TRUE(opened);
    }
    static void setTexts(useredit &d, const QStringList &texts)
    {
        QLineEdit *boxes[] = {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5};
        for (int i = 0; i < 5; ++i)
            boxes[i]->setText(texts[i]);
    }
    static QStringList texts(const useredit &d)
    {
        return {d.Text1->text(), d.Text2->text(), d.Text3->text(), d.Text4->text(), d.Text5->text()};
    }

    ScriptedDialogs dialogs;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// User-defined blocks

TEST_F(UserBlocksTest, ButtonAndCtrlUOpenTheDialogUnlessAllTenAreTaken)
{
    EXPECT_TRUE(w->ButtonPlus4->caption().isEmpty());
    EXPECT_EQ(w->ButtonPlus4->toolTip(), QStringLiteral("사용자 정의 시간대를 추가합니다."));
    EXPECT_EQ(w->ButtonPlus4->parentWidget(), w->sstab);

    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Ctrl+U" : "button");
        auto open = [&] {
            if (byKey)
                QTest::keyClick(w->grdThis, Qt::Key_U, Qt::ControlModifier);
            else
                click(w->ButtonPlus4);
        };
        // The shortcut needs the window active; a closed dialog leaves it so only for a while.
        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
        // Nine slots taken, the tag of btime5 free.
        for (common::SlotMarks &m : state().btime)
            m = {QStringLiteral("Y"), QStringLiteral("Y")};
        state().btime[4].tag = QStringLiteral("N");
        bool opened = false;
        onModal<userdefine>([&](userdefine &d) {
            opened = true;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("사용자 정의 시간대 추가"));
            EXPECT_EQ(d.size(), QSize(507, 374));
            EXPECT_TRUE(d.Text1->text().isEmpty());
            EXPECT_EQ(d.blockcolor, 1027599);
            EXPECT_EQ(d.Text1->maxLength(), 16);
            EXPECT_EQ(d.Text2->maxLength(), 25);
            EXPECT_EQ(d.Text3->maxLength(), 16);
            click(d.ButtonPlus8);
        });
        open();
        EXPECT_TRUE(opened);

        // All ten taken: the refusal, and no dialog.
        state().btime[4].tag = QStringLiteral("Y");
        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
        dialogs.answer(platform::vbOK);
        open();
        expectMessage(dialogs.calls().back(), QStringLiteral("사용자 정의 시간대는 10개를 초과하여 입력하실 수 없습니다."),
                      kInputError, MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// The small button at the right end of the tab row has no caption: it shows a plus, on a screen
// at 100 % and at 150 %, as drawn in the window.
TEST_F(UserBlocksTest, UserBlockButtonShowsAnAddSign)
{
    ASSERT_TRUE(w->ButtonPlus4->isVisible());
    for (const qreal scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        EXPECT_STREQ(buttonSignName(signOf(drawnAt(*w->ButtonPlus4, scale))), buttonSignName(ButtonSign::Plus));
    }
    const QImage window = w->sstab->grab(w->ButtonPlus4->geometry()).toImage();
    EXPECT_STREQ(buttonSignName(signOf(window)), buttonSignName(ButtonSign::Plus));
}

TEST_F(UserBlocksTest, NothingOpensWhileTheSearchListIsBeingFilled)
{
    clickRow(1);
    const common::CommandGuard fill(state().running, common::Command::Fill);
    // Any window that opened all the same is counted and closed.
    int opened = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            ++opened;
            m->close();
        }
    });
    closer.start(0);
    click(w->ButtonPlus4);
    editing().listEditCourse();
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(searchRow(1)[0], QStringLiteral("010.001"));
}

TEST_F(UserBlocksTest, FailedChecksKeepTheInputAndTheList)
{
    const struct {
        const char *name, *time;
        const char *message;
    } cases[] = {
        {"", "", "이름을 입력해 주십시오."},
        {"운동", "", "시간대를 입력해 주십시오."},
        {"운동", "월1 화1 수1 목1 금1 토1",
         "주 5회를 초과하여 입력하실 수 없습니다.\r\n\r\n혹은 공백을 정확히 입력하였는지 확인해 주십시오."},
        {"운동", "일5 월5,6-1", "하루의 요일 표기 안에 ,와 -를 같이 사용하실 수 없습니다."},
        {"운동", "일5", "월요일부터 토요일 중의 요일을 입력하셔야 합니다."},
        {"운동", "월5  수5", "월요일부터 토요일 중의 요일을 입력하셔야 합니다."},
        {"운동", " 월5", "월요일부터 토요일 중의 요일을 입력하셔야 합니다."},
    };
    const QStringList before = searchRow(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        dialogs.answer(platform::vbOK);
        onModal<userdefine>([&](userdefine &d) {
            d.Text1->setText(QString::fromUtf8(c.name));
            d.Text2->setText(QString::fromUtf8(c.time));
            d.Text3->setText(QStringLiteral("체육관"));
            click(d.ButtonPlus3);
            click(d.ButtonPlus7);
            expectMessage(dialogs.calls().back(), QString::fromUtf8(c.message), kInputError, MsgButtons::OK,
                          MsgIcon::Exclamation);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Text1->text(), QString::fromUtf8(c.name));
            EXPECT_EQ(d.Text2->text(), QString::fromUtf8(c.time));
            EXPECT_EQ(d.Text3->text(), QStringLiteral("체육관"));
            EXPECT_EQ(d.blockcolor, 15893561);
        });
        click(w->ButtonPlus4);
    }
    EXPECT_EQ(w->grdThis->rows(), 2);
    EXPECT_EQ(searchRow(1), before);
}

// The board runs from 08:00 to 22:00: a time that starts before or runs past it is refused
// with the hours named, and no row is written; a time that ends at 22:00 or starts at 08:00
// goes in.
TEST_F(UserBlocksTest, TimesOutsideTheBoardsHoursAreRefused)
{
    const QString outside = QStringLiteral(
        "시간표에는 08:00부터 22:00까지만 표시됩니다. 08:00 이전에 시작하거나 22:00 이후까지 이어지는 시간대는 "
        "입력하실 수 없습니다.\r\n\r\n표시할 수 없는 시간: ");
    const struct {
        const char *time;
        const char *cut; // what the message names; nothing when the time goes in
        bool noTime = false; // the piece named is no time at all
    } cases[] = {
        // Numbers that are no time are refused by name before any row is computed from them.
        {"월1073741823-1", "월1073741823-1", true},
        {"월1-2147483648", "월1-2147483648", true},
        {"월1-2147483647.5", "월1-2147483647.5", true},
        {"화1-1 월1e300-1", "월1e300-1", true},
        {"월1-100", "월1-100", true},
        // No length or a negative one, and a number not written in digits and one point.
        {"월5--2", "월5--2", true},
        {"월3--24", "월3--24", true},
        {"월1-0", "월1-0", true},
        {"월1-", "월1-", true},
        {"월1-abc", "월1-abc", true},
        {"월1-l.5", "월1-l.5", true},
        {"화3-가", "화3-가", true},
        {"화3-\uff11", "화3-\uff11", true},
        {"월1-1e-5", "월1-1e-5", true},
        {"월1-0.0001", "월1-0.0001", true},
        {"월1-1e-300", "월1-1e-300", true},
        {"화1-1 화3-1e1", "화3-1e1", true},
        {"월13-3", "월13-3 (22:00~24:00)"},
        {"월12,13,14", "월12,13,14 (22:00~23:00)"},
        {"화1-1 금13-1.5", "금13-1.5 (22:00~22:30)"},
        {"목13-5", "목13-5 (22:00~다음 날 02:00)"},
        // copied from a list of an earlier build, the unseen joiner after the day letter with it
        {"목\u206013-5", "목13-5 (22:00~다음 날 02:00)"},
        {"월-1-1", "월-1-1 (07:00~08:00)"},
        {"수-0.5-1 금13-2", "수-0.5-1 (07:30~08:00), 금13-2 (22:00~23:00)"},
        {"월13-1", nullptr},
        {"토0-1 토12.5,13", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.time);
        fillSearchList();
        const QStringList before = searchRow(1);
        const size_t calls = dialogs.calls().size();
        if (c.cut)
            dialogs.answer(platform::vbOK);
        w->activateWindow();
        ASSERT_TRUE(waits::active(w.get()));
        bool opened = false;
        onModal<userdefine>([&](userdefine &d) {
            opened = true;
            // Korean text comes through the input method, not as key presses.
            d.Text1->setText(QStringLiteral("스터디"));
            d.Text2->setText(QString::fromUtf8(c.time));
            click(d.ButtonPlus7);
            if (!c.cut) {
                EXPECT_FALSE(d.isVisible());
                return;
            }
            ASSERT_EQ(dialogs.calls().size(), calls + 1);
            const QString text = c.noTime ? QStringLiteral("시간대로 읽을 수 없는 입력이 있습니다: ") + QString::fromUtf8(c.cut) +
                                                QStringLiteral("\r\n\r\n요일 다음에 시작 교시와 시간 길이를 -로 이어 "
                                                               "쓰거나(월1-1.5), 교시를 ,로 이어 써 주십시오(화3,4).")
                                          : outside + QString::fromUtf8(c.cut);
            expectMessage(dialogs.calls().back(), text, kInputError, MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Text2->text(), QString::fromUtf8(c.time));
        });
        QTest::keyClick(w->grdThis, Qt::Key_U, Qt::ControlModifier);
        ASSERT_TRUE(opened);
        if (c.cut) {
            EXPECT_EQ(w->grdThis->rows(), 2);
            EXPECT_EQ(searchRow(1), before);
        } else {
            EXPECT_EQ(dialogs.calls().size(), calls);
            ASSERT_EQ(w->grdThis->rows(), 1);
            EXPECT_EQ(searchRow(1).mid(0, 3), (QStringList{"999.999", "001", "스터디"}));
            EXPECT_EQ(searchRow(1)[7], QString::fromUtf8(c.time));
        }
    }
}

TEST_F(UserBlocksTest, BlockRowWrittenSelectedAndPreviewed)
{
    const struct {
        const char *name;
        platform::ButtonPlus *userdefine::*colourButton;
        QString room, written;
        int colour;
    } cases[] = {
        {"no colour chosen, no room", nullptr, QString(), QStringLiteral(" "), 1027599},
        {"third colour, a room", &userdefine::ButtonPlus3, QStringLiteral("체육관"), QStringLiteral("체육관"), 15893561},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state().bsubnum = QStringLiteral("004");
        w->tabTest->setCurrentIndex(1);
        w->wiring().lists->tab2open();
        onModal<userdefine>([&](userdefine &d) {
            d.Text1->setText(QStringLiteral("아르바이트"));
            d.Text2->setText(QStringLiteral("화5-2 목5-2"));
            d.Text3->setText(c.room);
            if (c.colourButton)
                click(d.*c.colourButton);
            click(d.ButtonPlus7);
            EXPECT_FALSE(d.isVisible());
        });
        click(w->ButtonPlus4);
        ASSERT_EQ(w->grdThis->rows(), 1);
        EXPECT_EQ(searchRow(1), (QStringList{"999.999", "004", "아르바이트", " ", "사용자", "정의", "0학점", "화5-2 목5-2",
                                             c.written, " ", " ", " ", " "}));
        EXPECT_EQ(w->grdThis->cellAlignment(1, 3), platform::CellAlign::Left);
        EXPECT_EQ(w->grdThis->cellAlignment(1, 8), platform::CellAlign::Centre);
        EXPECT_EQ(w->grdThis->cellItem(1, 1), c.colour);
        EXPECT_EQ(w->tabTest->currentIndex(), 0);
        EXPECT_TRUE(w->grdThis->isVisible());
        EXPECT_EQ(w->grdThis->selectedRows(), std::vector<int>{1});
        EXPECT_EQ(w->labelnum->text(), QStringLiteral("999.999"));
        EXPECT_EQ(w->Labelsubnum->text(), QStringLiteral("004"));
        EXPECT_EQ(w->Labelhak->text(), QStringLiteral("0학점"));
        EXPECT_TRUE(state().board.block(66).visible);
        EXPECT_TRUE(state().board.block(67).visible);
    }
    // Placed like a course; its block's menu removes it.
    click(w->command2);
    ASSERT_EQ(w->grdthis12->rows(), 1);
    EXPECT_EQ(state().btime[3].caption, QStringLiteral("Y"));
    int block = 0;
    while (state().board.block(block).tooltip != QStringLiteral("999.999 004"))
        ++block;
    EXPECT_EQ(state().board.block(block).colour, 15893561);
    dialogs.answerMenu(4).answer(platform::vbYes);
    click(w->timecommand1[size_t(block)]);
    EXPECT_EQ(w->grdthis12->rows(), 0);
    EXPECT_EQ(state().btime[3].caption, QStringLiteral("N"));
}

// ---------------------------------------------------------------------------------------------
// The course edit: hand-over

TEST_F(UserBlocksTest, HandOverNeedsOneSelectedRow)
{
    // None selected: nothing at all.
    w->grdThis->clearSelection();
    editing().listEditCourse();
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Two: the refusal, no dialog.
    clickRow(1);
    clickRow(2, Qt::ShiftModifier);
    dialogs.answer(platform::vbOK);
    editing().listEditCourse();
    expectMessage(dialogs.calls().back(), QStringLiteral("여러 개의 강의를 선택하셨을 때에는 강의 정보 수정을 할 수 없습니다."),
                  QStringLiteral("Morvex"), MsgButtons::OK, MsgIcon::None);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // One: its seven cells, the dialog filled from them.
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        editRow(row, [&](useredit &d) {
            EXPECT_EQ(d.objectName(), QStringLiteral("useredit"));
            EXPECT_EQ(d.FramePlus1->title(), QStringLiteral("강의 정보 수정 (수정한 값은 저장됩니다.)"));
            const QStringList cells = searchRow(row);
            EXPECT_EQ(texts(d), (QStringList{cells[2], cells[3], cells[7], cells[8], cells[11]}));
            EXPECT_EQ(d.Label6->text(), kNote);
            EXPECT_EQ(d.ButtonPlus1->isEnabled(), row == 1); // "실습반" in the room at load
            click(d.ButtonPlus2);
        });
        const timetable::CourseEdit &h = editing().handover();
        const QStringList cells = searchRow(row);
        EXPECT_EQ((QStringList{h.editnum, h.editsubnum, h.editname, h.editprof, h.edittime, h.editroom, h.editbigo}),
                  (QStringList{cells[0], cells[1], cells[2], cells[3], cells[7], cells[8], cells[11]}));
    }
    EXPECT_EQ(catalogueRow(QStringLiteral("010.001"))[QStringLiteral("Name")], QStringLiteral("통계학"));
}

// ---------------------------------------------------------------------------------------------
// The course edit: save

TEST_F(UserBlocksTest, SaveWritesTheCatalogueRowTheListRowAndThePanel)
{
    // The course on the timetable keeps its texts.
    clickRow(1);
    click(w->command2);
    ASSERT_EQ(w->grdthis12->rows(), 1);
    const std::map<QString, QString> before = catalogueRow(QStringLiteral("010.001"));
    const std::map<QString, QString> otherBefore = catalogueRow(QStringLiteral("020.001"));
    const QStringList listBefore = searchRow(1);

    editRow(1, [&](useredit &d) {
        setTexts(d, {QStringLiteral("O'Neil 강독"), QStringLiteral(" "), QStringLiteral("수2,3 수2,3"),
                     QStringLiteral("301-101"), QStringLiteral("'비고'")});
        click(d.ButtonPlus3);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dialogs.calls().empty());

    std::map<QString, QString> expected = before;
    expected[QStringLiteral("nouse4")] = QStringLiteral("(5,4)(6,4)(7,4)(8,4)");
    expected[QStringLiteral("Name")] = QStringLiteral("O'Neil 강독");
    expected[QStringLiteral("prof")] = QStringLiteral(" ");
    expected[QStringLiteral("fulltime")] = QStringLiteral("수2,3");
    expected[QStringLiteral("wheredong")] = QStringLiteral("301-101");
    expected[QStringLiteral("infobigo")] = QStringLiteral("'비고'");
    EXPECT_EQ(catalogueRow(QStringLiteral("010.001")), expected);
    EXPECT_EQ(catalogueRow(QStringLiteral("020.001")), otherBefore);

    QStringList listAfter = listBefore;
    listAfter[2] = QStringLiteral("O'Neil 강독");
    listAfter[3] = QStringLiteral(" ");
    listAfter[7] = QStringLiteral("수2,3");
    listAfter[8] = QStringLiteral("301-101");
    listAfter[11] = QStringLiteral("'비고'");
    EXPECT_EQ(searchRow(1), listAfter);
    EXPECT_EQ(w->Labelname->text(), QStringLiteral("O'Neil 강독"));
    EXPECT_EQ(w->Labeltimex->text(), QStringLiteral("수2,3"));
    EXPECT_EQ(w->Labelwhere->text(), QStringLiteral("301-101"));
    EXPECT_EQ(w->grdthis12->cellText(1, 3), QStringLiteral("통계학"));
    EXPECT_EQ(w->grdthis12->cellText(1, 8), QStringLiteral("월1-2"));
}

TEST_F(UserBlocksTest, RefusedSavesKeepTheDialogAndChangeNothing)
{
    const struct {
        const char *name;
        QString time;
        std::function<void()> arrange;
        QString message, title;
        QString timeAfter; // the time box afterwards
    } cases[] = {
        {"empty", QString(), {}, QStringLiteral("강의시간대를 입력해 주십시오. 시간이 정해지지 않은 강의는 미정으로 입력해 주십시오."),
         kSaveFailedTitle, QString()},
        {"no day letter", QStringLiteral("1-2"), {},
         QStringLiteral("강의시간대는 요일(월, 화, 수, 목, 금, 토, 일)로 시작해야 합니다: 1-2"), kSaveFailedTitle,
         QStringLiteral("1-2")},
        {"a word", QStringLiteral("원격 수업"), {},
         QStringLiteral("강의시간대는 요일(월, 화, 수, 목, 금, 토, 일)로 시작해야 합니다: 원격 수업"), kSaveFailedTitle,
         QStringLiteral("원격 수업")},
        {"empty item", QStringLiteral("월1,,2"), {},
         QStringLiteral("쉼표 사이나 뒤에 교시가 빠져 있습니다: 월1,,2"), kSaveFailedTitle, QStringLiteral("월1,,2")},
        {"trailing comma", QStringLiteral("월1,"), {}, QStringLiteral("쉼표 사이나 뒤에 교시가 빠져 있습니다: 월1,"),
         kSaveFailedTitle, QStringLiteral("월1,")},
        {"course gone", QStringLiteral("수2,3"),
         [] { execute(QStringLiteral("DELETE FROM sugang WHERE Num='010.001'")); },
         QStringLiteral("수강편람에서 선택하신 강의를 찾을 수 없습니다."), QStringLiteral("수강편람 오류"),
         QStringLiteral("수2,3")},
        {"empty catalogue", QStringLiteral("월1-2 월1-2"), [] { execute(QStringLiteral("DELETE FROM sugang")); },
         QStringLiteral("Tavolin 수강편람에 입력된 자료가 없습니다."), QStringLiteral("Tavolin 작업 중단"),
         QStringLiteral("월1-2")},
        {"no catalogue", QStringLiteral("수2,3"), [] { QFile::remove(common::catalogPath()); },
         QStringLiteral("Tavolin 수강편람 파일이 없습니다! [수강편람 마법사]로 생성해주세요."),
         QStringLiteral("수강편람 생성 요청"), QStringLiteral("수2,3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.arrange)
            c.arrange();
        const QStringList listBefore = searchRow(1);
        const std::map<QString, QString> before = catalogueRow(QStringLiteral("020.001"));
        const QStringList typed{QStringLiteral("새 이름"), QStringLiteral("새 교수"), c.time, QStringLiteral("501-101"),
                                QStringLiteral("새 비고")};
        editRow(1, [&](useredit &d) {
            setTexts(d, typed);
            dialogs.answer(platform::vbOK);
            click(d.ButtonPlus3);
            expectMessage(dialogs.calls().back(), c.message, c.title, MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_TRUE(d.isVisible());
            QStringList kept = typed;
            kept[2] = c.timeAfter;
            EXPECT_EQ(texts(d), kept);
        });
        EXPECT_EQ(searchRow(1), listBefore);
        EXPECT_EQ(catalogueRow(QStringLiteral("020.001")), before);
        EXPECT_NE(catalogueRow(QStringLiteral("010.001"))[QStringLiteral("Name")], QStringLiteral("새 이름"));
    }
}

// The time typed into the dialog as keys whose text is given whole, as an input method hands
// Korean over, the box emptied first.
void typeTime(useredit &d, const QString &text)
{
    d.Text3->setFocus();
    QTest::keyClick(d.Text3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(d.Text3, Qt::Key_Delete);
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, d.Text3, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    EXPECT_EQ(d.Text3->text(), text);
}

// A typed time means what the same text means in the catalogue's class-time cell: a clock range
// and the digits and joiners of full width are saved as the catalogue stores them, and the
// course added lands on the cells worked out by hand (row r is the half hour from
// 08:00 + (r - 1) x 30 minutes, column 2 Monday to 7 Saturday).
TEST_F(UserBlocksTest, TypedTimeIsSavedAndPlacedAsTheCataloguesCellReadsIt)
{
    const struct {
        QString typed, saved, cells;
    } cases[] = {
        {QStringLiteral("월13.30-15.00"), QStringLiteral("월5.5-1.5"), QStringLiteral("(12,2)(13,2)(14,2)")},
        {QStringLiteral("수５，６"), QStringLiteral("수5-2"), QStringLiteral("(11,4)(12,4)(13,4)(14,4)")},
        {QStringLiteral("목１，２／금３"), QStringLiteral("목1-2 금3-1"),
         QStringLiteral("(3,5)(4,5)(5,5)(6,5)(7,6)(8,6)")},
        {QStringLiteral("수2,3"), QStringLiteral("수2,3"), QStringLiteral("(5,4)(6,4)(7,4)(8,4)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        w->tabTest->setCurrentIndex(0);
        editRow(1, [&](useredit &d) {
            typeTime(d, c.typed);
            click(d.ButtonPlus3);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(dialogs.calls().empty());
        const std::map<QString, QString> row = catalogueRow(QStringLiteral("010.001"));
        EXPECT_EQ(row.at(QStringLiteral("fulltime")), c.saved);
        EXPECT_EQ(row.at(QStringLiteral("nouse4")), c.cells);
        EXPECT_EQ(w->grdThis->cellText(1, 8), c.saved);
        EXPECT_EQ(w->Labeltimex->text(), c.saved);

        // Added: the board holds the course on those cells and no other.
        clickRow(1);
        click(w->command2);
        ASSERT_EQ(w->grdthis12->rows(), 1);
        EXPECT_TRUE(dialogs.calls().empty());
        QString board;
        for (int col = 2; col <= 7; ++col)
            for (int r = 1; r <= 28; ++r)
                if (!w->grdthis2->cellText(r, col).isEmpty())
                    board += QStringLiteral("(%1,%2)").arg(r).arg(col);
        EXPECT_EQ(board, c.cells);
        editing().undo();
        ASSERT_EQ(w->grdthis12->rows(), 0);
    }
}

// What the cell tells as no time the dialog refuses before it saves: the parts named as typed,
// with the cell's reason, a time past midnight saying so; the dialog stays with the typed texts
// and nothing changes.
TEST_F(UserBlocksTest, TypedTimeTheCellTellsIsRefusedWithItsReasonBeforeTheSave)
{
    const QString lead = QStringLiteral("입력하신 강의시간대 중 다음 부분은 시간으로 읽을 수 없어 저장하지 않았습니다.");
    const QString hint = QStringLiteral(
        "요일 다음에 시작 교시와 시간 길이를 -로 이어 쓰거나(월1-1.5), 교시를 ,로 이어 쓰거나(화3,4), 시각을 괄호 안에 써 "
        "주십시오(수(13:30-15:00)). 자정을 넘어 이어지는 시간은 입력하실 수 없습니다.");
    const struct {
        QString typed, named;
    } cases[] = {
        {QStringLiteral("목13-5"), QStringLiteral("목13-5 (목요일 21:00~다음 날 02:00: 자정을 넘습니다)")},
        {QStringLiteral("수14-16"), QStringLiteral("수14-16 (수요일 22:00~다음 날 14:00: 자정을 넘습니다)")},
        {QStringLiteral("월15,15.5"), QStringLiteral("월15,15.5 (월요일 23:00~다음 날 00:30: 자정을 넘습니다)")},
        {QStringLiteral("수 14-16"), QStringLiteral("수 14-16")},
        {QStringLiteral("월1-2 원격"), QStringLiteral("원격")},
        // each time past midnight named with its reason, whatever stands beside it
        {QStringLiteral("목13-5 금13-5"), QStringLiteral("목13-5 (목요일 21:00~다음 날 02:00: 자정을 넘습니다)\r\n"
                                                         "금13-5 (금요일 21:00~다음 날 02:00: 자정을 넘습니다)")},
        {QStringLiteral("목13-5 abc"), QStringLiteral("목13-5 (목요일 21:00~다음 날 02:00: 자정을 넘습니다)\r\nabc")},
        {QStringLiteral("월1-2 x 목13-5 금13-5 y z"),
         QStringLiteral("x\r\n목13-5 (목요일 21:00~다음 날 02:00: 자정을 넘습니다)\r\n"
                        "금13-5 (금요일 21:00~다음 날 02:00: 자정을 넘습니다)\r\ny z")},
        // as the catalogue keeps such entries, read as they are seen
        {QStringLiteral("목\u206013-5"), QStringLiteral("목13-5 (목요일 21:00~다음 날 02:00: 자정을 넘습니다)")},
        {QStringLiteral("수\u00a014-16"), QStringLiteral("수 14-16")},
    };
    const std::map<QString, QString> before = catalogueRow(QStringLiteral("010.001"));
    const QStringList listBefore = searchRow(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        editRow(1, [&](useredit &d) {
            d.Text1->setText(QStringLiteral("새 이름"));
            typeTime(d, c.typed);
            dialogs.answer(platform::vbOK);
            click(d.ButtonPlus3);
            ASSERT_FALSE(dialogs.calls().empty());
            expectMessage(dialogs.calls().back(), lead + QStringLiteral("\r\n\r\n") + c.named + QStringLiteral("\r\n\r\n") + hint,
                          kSaveFailedTitle, MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Text3->text(), c.typed);
            EXPECT_EQ(d.Text1->text(), QStringLiteral("새 이름"));
            click(d.ButtonPlus2);
        });
        EXPECT_EQ(catalogueRow(QStringLiteral("010.001")), before);
        EXPECT_EQ(searchRow(1), listBefore);
    }
}

// A course whose time the catalogue tells (no day letter, a time past midnight, hours after a
// blank) shows that time in the field as the lists show it, nothing unseen in it, and keeps it
// and its cells when the student changes only the room and the remarks: a time not changed is
// not read again.
TEST_F(UserBlocksTest, ATimeNotChangedIsKeptWithItsCells)
{
    const struct {
        QString stored, shown, cells;
    } cases[] = {
        {QStringLiteral("원격\u00a0실험"), QStringLiteral("원격 실험"), QStringLiteral(" ")},
        {QStringLiteral("목\u206013-5"), QStringLiteral("목13-5"), QString()},
        {QStringLiteral("월1-2 수\u00a014-16"), QStringLiteral("월1-2 수 14-16"), QStringLiteral("(3,2)(4,2)(5,2)(6,2)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        execute(QStringLiteral("UPDATE sugang SET fulltime='%1', nouse4='%2' WHERE Num='010.001'")
                    .arg(platform::sqlLiteralText(c.stored), platform::sqlLiteralText(c.cells)));
        fillSearchList();
        w->grdThis->setCellText(1, 8, c.stored);
        std::map<QString, QString> expected = catalogueRow(QStringLiteral("010.001"));
        editRow(1, [&](useredit &d) {
            EXPECT_EQ(d.Text3->text(), c.shown);
            d.Text4->setText(QStringLiteral("501-101"));
            d.Text5->setText(QStringLiteral("새 비고"));
            click(d.ButtonPlus3);
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_TRUE(dialogs.calls().empty()) << dialogs.calls().back().text.toStdString();
        expected[QStringLiteral("wheredong")] = QStringLiteral("501-101");
        expected[QStringLiteral("infobigo")] = QStringLiteral("새 비고");
        EXPECT_EQ(catalogueRow(QStringLiteral("010.001")), expected);
        EXPECT_EQ(w->grdThis->cellText(1, 8), c.stored);
        EXPECT_EQ(w->grdThis->cellText(1, 9), QStringLiteral("501-101"));
    }
}

// The board has blocks for six meetings, and the add refuses a course of more: the edit refuses
// such a time with the add's reason before it saves, and a time of six is saved and added.
TEST_F(UserBlocksTest, ATimeTheAddWouldRefuseIsRefusedBeforeTheSave)
{
    const std::map<QString, QString> before = catalogueRow(QStringLiteral("010.001"));
    editRow(1, [&](useredit &d) {
        typeTime(d, QStringLiteral("월1-1 화1-1 수1-1 목1-1 금1-1 토1-1 월5-1"));
        dialogs.answer(platform::vbOK);
        click(d.ButtonPlus3);
        ASSERT_FALSE(dialogs.calls().empty());
        expectMessage(dialogs.calls().back(),
                      QStringLiteral("너무 많은 강의시간대가 시간표 상에 등록되어 있습니다. 공간이 부족합니다."),
                      QStringLiteral("입력 불가"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_TRUE(d.isVisible());
        click(d.ButtonPlus2);
    });
    EXPECT_EQ(catalogueRow(QStringLiteral("010.001")), before);

    const size_t calls = dialogs.calls().size();
    editRow(1, [&](useredit &d) {
        typeTime(d, QStringLiteral("월1-1 화1-1 수1-1 목1-1 금1-1 토1-1"));
        click(d.ButtonPlus3);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(dialogs.calls().size(), calls);
    clickRow(1);
    click(w->command2);
    EXPECT_EQ(dialogs.calls().size(), calls);
    EXPECT_EQ(w->grdthis12->rows(), 1);
}

TEST_F(UserBlocksTest, UnreadableCatalogueEndsTheSaveWithTheFailure)
{
    QFile f(common::catalogPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();
    const QStringList listBefore = searchRow(1);
    editRow(1, [&](useredit &d) {
        d.Text1->setText(QStringLiteral("새 이름"));
        dialogs.answer(platform::vbOK);
        click(d.ButtonPlus3);
        expectMessage(dialogs.calls().back(), kSaveFailed, kSaveFailedTitle, MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(searchRow(1), listBefore);
}

// The catalogue's name a link to a catalogue elsewhere: the edit is saved in a file of the data
// folder's own that takes the link's place, and the file the link led to is not written.
TEST_F(UserBlocksTest, SaveReplacesALinkOfTheCataloguesNameInsteadOfWritingThroughIt)
{
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("Tavolin.mdb"));
    ASSERT_TRUE(QFile::rename(common::catalogPath(), target));
    ASSERT_TRUE(QFile::link(target, common::catalogPath()));
    const QByteArray targetBytes = testfiles::readAll(target);

    editRow(1, [&](useredit &d) {
        d.Text1->setText(QStringLiteral("새 이름"));
        click(d.ButtonPlus3);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(dialogs.calls().empty());
    EXPECT_TRUE(testfiles::readAll(target) == targetBytes) << "the file the link led to was written";
    EXPECT_FALSE(QFileInfo(common::catalogPath()).isSymLink());
    EXPECT_TRUE(QFileInfo(common::catalogPath()).isFile());
    EXPECT_EQ(catalogueRow(QStringLiteral("010.001"))[QStringLiteral("Name")], QStringLiteral("새 이름"));
    EXPECT_EQ(catalogueRow(QStringLiteral("020.001"))[QStringLiteral("Name")], QStringLiteral("법학"));
}

// ---------------------------------------------------------------------------------------------
// The lab-room chooser

TEST_F(UserBlocksTest, ChosenLabRoomReplacesEveryLabSection)
{
    editRow(1, [&](useredit &d) {
        d.Text4->setText(QStringLiteral("실습반,실습반"));
        onModal<timetable::selectsil>([](timetable::selectsil &s) {
            EXPECT_EQ(s.size(), QSize(288, 243));
            EXPECT_EQ(s.FramePlus1->title(), QStringLiteral("실습반 강의실 선택"));
            QStringList shown;
            for (QRadioButton *o : s.Option1)
                if (o->isVisibleTo(&s))
                    shown << o->text();
            EXPECT_EQ(shown, (QStringList{"301-101", "302-201"}));
            QTest::mouseClick(s.Option1[1], Qt::LeftButton, {}, QPoint(6, s.Option1[1]->height() / 2));
            EXPECT_TRUE(s.Option1[1]->isChecked());
            click(s.ButtonPlus3);
        });
        click(d.ButtonPlus1);
        EXPECT_EQ(d.Text4->text(), QStringLiteral("302-201,302-201"));
        // No "실습반" left: the button does nothing more.
        click(d.ButtonPlus1);
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
    });
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(UserBlocksTest, LabRoomLookupCases)
{
    const QString notFound =
        QStringLiteral("수강편람에서 선택하신 강의를 찾을 수 없습니다. 현재 선택하신 강의에서 실습반을 확인할 수 없습니다.");
    const struct {
        const char *name;
        std::function<void(UserBlocksTest &)> arrange;
        QString message, title;
        bool chooser;
        QStringList choices;
    } cases[] = {
        {"one blank", [](UserBlocksTest &) { execute(QStringLiteral("UPDATE sugang SET infohak=' '")); }, {}, {}, true,
         {" "}},
        {"no rooms", [](UserBlocksTest &) { execute(QStringLiteral("UPDATE sugang SET infohak=NULL")); }, {}, {}, true,
         {}},
        {"course not in the catalogue",
         [](UserBlocksTest &t) { t.state().setDetail(common::Detail::Labelsubnum, QStringLiteral("009")); }, notFound,
         QStringLiteral("수강편람 오류"), true, {}},
        {"no catalogue", [](UserBlocksTest &) { QFile::remove(common::catalogPath()); },
         QStringLiteral("Tavolin 수강편람 파일이 없습니다! 현재 선택하신 강의에서 실습반을 확인할 수 없습니다."),
         QStringLiteral("수강편람 생성 요청"), false, {}},
        {"unreadable catalogue",
         [](UserBlocksTest &) {
             QFile f(common::catalogPath());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         },
         QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."), QStringLiteral("파일 오류"), false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        editRow(1, [&](useredit &d) {
            c.arrange(*this);
            bool shown = false;
            if (c.chooser) {
                onModal<timetable::selectsil>([&](timetable::selectsil &s) {
                    shown = true;
                    QStringList offered;
                    for (QRadioButton *o : s.Option1)
                        if (o->isVisibleTo(&s))
                            offered << o->text();
                    EXPECT_EQ(offered, c.choices);
                    click(s.ButtonPlus3);
                });
            }
            if (!c.message.isEmpty())
                dialogs.answer(platform::vbOK);
            click(d.ButtonPlus1);
            EXPECT_EQ(shown, c.chooser);
            if (!c.message.isEmpty())
                expectMessage(dialogs.calls().back(), c.message, c.title, MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_EQ(d.Text4->text(), QStringLiteral("실습반"));
            EXPECT_TRUE(d.isVisible());
        });
    }
}

TEST_F(UserBlocksTest, LabRoomButtonFollowsTheRoomAtLoadOnly)
{
    editRow(2, [&](useredit &d) {
        d.Text4->setText(QStringLiteral("실습반"));
        EXPECT_FALSE(d.ButtonPlus1->isEnabled());
    });
}

// The course edit's text fields have the toolkit's right-click menu, which names Ctrl+X beside its
// cut, Ctrl+C beside its copy: with it open over the time box, those keys do what its items do, as
// they do over the main window's search box.
TEST_F(UserBlocksTest, TheCourseEditsFieldMenuCutsAndCopiesFromItsKeys)
{
    const struct {
        Qt::Key key;
        const char *left; // what the time box then holds
    } rows[] = {{Qt::Key_X, ""}, {Qt::Key_C, "월1-2"}};
    for (const auto &row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString());
        QGuiApplication::clipboard()->setText(QStringLiteral("붙여넣기"));
        editRow(1, [&](useredit &d) {
            QLineEdit *box = d.Text3;
            ASSERT_EQ(box->text(), QStringLiteral("월1-2"));
            box->setFocus();
            box->selectAll();
            QContextMenuEvent right(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
            QApplication::sendEvent(box, &right);
            QMenu *menu = nullptr;
            ASSERT_TRUE(waits::until([&menu] { return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())); }));
            QTest::keyClick(menu, row.key, Qt::ControlModifier);
            EXPECT_TRUE(waits::until([] { return !QApplication::activePopupWidget(); }))
                << "the menu stayed open";
            EXPECT_EQ(box->text(), QString::fromUtf8(row.left));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("월1-2"));
            if (QWidget *open = QApplication::activePopupWidget())
                open->close();
            click(d.ButtonPlus2);
        });
    }
}

// The course keeps its time and the student changes only the room, to one room per meeting
// ("A,B,C,D,E,F,G"): meetings in different rooms are not joined, so the add then finds seven
// meetings and refuses the course. The edit refuses that room with the add's reason before it
// saves, as it does for a typed time of seven meetings.
TEST_F(UserBlocksTest, ARoomThatLeavesTheCourseTooManyMeetingsIsRefusedBeforeTheSave)
{
    const QString time = QStringLiteral("월1-1 월2-1 화1-1 수1-1 목1-1 금1-1 토1-1");
    execute(QStringLiteral("UPDATE sugang SET fulltime='%1', wheredong='A' WHERE Num='010.001'").arg(time));
    fillSearchList();
    w->grdThis->setCellText(1, 8, time);
    w->grdThis->setCellText(1, 9, QStringLiteral("A"));
    // As the catalogue has it, the two Monday hours are one meeting and the course is added.
    clickRow(1);
    click(w->command2);
    ASSERT_EQ(w->grdthis12->rows(), 1);
    ASSERT_TRUE(dialogs.calls().empty());
    editing().undo();
    ASSERT_EQ(w->grdthis12->rows(), 0);

    const std::map<QString, QString> before = catalogueRow(QStringLiteral("010.001"));
    editRow(1, [&](useredit &d) {
        d.Text4->setText(QStringLiteral("A,B,C,D,E,F,G"));
        dialogs.answer(platform::vbOK);
        click(d.ButtonPlus3);
        ASSERT_FALSE(dialogs.calls().empty()) << "the room was saved";
        expectMessage(dialogs.calls().back(),
                      QStringLiteral("너무 많은 강의시간대가 시간표 상에 등록되어 있습니다. 공간이 부족합니다."),
                      QStringLiteral("입력 불가"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_TRUE(d.isVisible());
        click(d.ButtonPlus2);
    });
    dialogs.discardPending();
    EXPECT_EQ(catalogueRow(QStringLiteral("010.001")), before);
}

// Blanks a person cannot see around a time: a blank typed before "월1-2" (one after it is
// saved already), a blank after a told time the student left as it was, and a field of blanks
// alone. The time is read as it is seen; a field that looks empty is refused as empty, not for
// a day letter it seems to have.
TEST_F(UserBlocksTest, BlanksAroundATimeAreReadAsTheTimeIsSeen)
{
    const std::map<QString, QString> start = catalogueRow(QStringLiteral("010.001"));
    // " 월1-2": the time the field shows, saved with its meetings.
    editRow(1, [&](useredit &d) {
        typeTime(d, QStringLiteral(" 월1-2"));
        dialogs.answer(platform::vbOK);
        click(d.ButtonPlus3);
        EXPECT_FALSE(d.isVisible()) << dialogs.calls().back().text.toStdString();
        if (d.isVisible())
            click(d.ButtonPlus2);
    });
    dialogs.discardPending();
    {
        const std::map<QString, QString> row = catalogueRow(QStringLiteral("010.001"));
        EXPECT_EQ(row.at(QStringLiteral("fulltime")).trimmed(), QStringLiteral("월1-2"));
        EXPECT_EQ(row.at(QStringLiteral("nouse4")), start.at(QStringLiteral("nouse4")));
    }

    // "  ": a field that looks empty.
    editRow(1, [&](useredit &d) {
        typeTime(d, QStringLiteral("  "));
        dialogs.answer(platform::vbOK);
        click(d.ButtonPlus3);
        ASSERT_FALSE(dialogs.calls().empty());
        expectMessage(dialogs.calls().back(),
                      QStringLiteral("강의시간대를 입력해 주십시오. 시간이 정해지지 않은 강의는 미정으로 입력해 주십시오."),
                      kSaveFailedTitle, MsgButtons::OK, MsgIcon::Exclamation);
        click(d.ButtonPlus2);
    });
    dialogs.discardPending();

    // "원격 실험" kept, a blank after it: only the room is changed, as the person sees it.
    execute(QStringLiteral("UPDATE sugang SET fulltime='원격\u00a0실험', nouse4=' ' WHERE Num='010.001'"));
    fillSearchList();
    w->grdThis->setCellText(1, 8, QStringLiteral("원격\u00a0실험"));
    editRow(1, [&](useredit &d) {
        d.Text3->setFocus();
        QTest::keyClick(d.Text3, Qt::Key_End);
        QTest::keyClick(d.Text3, Qt::Key_Space);
        d.Text4->setText(QStringLiteral("501-101"));
        dialogs.answer(platform::vbOK);
        click(d.ButtonPlus3);
        EXPECT_FALSE(d.isVisible()) << dialogs.calls().back().text.toStdString();
        if (d.isVisible())
            click(d.ButtonPlus2);
    });
    dialogs.discardPending();
    const std::map<QString, QString> row = catalogueRow(QStringLiteral("010.001"));
    EXPECT_EQ(row.at(QStringLiteral("wheredong")), QStringLiteral("501-101"));
    EXPECT_EQ(common::shownTime(row.at(QStringLiteral("fulltime"))).trimmed(), QStringLiteral("원격 실험"));
}

// A time past midnight typed in the clock form the message itself suggests ("월(23:00-01:00)"), or
// as periods that run into the next day ("월14,15,16"), is named with the same reason as "월14-3":
// the student is told it runs past midnight, not only that it is no time.
TEST_F(UserBlocksTest, EveryFormOfATimePastMidnightIsNamedWithItsReason)
{
    for (const QString &typed : {QStringLiteral("월14-3"), QStringLiteral("월(23:00-01:00)"), QStringLiteral("화(23:00-24:30)"),
                                QStringLiteral("월14,15,16")}) {
        SCOPED_TRACE(typed.toStdString());
        const size_t before = dialogs.calls().size();
        editRow(1, [&](useredit &d) {
            typeTime(d, typed);
            dialogs.answer(platform::vbOK);
            click(d.ButtonPlus3);
            EXPECT_TRUE(d.isVisible());
            if (d.isVisible())
                click(d.ButtonPlus2);
        });
        dialogs.discardPending();
        ASSERT_GT(dialogs.calls().size(), before);
        const QString named = dialogs.calls().back().text.section(QStringLiteral("\r\n\r\n"), 1, 1);
        EXPECT_TRUE(named.startsWith(typed + QStringLiteral(" (")) && named.endsWith(QStringLiteral(": 자정을 넘습니다)")))
            << named.toStdString();
    }
}
