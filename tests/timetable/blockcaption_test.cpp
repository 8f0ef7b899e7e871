// A block's caption as it is drawn: on the main window's board, on the print window's sheet at its
// font sizes and options, and in the pictures both save. One-hour blocks of courses added through
// the add path, one with a memo: no line is cut at the block's edges, the room is always whole,
// and the text is readable on every block colour the programs use.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "common/core/SettingsFiles.h"
#include "files/Picture.h"
#include "files/Printerform.h"
#include "lists/core/CourseDetail.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/ButtonPlusColour.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "timetable/TimetableBoard.h"
#include "timetable/core/UserBlock.h"
#include "timetable/userdefine.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using common::Detail;
using platform::ButtonPlus;
using platform::CaptionLine;

namespace {

struct Course {
    QString num, sub, name, time, where;
    QString tooltip() const { return num + QLatin1Char(' ') + sub; }
};

// The two courses of the demo catalogue whose names need two lines in a one-hour block.
const Course kOde{QStringLiteral("1035.041"), QStringLiteral("009"), QStringLiteral("한국 미분방정식 연습"),
                  QStringLiteral("화2-1 수2-1"), QStringLiteral("14-233")};
const Course kAccounting{QStringLiteral("0552.673"), QStringLiteral("003"), QStringLiteral("한국 회계원리 특강"),
                         QStringLiteral("화9-1 금9-1"), QStringLiteral("58-379")};
// A one-hour block that gets a memo as its third line.
const Course kPoetry{QStringLiteral("0301.214"), QStringLiteral("001"), QStringLiteral("한국 현대시의 이해"),
                     QStringLiteral("목5-1"), QStringLiteral("7-102")};
const QString kMemo = QStringLiteral("중간고사 범위 3장부터 5장까지");

bool differs(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) > tolerance || std::abs(a.green() - b.green()) > tolerance
        || std::abs(a.blue() - b.blue()) > tolerance;
}

// What a drawing of a block shows at its edges: the text pixels (those off the face colour by
// more than `tolerance`) in the rows just inside its one-pixel border, and inside the room's
// line. `block` is where the block lies in `image`; `inset` leaves rows beside the border out
// where a lossy picture smears it.
struct Ink {
    int atTop = 0, atBottom = 0, inRoom = 0;
};
Ink inkOf(const QImage &image, const QRect &block, QColor face, const QRect &roomBox, int tolerance, int inset)
{
    Ink ink;
    const int top = block.top() + 1 + inset, bottom = block.bottom() - 1 - inset;
    for (int x = block.left() + 1 + inset; x <= block.right() - 1 - inset; ++x) {
        ink.atTop += differs(image.pixelColor(x, top), face, tolerance) ? 1 : 0;
        ink.atBottom += differs(image.pixelColor(x, bottom), face, tolerance) ? 1 : 0;
    }
    for (int y = roomBox.top(); y <= roomBox.bottom(); ++y)
        for (int x = roomBox.left(); x <= roomBox.right(); ++x)
            ink.inRoom += differs(image.pixelColor(x, y), face, tolerance) ? 1 : 0;
    return ink;
}

// The line a face draws of its room, if any.
const CaptionLine *roomLine(const QList<CaptionLine> &lines, const ButtonPlus &b)
{
    for (const CaptionLine &line : lines)
        if (line.paragraph == b.blockKeptLine())
            return &line;
    return nullptr;
}

// A block face checked against what it was given: every line's box wholly inside the block and
// as wide as its text; the room a line of its own, whole; the name (and a memo) whole or cut
// short with "…"; and in its real drawing no text pixel in the rows at its top and bottom edge,
// none outside the lines' boxes, and the room's line drawn.
void expectWholeLines(ButtonPlus &b, const QString &room)
{
    SCOPED_TRACE(b.caption().toStdString());
    const QList<CaptionLine> lines = b.captionLines();
    ASSERT_FALSE(lines.isEmpty());
    const QFontMetrics fm(b.font());
    for (const CaptionLine &line : lines) {
        EXPECT_TRUE(b.rect().contains(line.box)) << line.text.toStdString() << " at " << line.box.y() << "+" << line.box.height()
                                                 << " in a block " << b.height() << " tall";
        EXPECT_LE(fm.horizontalAdvance(line.text), line.box.width()) << line.text.toStdString();
        EXPECT_GE(line.box.height(), fm.height()) << line.text.toStdString();
    }
    const QStringList given = b.displayedText().split(QLatin1Char('\n'));
    EXPECT_EQ(given.value(b.blockKeptLine()), room);
    const CaptionLine *shownRoom = roomLine(lines, b);
    ASSERT_NE(shownRoom, nullptr) << "no room";
    EXPECT_EQ(shownRoom->text, room);
    for (int p = 0; p < given.size(); ++p) {
        QStringList shown;
        for (const CaptionLine &line : lines)
            if (line.paragraph == p)
                shown << line.text;
        if (shown.isEmpty() || p == b.blockKeptLine())
            continue;
        const QString joined = shown.join(QString());
        QString whole = given[p];
        whole.remove(QLatin1Char(' '));
        QString seen = joined;
        seen.remove(QLatin1Char(' '));
        EXPECT_TRUE(seen == whole || (joined.endsWith(QStringLiteral("…")) && whole.startsWith(seen.chopped(1))))
            << "line " << p << " shows " << joined.toStdString() << " of " << given[p].toStdString();
    }

    const QImage drawn = b.grab().toImage();
    const QColor face = drawn.pixelColor(1, b.height() / 2); // left of where any text goes
    const Ink ink = inkOf(drawn, b.rect(), face, shownRoom->box, 0, 0);
    EXPECT_EQ(ink.atTop, 0) << "text pixels in the top row";
    EXPECT_EQ(ink.atBottom, 0) << "text pixels in the bottom row";
    EXPECT_GT(ink.inRoom, 0) << "the room is not drawn";
    int outside = 0;
    for (int y = 1; y < drawn.height() - 1; ++y)
        for (int x = 1; x < drawn.width() - 1; ++x) {
            if (!differs(drawn.pixelColor(x, y), face, 0))
                continue;
            bool inLine = false;
            for (const CaptionLine &line : lines)
                inLine = inLine || line.box.adjusted(-1, 0, 1, 0).contains(x, y);
            outside += inLine ? 0 : 1;
        }
    EXPECT_EQ(outside, 0) << "text pixels outside the lines";
}

class BlockCaptionTest : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        state().catyear = QStringLiteral("2024");
        state().catterm = QStringLiteral("1");
        state().undolog = QStringLiteral("command2/");
    }
    const common::Board &board() { return w->state().board; }

    // The add command's step for a row of the search list, as the detail panel shows the row.
    void add(const Course &c)
    {
        platform::Grid &g = *w->grdThis;
        const int row = g.rows() + 1;
        const QString cells[] = {c.num, c.sub, c.name, QStringLiteral("김교수"), QStringLiteral("1"),
                                 QStringLiteral("전공"), QStringLiteral("3학점"), c.time, c.where,
                                 QStringLiteral("영역"), QStringLiteral("40(12)"), QStringLiteral("비고")};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
        state().searchrow = row;
        state().setDetail(Detail::labelnum, c.num);
        state().setDetail(Detail::Labelsubnum, c.sub);
        state().setDetail(Detail::Labelname, c.name);
        state().setDetail(Detail::Labelhak, QStringLiteral("3학점"));
        state().setDetail(Detail::Labeltimex, c.time);
        state().setDetail(Detail::Labelwhere, c.where);
        state().roomlist.reset();
        state().roomcursor = 0;
        w->wiring().board->addtotimetable();
    }
    QVector<int> blocksOf(const Course &c)
    {
        QVector<int> out;
        for (int i = 1; i <= common::Board::kLastPlaced; ++i)
            if (board().block(i).visible && board().block(i).tooltip == c.tooltip())
                out << i;
        return out;
    }
    // The three courses on the board, the last with its memo written through the block menu.
    void placeAll()
    {
        for (const Course &c : {kOde, kAccounting, kPoetry})
            add(c);
        ScriptedDialogs person;
        person.answerMenu(3).answerInput(kMemo);
        QTest::mouseClick(w->timecommand1[size_t(blocksOf(kPoetry).first())], Qt::LeftButton);
        ASSERT_EQ(board().block(blocksOf(kPoetry).first()).caption,
                  kPoetry.name + QChar(13) + kPoetry.where + QChar(13) + kMemo);
        for (const Course &c : {kOde, kAccounting, kPoetry}) {
            ASSERT_EQ(blocksOf(c).size(), c.num == kPoetry.num ? 1 : 2) << c.name.toStdString();
            for (int i : blocksOf(c))
                ASSERT_EQ(board().block(i).height, 38) << c.name.toStdString();
        }
    }
    // Every block of the three courses, with its room.
    void forEachBlock(const std::function<void(int index, const Course &)> &check)
    {
        for (const Course &c : {kOde, kAccounting, kPoetry})
            for (int i : blocksOf(c))
                check(i, c);
    }

    QTemporaryDir m_files;
};

TEST_F(BlockCaptionTest, OneHourBlocksOnTheBoardShowWholeLinesAndTheRoom)
{
    placeAll();
    forEachBlock([this](int i, const Course &c) {
        ButtonPlus &b = *w->timecommand1[size_t(i)];
        ASSERT_EQ(b.geometry(), QRect(board().block(i).left, board().block(i).top, 97, 38));
        expectWholeLines(b, c.where);
        // What the block holds stays as the placement and the memo wrote it.
        EXPECT_EQ(b.toolTip(), c.tooltip());
        EXPECT_EQ(b.tag(), QString(c.num).remove(QLatin1Char('.')) + c.sub);
        EXPECT_EQ(b.caption(), board().block(i).caption);
    });
    // Held down by the mouse, a block's text moves, but not onto its border.
    ButtonPlus &held = *w->timecommand1[size_t(blocksOf(kOde).first())];
    held.setDown(true);
    expectWholeLines(held, kOde.where);
    held.setDown(false);
    // The memo does not push the room out: the memo's block keeps name and room.
    const ButtonPlus &memoBlock = *w->timecommand1[size_t(blocksOf(kPoetry).first())];
    EXPECT_TRUE(memoBlock.captionLines().first().text.startsWith(QStringLiteral("한국")));
}

// A user-defined block of one hour whose typed room needs two lines at the block's width: the
// block still shows its name, and the room takes the line left, cut short with "…".
TEST_F(BlockCaptionTest, OneHourBlockWithARoomOfTwoLinesStillShowsItsName)
{
    const QString name = QStringLiteral("동아리 모임");
    const QString room = QStringLiteral("학생회관 2층 동아리방");
    onModal<timetable::userdefine>([&](timetable::userdefine &d) {
        d.Text1->setText(name);
        d.Text2->setText(QStringLiteral("수5-1"));
        d.Text3->setText(room);
        QTest::mouseClick(d.ButtonPlus7, Qt::LeftButton);
    });
    QTest::mouseClick(w->ButtonPlus4, Qt::LeftButton);
    QTest::mouseClick(w->command2, Qt::LeftButton);
    int index = 0;
    for (int i = 1; i <= common::Board::kLastPlaced && !index; ++i)
        if (board().block(i).visible && board().block(i).tooltip.startsWith(QStringLiteral("999.999 ")))
            index = i;
    ASSERT_NE(index, 0) << "the block was not placed";
    ButtonPlus &b = *w->timecommand1[size_t(index)];
    ASSERT_EQ(b.height(), 38);
    ASSERT_EQ(b.displayedText(), name + QLatin1Char('\n') + room);
    // The room alone would take two lines, and name and room do not fit whole.
    const QFontMetrics fm(b.font());
    ASSERT_GT(fm.horizontalAdvance(room), b.captionRect().width());
    ASSERT_LT(b.captionRect().height(), 3 * fm.height());

    const QList<CaptionLine> lines = b.captionLines();
    const CaptionLine *nameLine = nullptr;
    const CaptionLine *shownRoom = roomLine(lines, b);
    for (const CaptionLine &line : lines)
        if (line.paragraph == 0)
            nameLine = &line;
    ASSERT_NE(nameLine, nullptr) << "no line of the name";
    ASSERT_NE(shownRoom, nullptr) << "no line of the room";
    EXPECT_EQ(nameLine->text, name);
    EXPECT_TRUE(shownRoom->text.endsWith(QStringLiteral("…")) && room.startsWith(shownRoom->text.chopped(1)))
        << shownRoom->text.toStdString();
    EXPECT_LT(nameLine->box.bottom(), shownRoom->box.top());
    for (const CaptionLine &line : lines) {
        EXPECT_TRUE(b.rect().contains(line.box)) << line.text.toStdString();
        EXPECT_LE(fm.horizontalAdvance(line.text), line.box.width()) << line.text.toStdString();
    }

    // As drawn: ink in both lines, none at the block's top and bottom edges.
    const QImage drawn = b.grab().toImage();
    const QColor face = drawn.pixelColor(1, b.height() / 2);
    const Ink atName = inkOf(drawn, b.rect(), face, nameLine->box, 0, 0);
    const Ink atRoom = inkOf(drawn, b.rect(), face, shownRoom->box, 0, 0);
    EXPECT_GT(atName.inRoom, 0) << "the name is not drawn";
    EXPECT_GT(atRoom.inRoom, 0) << "the room is not drawn";
    EXPECT_EQ(atName.atTop, 0);
    EXPECT_EQ(atName.atBottom, 0);
}

TEST_F(BlockCaptionTest, PrintSheetShowsWholeLinesAtEveryFontSizeAndOption)
{
    placeAll();
    const struct {
        const char *name;
        std::function<void(files::Printerform &)> set;
    } cases[] = {
        {"as opened", [](files::Printerform &) {}},
        {"smaller", [](files::Printerform &f) { QTest::mouseClick(f.fontdown, Qt::LeftButton); }},
        {"larger", [](files::Printerform &f) { QTest::mouseClick(f.fontup, Qt::LeftButton); }},
        {"larger and bold",
         [](files::Printerform &f) {
             QTest::mouseClick(f.fontup, Qt::LeftButton);
             QTest::mouseClick(f.ButtonPlus2, Qt::LeftButton);
         }},
        {"other font", [](files::Printerform &f) { QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton); }},
        {"code line", [](files::Printerform &f) { f.Check2->setChecked(true); }},
        {"code and professor lines, larger",
         [](files::Printerform &f) {
             f.Check2->setChecked(true);
             f.Check4->setChecked(true);
             QTest::mouseClick(f.fontup, Qt::LeftButton);
         }},
        {"five days, grey", [](files::Printerform &f) {
             f.Check1->setChecked(true);
             QTest::mouseClick(f.Buttonblack, Qt::LeftButton);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        files::Printerform form({board(), *w->grdthis12, QStringLiteral("2024년 1학기 시간표")});
        form.show();
        c.set(form);
        forEachBlock([&form](int i, const Course &course) {
            ButtonPlus &b = *form.timecommand1[size_t(i)];
            ASSERT_EQ(b.height(), 59);
            expectWholeLines(b, course.where);
        });
    }
}

TEST_F(BlockCaptionTest, PicturesKeepEveryLineWholeAndTheRoom)
{
    placeAll();
    // The main window's picture, as saved.
    const QString path = m_files.filePath(QStringLiteral("시간표.jpg"));
    {
        ScriptedDialogs person;
        person.answerFile(path).answer(platform::vbOK);
        w->MNUFile[4]->trigger();
    }
    const QImage picture = QImageReader(path, "jpeg").read();
    ASSERT_FALSE(picture.isNull());
    forEachBlock([&](int i, const Course &c) {
        SCOPED_TRACE(c.name.toStdString());
        const common::Block &blk = board().block(i);
        const ButtonPlus &b = *w->timecommand1[size_t(i)];
        const QPoint at(blk.left - files::kPictureLeft, blk.top - files::kPictureTop);
        const CaptionLine *room = roomLine(b.captionLines(), b);
        ASSERT_NE(room, nullptr);
        const QColor face = platform::qColorOf(blk.colour);
        const Ink ink = inkOf(picture, QRect(at, QSize(blk.width, blk.height)), face, room->box.translated(at), 60, 1);
        EXPECT_EQ(ink.atTop, 0);
        EXPECT_EQ(ink.atBottom, 0);
        EXPECT_GT(ink.inRoom, 0);
    });

    // The print window's picture, which is also what it prints.
    files::Printerform form({board(), *w->grdthis12, QStringLiteral("2024년 1학기 시간표")});
    form.show();
    form.Check2->setChecked(true);
    {
        ScriptedDialogs person;
        person.answer(platform::vbOK).answerFile(m_files.filePath(QStringLiteral("인쇄.jpg"))).answer(platform::vbOK);
        QTest::mouseClick(form.buttoncap, Qt::LeftButton);
    }
    const QImage sheet = form.Picture1();
    ASSERT_FALSE(sheet.isNull());
    forEachBlock([&](int i, const Course &c) {
        SCOPED_TRACE(c.name.toStdString());
        const ButtonPlus &b = *form.timecommand1[size_t(i)];
        const CaptionLine *room = roomLine(b.captionLines(), b);
        ASSERT_NE(room, nullptr);
        const QColor face = platform::qColorOf(board().block(i).colour);
        const Ink ink = inkOf(sheet, b.geometry(), face, room->box.translated(b.pos()), 0, 0);
        EXPECT_EQ(ink.atTop, 0);
        EXPECT_EQ(ink.atBottom, 0);
        EXPECT_GT(ink.inRoom, 0);
    });
}

TEST_F(BlockCaptionTest, TextIsReadableOnEveryBlockColour)
{
    add(kOde);
    const int index = blocksOf(kOde).first();
    const int designText = 0x404040; // the dark grey the placed blocks are given
    QVector<int> colours;
    for (int c : common::defaultColours())
        colours << c;
    for (int c : timetable::kUserBlockColours)
        colours << c;
    colours << common::Board::kFreeColour << lists::kClashPreview;

    files::Printerform form({board(), *w->grdthis12, QStringLiteral("2024년 1학기 시간표")});
    QTest::mouseClick(form.Buttonblack, Qt::LeftButton);
    const ButtonPlus &grey = *form.timecommand1[size_t(index)];
    const int greyText = platform::colourValueOf(grey.textColour());
    EXPECT_GE(platform::contrastRatio(platform::colourValueOf(QColor(160, 160, 160)), greyText), 4.5);

    for (int colour : colours) {
        SCOPED_TRACE(QString::number(colour, 16).toStdString());
        common::Block b = board().block(index);
        b.colour = colour;
        state().board.setBlock(index, b);
        ButtonPlus &button = *w->timecommand1[size_t(index)];
        const int text = platform::colourValueOf(button.textColour());
        EXPECT_GE(platform::contrastRatio(colour, text), 4.5);
        if (platform::contrastRatio(colour, designText) >= 4.5) {
            EXPECT_EQ(text, designText);
        }
        // The caption is drawn in that colour.
        const QImage drawn = button.grab().toImage();
        bool found = false;
        for (int y = 0; y < drawn.height() && !found; ++y)
            for (int x = 0; x < drawn.width() && !found; ++x)
                found = drawn.pixelColor(x, y) == button.textColour();
        EXPECT_TRUE(found);
    }
}

} // namespace
