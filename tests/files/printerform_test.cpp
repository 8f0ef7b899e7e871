// The print window over a board of its own: the copy of the blocks, the options, the view, the
// saved pictures and the printed page; and the main window's print command that opens it.
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "files/Picture.h"
#include "files/Printerform.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/ButtonPlusColour.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/PlacedBlock.h"
#include "support/ButtonSign.h"
#include "support/ScriptedDialogs.h"
#include "support/ShownText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <memory>

using files::Printerform;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The expected texts are written out here in full, so a changed word in the print window fails a
// test. This one serves both as the window title and as the title of most of its message boxes.
const QString kTitle = QStringLiteral("Tavolin 시간표 출력");
const QString kSaveQuestion = QStringLiteral("지금 보이는 시간표를 그림 파일로 저장합니다. 계속하시겠습니까?");
// Expected in place of the ordinary save question when the smartphone option and the five-day
// arrangement are both on and no block lies on Friday.
const QString kMonToThuQuestion = QStringLiteral("금요일에도 강의가 없으므로, 가독성을 위해 월요일부터 목요일까지의 "
                                                 "시간표만 그림 파일로 저장합니다. 계속하시겠습니까?");
const QString kPrintQuestion = QStringLiteral("지금 보이는 시간표를 출력합니다. 계속하시겠습니까?");

// Day columns of the main window's grid.
constexpr int kMonday = 2, kTuesday = 3, kFriday = 6, kSaturday = 7;

// Compares channel by channel and ignores alpha. The tolerance is there for pictures read back
// from a JPG file, where lossy compression shifts colours a little; pictures taken from memory are
// compared exactly instead.
bool near(QColor a, QColor b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Block colours are kept as plain numbers. Expected colours go through the platform's own
// conversion, so no test depends on the order of the channels in the number.
QColor shown(int colourValue)
{
    return platform::qColorOf(colourValue);
}

// Each test fills the board and the list first, then calls open(), then works the controls of the
// window. Keep that order: the window shows a copy of the blocks, so changes to the board belong
// before it is opened.
class PrinterformTest : public ::testing::Test
{
protected:
    // The timetable list's columns up to the professor's.
    PrinterformTest()
    {
        for (int c = 1; c <= 4; ++c)
            list.addColumn(QString::number(c), QString());
    }
    // Block i of the main window: day column, half-hour rows, caption and tooltip.
    void place(int i, int col, int first, int last, const QString &caption, const QString &tooltip,
               qint32 colour = 0x336699)
    {
        // Both rows are inclusive: 3 to 5 is three half hours. Row 3 starts at 09:00, so row 1 is
        // 08:00. A \r in the caption separates its lines.
        common::Block b = placedBlock(col, first, last, caption, colour);
        b.tooltip = tooltip;
        board.setBlock(i, b);
    }
    // The Tuesday 09:00 to 10:30 block as block 1.
    void tuesday(const QString &caption = QStringLiteral("자료구조\r043-101"))
    {
        place(1, kTuesday, 3, 5, caption, QStringLiteral("3001.012 001"), 0x3366CC);
    }
    // Appends one lecture below the rows already there. Column 3 stays empty because these tests
    // do not need it. Number and section together are what a block's tooltip is matched against.
    void row(const QString &number, const QString &section, const QString &professor)
    {
        const int r = list.rows() + 1;
        list.setCellText(r, 1, number);
        list.setCellText(r, 2, section);
        list.setCellText(r, 4, professor);
    }
    // May be called again within a test: the new window is built first, then the assignment
    // destroys the old one. References to controls of the earlier window are dead after that.
    Printerform &open()
    {
        form = std::make_unique<Printerform>(files::PrinterformHost{board, list, QStringLiteral("2014년 1학기 시간표")});
        form->show();
        return *form;
    }
    // Needs open() first, as form is null until then. Indexes 0 to 64 are used here; 0 is a hidden
    // extra that the font commands leave alone, so loops over the blocks start at 1.
    platform::ButtonPlus &block(int i) { return *form->timecommand1[size_t(i)]; }
    // Four pictures of the empty grid lie on the sheet, one for each pairing of colour or grey
    // with six or five days. Listing all that are not hidden also catches two being shown at once,
    // which a check of the expected one alone would miss.
    QStringList gridsShown()
    {
        QStringList out;
        for (QLabel *l : {form->color6, form->color5, form->black6, form->black5})
            if (!l->isHidden())
                out << l->objectName();
        return out;
    }
    QString file(const char *name) { return m_files.filePath(QString::fromUtf8(name)); }
    // A save answered with OK, the file name and the closing box; the picture read back.
    QImage save(const QString &question)
    {
        const QString path = file("시간표.jpg");
        // A file left by an earlier save in the same test would otherwise be read back and hide a
        // save that wrote nothing.
        QFile::remove(path);
        ScriptedDialogs person;
        // The answers are used up in the order the dialogs appear: the question, the file dialog,
        // the closing box.
        person.answer(platform::vbOK).answerFile(path).answer(platform::vbOK);
        QTest::mouseClick(form->buttoncap, Qt::LeftButton);
        EXPECT_EQ(person.messages(), (QStringList{question, QStringLiteral("시간표가 저장되었습니다.")}));
        // Guards the indexing below. With too few dialogs the message check above has already
        // failed, and the test carries on without reading past the end.
        if (person.calls().size() == 3u) {
            expectMessage(person.calls()[0], question, kTitle, MsgButtons::OKCancel, MsgIcon::None);
            EXPECT_EQ(person.calls()[1].file.filter, QStringLiteral("JPG 그림 파일(*.JPG)|*.JPG"));
            EXPECT_EQ(person.calls()[1].file.title, QStringLiteral("시간표를 그림 파일로 저장합니다."));
            EXPECT_TRUE(person.calls()[1].file.overwritePrompt);
            EXPECT_TRUE(person.calls()[1].file.fileName.isEmpty());
            expectMessage(person.calls()[2], QStringLiteral("시간표가 저장되었습니다."), QStringLiteral("저장 완료"),
                          MsgButtons::OK, MsgIcon::Information);
        }
        // Gives a null image when the file is missing or unreadable. Callers therefore check the
        // size before they look at pixels.
        return QImageReader(path, "jpeg").read();
    }

    // Members are destroyed in reverse order, so the window goes before the list and the board it
    // was opened over. Keep form declared after both.
    common::Board board;
    platform::Grid list;
    std::unique_ptr<Printerform> form;
    QTemporaryDir m_files;
};

TEST_F(PrinterformTest, BlocksAreCopiedFromTheBoardOntoTheSheet)
{
    tuesday();
    place(2, kMonday, 1, 28, QStringLiteral("종일"), QStringLiteral("3002.001 001"));
    place(3, kTuesday, 7, 8, QStringLiteral("빠진 강의"), QStringLiteral("3003.001 001"));
    // Hidden before the window opens, so the copy has to carry over the hidden state as well as
    // the place and the text.
    board.hideBlock(3);
    open();

    EXPECT_EQ(form->windowTitle(), kTitle);
    EXPECT_EQ(form->Label1->text(), QStringLiteral("2014년 1학기 시간표"));
    // With six days a column is 100 wide and starts at 149 + 100 * (day - 2), so Tuesday is at
    // 249. A half hour is 30 high, starting at 95: row 3 gives 95 + 2 * 30 = 155, and three rows
    // less one pixel for the line give 89.
    EXPECT_EQ(block(1).geometry(), QRect(249, 155, 99, 89));
    EXPECT_EQ(block(1).caption(), QStringLiteral("자료구조\r043-101"));
    EXPECT_EQ(block(1).toolTip(), QStringLiteral("3001.012 001"));
    EXPECT_EQ(block(1).themeColor(), 0x3366CC);
    EXPECT_FALSE(block(1).isHidden());
    EXPECT_EQ(block(2).geometry(), QRect(149, 95, 99, 839));
    EXPECT_TRUE(block(3).isHidden());
    // A hidden block still gets its size, two rows giving 2 * 30 - 1 = 59, but it is not moved to
    // its column and stays at 0, 0.
    EXPECT_EQ(block(3).geometry(), QRect(0, 0, 99, 59));
    EXPECT_TRUE(block(0).isHidden());
    EXPECT_FALSE(form->fridayused);
    EXPECT_TRUE(form->Check1->isEnabled());
    EXPECT_TRUE(form->buttoncolor->latched());
    EXPECT_FALSE(form->Buttonblack->latched());
    EXPECT_EQ(gridsShown(), QStringList{"color6"});
    EXPECT_EQ(form->Combo1->currentText(), QStringLiteral("100%"));
    EXPECT_EQ(form->Combo1->count(), 3);
    EXPECT_EQ(form->Combo1->itemText(2), QStringLiteral("50%"));
    // The main window's blocks are not touched.
    EXPECT_EQ(board.block(1).left, 173);

    // Five days share the width of six, so a column grows from 100 to 120. Monday keeps its left
    // edge of 149 and Tuesday moves to 149 + 120 = 269. Unticking must bring back the exact first
    // places, with no drift.
    form->Check1->setChecked(true);
    EXPECT_EQ(block(1).geometry(), QRect(269, 155, 119, 89));
    EXPECT_EQ(block(2).geometry(), QRect(149, 95, 119, 839));
    EXPECT_EQ(gridsShown(), QStringList{"color5"});
    form->Check1->setChecked(false);
    EXPECT_EQ(block(1).geometry(), QRect(249, 155, 99, 89));
    EXPECT_EQ(block(2).geometry(), QRect(149, 95, 99, 839));
    EXPECT_EQ(gridsShown(), QStringList{"color6"});
}

TEST_F(PrinterformTest, SaturdayAndFridayBlocksDecideTheFiveDayOptions)
{
    // Saturday has no column in the five-day arrangement, so a block there disables Check1, and
    // Check3 then has to leave it unticked. A Friday block is only noted in fridayused, which
    // later decides whether Friday may be cut from the picture.
    const struct {
        int col;
        bool friday, check1Enabled, check1AfterCheck3;
    } cases[] = {
        {kTuesday, false, true, true},
        {kFriday, true, true, true},
        {kSaturday, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.col);
        // Clears the block of the previous case; a Saturday block left over would change the
        // result of the next one.
        board.freeBlock(2);
        place(2, c.col, 1, 2, QStringLiteral("가"), QStringLiteral("3001.001 001"));
        open();
        EXPECT_EQ(form->fridayused, c.friday);
        EXPECT_EQ(form->Check1->isEnabled(), c.check1Enabled);
        // Check3 is the smartphone option. It hides the title and also ticks Check1 where that is
        // allowed; unticking it brings back the title alone.
        form->Check3->setChecked(true);
        EXPECT_TRUE(form->Label1->isHidden());
        EXPECT_EQ(form->Check1->isChecked(), c.check1AfterCheck3);
        form->Check3->setChecked(false);
        EXPECT_FALSE(form->Label1->isHidden());
        EXPECT_EQ(form->Check1->isChecked(), c.check1AfterCheck3); // left as it is
    }
}

TEST_F(PrinterformTest, GreyModeAndBackToEachBlocksOwnColour)
{
    tuesday();
    place(2, kMonday, 1, 2, QStringLiteral("가"), QStringLiteral("3002.001 001"), 0x00C0FF);
    open();
    QTest::mouseClick(form->Buttonblack, Qt::LeftButton);
    // Grey covers all 64 blocks, used or not. ASSERT stops at the first wrong one rather than
    // reporting up to 64 failures.
    for (int i = 1; i <= 64; ++i)
        ASSERT_EQ(shown(block(i).themeColor()), QColor(160, 160, 160)) << i;
    EXPECT_TRUE(form->Buttonblack->latched());
    EXPECT_FALSE(form->buttoncolor->latched());
    EXPECT_EQ(gridsShown(), QStringList{"black6"});
    form->Check1->setChecked(true);
    EXPECT_EQ(gridsShown(), QStringList{"black5"});

    // Each block's own colour has to come back after being painted over, and an unused block
    // returns to the board's free colour. The five-day choice made in grey mode stays, hence
    // color5 and not color6.
    QTest::mouseClick(form->buttoncolor, Qt::LeftButton);
    EXPECT_EQ(block(1).themeColor(), 0x3366CC);
    EXPECT_EQ(block(2).themeColor(), 0x00C0FF);
    EXPECT_EQ(block(64).themeColor(), common::Board::kFreeColour);
    EXPECT_TRUE(form->buttoncolor->latched());
    EXPECT_FALSE(form->Buttonblack->latched());
    EXPECT_EQ(gridsShown(), QStringList{"color5"});
    // A latched button's click does nothing.
    QTest::mouseClick(form->buttoncolor, Qt::LeftButton);
    EXPECT_TRUE(form->buttoncolor->latched());
}

// The two captionless size buttons beside the font-name button draw their arrows, up for the
// larger text and down for the smaller, also greyed when a step is no longer possible, on a
// screen at 100 % and at 150 %.
TEST_F(PrinterformTest, FontSizeButtonsDrawTheirArrows)
{
    tuesday();
    open();
    // One step up is the limit from the starting size, so this single click leaves the button
    // greyed, as the first case needs.
    QTest::mouseClick(form->fontup, Qt::LeftButton);
    ASSERT_FALSE(form->fontup->isEnabled());
    const struct {
        const char *what;
        platform::ButtonPlus *button;
        ButtonSign sign;
    } cases[] = {
        {"fontup, disabled at the largest size", form->fontup, ButtonSign::ArrowUp},
        {"fontdown", form->fontdown, ButtonSign::ArrowDown},
    };
    for (const qreal scale : {1.0, 1.5})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(scale));
            EXPECT_TRUE(c.button->caption().isEmpty());
            EXPECT_STREQ(buttonSignName(signOf(drawnAt(*c.button, scale))), buttonSignName(c.sign));
        }
    // A step down makes the larger size possible again, so the arrow is now checked on the enabled
    // button too.
    QTest::mouseClick(form->fontdown, Qt::LeftButton);
    EXPECT_STREQ(buttonSignName(signOf(drawnAt(*form->fontup, 1.0))), buttonSignName(ButtonSign::ArrowUp));
}

TEST_F(PrinterformTest, FontCommands)
{
    tuesday();
    open();
    EXPECT_EQ(block(1).font().pointSizeF(), 11.25);
    // QFont::family() returns the name that was asked for, not the font found for it, so these
    // checks do not depend on which fonts are installed.
    EXPECT_EQ(block(1).font().family(), QStringLiteral("Arial"));

    QTest::mouseClick(form->fontup, Qt::LeftButton);
    EXPECT_EQ(block(1).font().pointSizeF(), 12.25);
    EXPECT_EQ(block(64).font().pointSizeF(), 12.25);
    EXPECT_EQ(block(0).font().pointSizeF(), 11.25); // block 0 is never touched
    EXPECT_FALSE(form->fontup->isEnabled());
    EXPECT_TRUE(form->fontdown->isEnabled());
    // The range is one step above the starting size and two below it: 12.25, 11.25, 10.25, 9.25.
    // The matching button is disabled at either end.
    for (double expected : {11.25, 10.25, 9.25}) {
        QTest::mouseClick(form->fontdown, Qt::LeftButton);
        EXPECT_EQ(block(1).font().pointSizeF(), expected);
    }
    EXPECT_FALSE(form->fontdown->isEnabled());
    EXPECT_TRUE(form->fontup->isEnabled());

    // The button's caption names the font the next click will set, not the one in use. It starts
    // by offering 돋움, and the two fonts then alternate.
    const struct {
        const char *family, *caption;
    } names[] = {{"돋움", "맑은 고딕체로 바꾸기"}, {"맑은 고딕", "돋움체로 바꾸기"}, {"돋움", "맑은 고딕체로 바꾸기"}};
    EXPECT_EQ(form->ButtonPlus1->caption(), QStringLiteral("돋움체로 바꾸기"));
    for (const auto &n : names) {
        QTest::mouseClick(form->ButtonPlus1, Qt::LeftButton);
        EXPECT_EQ(block(5).font().family(), QString::fromUtf8(n.family));
        EXPECT_EQ(form->ButtonPlus1->caption(), QString::fromUtf8(n.caption));
    }

    QTest::mouseClick(form->ButtonPlus2, Qt::LeftButton);
    EXPECT_TRUE(block(1).font().bold());
    EXPECT_TRUE(form->ButtonPlus2->latched());
    QTest::mouseClick(form->ButtonPlus2, Qt::LeftButton);
    EXPECT_FALSE(block(1).font().bold());
    EXPECT_FALSE(form->ButtonPlus2->latched());

    // The font dialog: a cancel changes nothing; a choice sets every block, and nothing else.
    const QFont before = block(1).font();
    QFont chosen(QStringLiteral("NanumGothic"));
    chosen.setPointSizeF(20);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setUnderline(true);
    {
        ScriptedDialogs person;
        // Answers for two clicks: the first cancels the font dialog, the second accepts the chosen
        // font.
        person.cancelFont().answerFont(chosen);
        QTest::mouseClick(form->ButtonPlus3, Qt::LeftButton);
        EXPECT_EQ(block(1).font(), before);
        QTest::mouseClick(form->ButtonPlus3, Qt::LeftButton);
        EXPECT_EQ(person.calls()[0].owner, form.get());
    }
    for (int i : {1, 64}) {
        const QFont f = block(i).font();
        EXPECT_EQ(f.family(), QStringLiteral("NanumGothic"));
        EXPECT_EQ(f.pointSizeF(), 20.0);
        EXPECT_TRUE(f.bold() && f.italic() && f.underline());
        EXPECT_FALSE(f.strikeOut());
    }
    // The dialog changes the blocks only. The bold button stays unlatched although the chosen font
    // is bold, and the font-name button keeps its last caption.
    EXPECT_FALSE(form->ButtonPlus2->latched());
    EXPECT_EQ(form->ButtonPlus1->caption(), QStringLiteral("맑은 고딕체로 바꾸기"));
    // The steps are counted afresh from the chosen size. Before the dialog the text was two steps
    // down; now one step, from 20 to 21, already reaches the upper limit.
    EXPECT_TRUE(form->fontup->isEnabled());
    QTest::mouseClick(form->fontup, Qt::LeftButton);
    EXPECT_EQ(block(1).font().pointSizeF(), 21.0);
    EXPECT_FALSE(form->fontup->isEnabled());
}

TEST_F(PrinterformTest, CodeAndProfessorLinesAndBack)
{
    tuesday();
    // The tooltip is number, space, section. Here the section is empty, so a trailing space is
    // left, which the window has to drop from both the tooltip and the code line.
    place(2, kMonday, 1, 2, QStringLiteral("세미나\r101"), QStringLiteral("3002.001 "));
    place(3, kMonday, 5, 6, QStringLiteral("동아리\r학생회관"), QStringLiteral("999.999 001"));
    row(QStringLiteral("3001.012"), QStringLiteral("001"), QStringLiteral("김민수"));
    row(QStringLiteral("3002.001"), QString(), QStringLiteral("이영희"));
    // Section 002 is not named by block 2, but with no section in its tooltip every row of the
    // number counts, so this professor is listed after the one above.
    row(QStringLiteral("3002.001"), QStringLiteral("002"), QStringLiteral("박철수"));
    // This row matches block 3 exactly, yet the block must get neither line: 999.999 is left out
    // of both options.
    row(QStringLiteral("999.999"), QStringLiteral("001"), QStringLiteral("나"));
    // A second row for block 1 with a blank professor. It must not add an empty line to the
    // caption.
    row(QStringLiteral("3001.012"), QStringLiteral("001"), QStringLiteral(" "));
    open();
    const QStringList before{block(1).caption(), block(2).caption(), block(3).caption()};

    form->Check2->setChecked(true);
    form->Check4->setChecked(true);
    // The code goes above the caption and the professor below, joined by \r\n, while the line
    // break inside the caption remains a bare \r.
    EXPECT_EQ(block(1).caption(), QStringLiteral("3001.012 001\r\n자료구조\r043-101\r\n김민수"));
    // A section left empty: the number alone, and every row of the number gives its line.
    EXPECT_EQ(block(2).toolTip(), QStringLiteral("3002.001"));
    EXPECT_EQ(block(2).caption(), QStringLiteral("3002.001\r\n세미나\r101\r\n이영희\r\n박철수"));
    EXPECT_EQ(block(3).caption(), QStringLiteral("동아리\r학생회관"));

    // Each option takes away its own line and leaves the other's, and with both off the captions
    // must equal the first ones to the letter.
    form->Check2->setChecked(false);
    EXPECT_EQ(block(1).caption(), QStringLiteral("자료구조\r043-101\r\n김민수"));
    form->Check4->setChecked(false);
    EXPECT_EQ((QStringList{block(1).caption(), block(2).caption(), block(3).caption()}), before);
}

TEST_F(PrinterformTest, ScrollPositionsAndWheelNotches)
{
    open();
    // Each scroll step moves both frames up by 280 and keeps them 136 apart: 8 - 280 = -272 and
    // 144 - 280 = -136.
    const struct {
        int value, frame1, frame2;
    } positions[] = {{0, 8, 144}, {1, -272, -136}, {2, -552, -416}};
    for (const auto &p : positions) {
        form->ScrollbarPlus1->setValue(p.value);
        EXPECT_EQ(form->frame1->y(), p.frame1);
        EXPECT_EQ(form->frame2->y(), p.frame2);
    }
    // Builds one wheel event by hand, 120 being a single notch, and sends it straight to the
    // window, so the effect can be checked at once without running the event loop.
    auto notch = [this](int delta) {
        QWheelEvent wheel(QPointF(400, 300), form->mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(form.get(), &wheel);
    };
    form->ScrollbarPlus1->setValue(0);
    notch(-120); // towards the person, from the top: the bottom
    EXPECT_EQ(form->ScrollbarPlus1->value(), 2);
    EXPECT_EQ(form->frame2->y(), -416);
    // Upwards a notch goes one step at a time, unlike the jump down above. The last of the three
    // upward notches arrives at 0 already and must stay there.
    notch(120);
    EXPECT_EQ(form->ScrollbarPlus1->value(), 1);
    EXPECT_EQ(form->frame1->y(), -272);
    notch(120);
    notch(120);
    EXPECT_EQ(form->ScrollbarPlus1->value(), 0);
}

TEST_F(PrinterformTest, SavedPicturesInTheirThreeSizes)
{
    // The caption is left empty so that no letter covers the pixel sampled in the middle of the
    // block.
    tuesday(QString());
    open();
    const QColor blue = shown(0x3366CC);

    QImage normal = save(kSaveQuestion);
    ASSERT_EQ(normal.size(), QSize(799, 958));
    EXPECT_TRUE(near(normal.pixelColor(298, 199), blue));

    form->Check3->setChecked(true); // ticks Check1: no Friday, so Monday to Thursday
    const QImage monToThu = save(kMonToThuQuestion);
    // The smartphone pictures cut 48 from the left of the sheet and 64 from the top. Four columns
    // of 120 end at 149 + 480 = 629, and 629 - 48 = 581. The height is 29 rows of 30 and a closing
    // line, 871.
    ASSERT_EQ(monToThu.size(), QSize(581, 871));
    EXPECT_TRUE(near(monToThu.pixelColor(328 - 48, 135), blue)); // moved right by 20, wider

    // Without the five-day arrangement the whole week is saved: six columns of 100 end at 749, and
    // 749 - 48 = 701. The question goes back to the ordinary one.
    form->Check1->setChecked(false);
    const QImage smartphone = save(kSaveQuestion);
    ASSERT_EQ(smartphone.size(), QSize(701, 871));
    EXPECT_TRUE(near(smartphone.pixelColor(250, 135), blue));

    form->Check3->setChecked(false);
    normal = save(kSaveQuestion);
    EXPECT_EQ(normal.size(), QSize(799, 958));
    // The view was never moved.
    EXPECT_EQ(form->ScrollbarPlus1->value(), 0);
}

// Leaving out Friday takes the smartphone option as well. Five days alone keep the full sheet and
// its question, even when Friday is empty.
TEST_F(PrinterformTest, NormalPictureWithFiveDaysAndNoFridayAsksTheFirstQuestion)
{
    tuesday(QString());
    open();
    form->Check1->setChecked(true);
    const QImage picture = save(kSaveQuestion);
    ASSERT_EQ(picture.size(), QSize(799, 958));
    EXPECT_TRUE(near(picture.pixelColor(320, 199), shown(0x3366CC)));
}

TEST_F(PrinterformTest, CancelledSaveWritesNothingAndAFailedWriteIsReported)
{
    tuesday();
    open();
    {
        ScriptedDialogs person;
        // The first click is cancelled at the question, the second at the file dialog, where an
        // empty name means cancel. That makes 1 + 2 = 3 dialogs and no closing box.
        person.answer(platform::vbCancel).answer(platform::vbOK).answerFile(QString());
        QTest::mouseClick(form->buttoncap, Qt::LeftButton);
        QTest::mouseClick(form->buttoncap, Qt::LeftButton);
        EXPECT_EQ(person.calls().size(), 3u);
    }
    EXPECT_TRUE(QDir(m_files.path()).isEmpty());

    // The folder in this path does not exist, so the file cannot be created. The third dialog must
    // then be a warning and not the box that reports a finished save.
    const QString target = file("없는 폴더/시간표.jpg");
    ScriptedDialogs person;
    person.answer(platform::vbOK).answerFile(target).answer(platform::vbOK);
    QTest::mouseClick(form->buttoncap, Qt::LeftButton);
    ASSERT_EQ(person.calls().size(), 3u);
    EXPECT_EQ(person.calls()[2].title, kTitle);
    EXPECT_EQ(person.calls()[2].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(person.calls()[2].text.isEmpty());
    EXPECT_NE(person.calls()[2].text, QStringLiteral("시간표가 저장되었습니다."));
    EXPECT_TRUE(QDir(m_files.path()).isEmpty());
    // The next save dialog starts without a name.
    person.answer(platform::vbOK).answerFile(QString());
    QTest::mouseClick(form->buttoncap, Qt::LeftButton);
    // Calls 0 to 2 belong to the failed save and 3 is the new question, so 4 is the new file
    // dialog.
    EXPECT_TRUE(person.calls()[4].file.fileName.isEmpty());
}

// The page size of a PDF file's first page, in points.
QSizeF pdfPage(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character, so the binary parts of the file cannot upset the
    // search for the page box.
    const QString text = QString::fromLatin1(f.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]")).match(text);
    // Without a match the size is invalid and counts as empty, the same as for a file that would
    // not open. The caller checks for that before comparing width and height.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

TEST_F(PrinterformTest, PrintsThePageInTheChosenOrientation)
{
    tuesday();
    open();
    const struct {
        QPageLayout::Orientation orientation;
        bool wide;
    } cases[] = {{QPageLayout::Landscape, true}, {QPageLayout::Portrait, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.orientation));
        const QString pdf = file(c.wide ? "wide.pdf" : "tall.pdf");
        ScriptedDialogs person;
        person.answer(platform::vbOK).answerPrinter(pdf, c.orientation);
        QTest::mouseClick(form->Buttonprint, Qt::LeftButton);
        // Two dialogs and no more: a page that prints well ends without a closing message.
        ASSERT_EQ(person.calls().size(), 2u);
        expectMessage(person.calls()[0], kPrintQuestion, kTitle, MsgButtons::OKCancel, MsgIcon::None);
        EXPECT_EQ(person.calls()[1].kind, DialogKind::Print);
        const QSizeF page = pdfPage(pdf);
        ASSERT_FALSE(page.isEmpty());
        EXPECT_EQ(page.width() > page.height(), c.wide);
    }
    // The orientation turns the paper, not the picture, which keeps its size after both runs.
    EXPECT_EQ(form->Picture1().size(), QSize(799, 958));
}

TEST_F(PrinterformTest, PrintoutIgnoresTheSmartphoneOptionAndCancelsSilently)
{
    tuesday(QString());
    open();
    // The smartphone option (which ticks the five-day arrangement) leaves the printout the
    // whole sheet: the block where the sheet has it, not cut from the grid's corner.
    form->Check3->setChecked(true);
    ScriptedDialogs person;
    person.answer(platform::vbOK).cancelPrinter();
    QTest::mouseClick(form->Buttonprint, Qt::LeftButton);
    // The print dialog was cancelled, yet the picture is there: it is put together before the
    // dialog opens.
    const QImage printout = form->Picture1();
    ASSERT_EQ(printout.size(), QSize(799, 958));
    // Tuesday is at 269 with width 119 here, so 328 is its middle. In a picture cut at 48, 64 the
    // same spot would be at 280, 135, which on the whole sheet is empty white; the two checks
    // together tell the sheets apart.
    EXPECT_EQ(printout.pixelColor(328, 199), shown(0x3366CC));
    EXPECT_EQ(printout.pixelColor(328 - 48, 199 - 64), Qt::white);

    person.answer(platform::vbCancel); // at the question: no print dialog
    QTest::mouseClick(form->Buttonprint, Qt::LeftButton);
    // The question and the print dialog from the first click, then the question from the second.
    // Neither cancel brings up a message of its own.
    EXPECT_EQ(person.calls().size(), 3u);
    EXPECT_EQ(person.messages().size(), 2);
    EXPECT_TRUE(QDir(m_files.path()).isEmpty());
}

TEST_F(PrinterformTest, PrinterThatCannotStartThePageIsReported)
{
    tuesday();
    open();
    ScriptedDialogs person;
    // Printing to a file in a folder that does not exist makes the start of the page fail, so the
    // third answer closes the warning.
    person.answer(platform::vbOK).answerPrinter(file("없는 폴더/인쇄.pdf"), QPageLayout::Portrait).answer(platform::vbOK);
    QTest::mouseClick(form->Buttonprint, Qt::LeftButton);
    ASSERT_EQ(person.calls().size(), 3u);
    expectMessage(person.calls()[2],
                  QStringLiteral("프린터가 시간표 인쇄를 시작하지 못했습니다. 프린터의 상태를 확인한 후 다시 시도해 주세요."),
                  kTitle, MsgButtons::OK, MsgIcon::Exclamation);
}

// ---- the main window's print command ----

class PrintCommandTest : public LoadedWindowTest
{
protected:
    app::ScreenInfo screen() const override
    {
        app::ScreenInfo info;
        info.heightPx = 700; // the window's scroll bar shows
        return info;
    }
    void catalogue(const QString &log)
    {
        // Starts from a new file each time, so the term of an earlier call cannot remain. An empty
        // text leaves the log table without rows, which is a case of its own.
        QFile::remove(common::catalogPath());
        common::createCatalog();
        if (log.isEmpty())
            return;
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('%1', 'x')").arg(platform::sqlLiteralText(log)));
    }
    // Runs item 12 and reports what the print window showed.
    QString printTitleShown()
    {
        QString title;
        // Has to be set up before the trigger, because the command does not return while the print
        // window is open. Closing the window here is what lets it go on. The title stays empty if
        // no window appears.
        onModal<Printerform>([&title](Printerform &f) {
            title = f.Label1->text();
            f.close();
        });
        w->MNUFile[12]->trigger();
        return title;
    }
};

TEST_F(PrintCommandTest, TitleFromTheCatalogueTerm)
{
    // The fixed title is expected both before a catalogue is made here and with one whose log is
    // empty.
    EXPECT_EQ(printTitleShown(), QStringLiteral("Tavolin TimeTable"));
    catalogue(QString());
    EXPECT_EQ(printTitleShown(), QStringLiteral("Tavolin TimeTable"));
    catalogue(QStringLiteral("2014 여름학기 수강편람"));
    EXPECT_EQ(printTitleShown(), QStringLiteral("2014년 여름 계절학기 시간표"));
    // Opening the print window also stores the year and term it read in the shared state; the
    // summer term is kept as S.
    EXPECT_EQ(state().catyear, QStringLiteral("2014"));
    EXPECT_EQ(state().catterm, QStringLiteral("S"));
    catalogue(QStringLiteral("2014 1학기 수강편람"));
    EXPECT_EQ(printTitleShown(), QStringLiteral("2014년 1학기 시간표"));
}

TEST_F(PrintCommandTest, PreviewGoneWindowAtItsTopAndBlocksCopied)
{
    common::Block b = placedBlock(kTuesday, 3, 5, QStringLiteral("자료구조\r043-101"));
    b.tooltip = QStringLiteral("3001.012 001");
    state().board.setBlock(1, b);
    common::Block preview = placedBlock(kFriday, 3, 4, QStringLiteral("미리보기"), 0x808080);
    state().board.setBlock(66, preview);
    // Block 66 is the preview and controlshap points at it. The command has to hide the preview
    // and set the value back to 65 before the blocks are copied.
    state().controlshap = 66;
    ASSERT_FALSE(w->Scrollbar->isHidden());
    // Moves the main window away from its top, which is possible only because the low screen makes
    // the bar appear. The command must bring it back to 0.
    w->Scrollbar->setValue(2);

    // A fill reading the catalogue keeps its record set: the title is read beside it.
    catalogue(QStringLiteral("2014 1학기 수강편람"));
    platform::Database db = common::openCatalog();
    // A second row with the same term, so the title is the same whichever row is read, while
    // logtime tells which row the open record set stands on.
    db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', 'y')"));
    platform::RecordSet fill = db.openRecordset(QStringLiteral("SELECT * FROM log"));
    state().catrs = &fill;

    QRect copied;
    // Starting values that cannot pass the checks below, in case the print window never opens.
    int scroll = -1;
    bool modal = false;
    onModal<Printerform>([&](Printerform &f) {
        copied = f.timecommand1[1]->geometry();
        modal = f.isModal();
        // Read while the print window is still open, which shows that the main window went to its
        // top beforehand and not after closing.
        scroll = w->Scrollbar->value();
        f.close();
    });
    w->MNUFile[12]->trigger();
    EXPECT_TRUE(modal);
    EXPECT_EQ(copied, QRect(249, 155, 99, 89));
    EXPECT_EQ(scroll, 0);
    EXPECT_EQ(state().controlshap, 65);
    EXPECT_FALSE(state().board.block(66).visible);
    EXPECT_EQ(state().catrs, &fill);
    // Still on the first row, so reading the title did not move the record set of the running
    // fill.
    ASSERT_FALSE(fill.eof());
    EXPECT_EQ(fill.text(QStringLiteral("logtime")), QStringLiteral("x"));
    // The record set is local to this test and the window outlives it, so the shared pointer must
    // be cleared before the test ends.
    state().catrs = nullptr;
}

} // namespace

TEST_F(PrinterformTest, TitleAndBlockTooltipsFromOutsideShowAsText)
{
    // Qt labels and tooltips take text that looks like HTML as rich text unless told otherwise.
    // The tags would then vanish from view, so the check is that they are shown letter for letter.
    const QString title = QStringLiteral("<b>2014</b>년 <i>1</i>학기 시간표");
    const QString key = QStringLiteral("<img src=\"file:///etc/hostname\"> 001");
    place(1, kTuesday, 3, 5, QStringLiteral("<b>자료구조</b>\r043-101"), key);
    form = std::make_unique<Printerform>(files::PrinterformHost{board, list, title});
    form->show();
    EXPECT_EQ(shownText(*form->Label1), title);
    // Starts as true so that the check below passes only if shownToolTip really reports that no
    // picture was drawn.
    bool picture = true;
    EXPECT_EQ(shownToolTip(block(1), &picture), key);
    EXPECT_FALSE(picture);
    EXPECT_EQ(block(1).displayedText(), QStringLiteral("<b>자료구조</b>\n043-101"));
}

TEST_F(PrinterformTest, ComposedPicturesRunOnAcrossTheTwoPieces)
{
    // A block across the seam (Monday, all day) and one above it.
    tuesday();
    place(2, kMonday, 1, 28, QStringLiteral("종일"), QStringLiteral("3002.001 001"));
    open();
    // The grid lines down the period column: one pixel each, 30 rows apart, nothing between.
    auto expectOneLinePerRow = [](const QImage &picture, int x, int gridTop) {
        const QColor line(191, 191, 191);
        for (int y = gridTop; y <= gridTop + 870 && y < picture.height(); ++y) {
            const bool onLine = (y - gridTop) % 30 == 0;
            EXPECT_EQ(picture.pixelColor(x, y) == line, onLine) << "row " << y;
        }
    };
    // The printout: the sheet's rows 0 to 954 as drawn in one piece.
    {
        // The reference is taken in one piece before the click. It is 798 by 955, slightly smaller
        // than the printout of 799 by 958, so only that part is compared, pixel for pixel.
        const QImage sheet = files::CaptureWindow(form->frame2, 1, 1, 798, 955);
        ScriptedDialogs person;
        person.answer(platform::vbOK).cancelPrinter();
        QTest::mouseClick(form->Buttonprint, Qt::LeftButton);
        const QImage printout = form->Picture1();
        ASSERT_EQ(printout.size(), QSize(799, 958));
        EXPECT_EQ(printout.copy(0, 0, 798, 955), sheet);
        expectOneLinePerRow(printout, 60, 64);
    }
    // The smartphone picture (Monday to Thursday here): the grid area in one piece.
    {
        form->Check3->setChecked(true);
        // Captured after the option is ticked, since that moves the blocks into the five-day
        // arrangement.
        const QImage sheet = files::CaptureWindow(form->frame2, 1, 1, 798, 955);
        ScriptedDialogs person;
        // An empty name cancels the save, but the picture has been composed by then and can be
        // compared without JPG losses.
        person.answer(platform::vbOK).answerFile(QString());
        QTest::mouseClick(form->buttoncap, Qt::LeftButton);
        const QImage picture = form->Picture1();
        ASSERT_EQ(picture.size(), QSize(581, 871));
        // The same cut as in the saved picture, from 48, 64. The period column checked at 60 in
        // the printout is therefore at 60 - 48 = 12 here, and the grid begins at row 0.
        EXPECT_EQ(picture, sheet.copy(48, 64, 581, 871));
        expectOneLinePerRow(picture, 12, 0);
    }
}
