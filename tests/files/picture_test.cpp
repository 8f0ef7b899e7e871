// The window capture and the timetable picture in the real main window: the JPEG it writes, what
// it changes on the way, and the dialogs it shows.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "common/core/DataFolder.h"
#include "files/Picture.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"
#include "timetable/TimetableBoard.h"
#include "timetable/userdefine.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kSaved = QStringLiteral("시간표가 그림 파일로 저장되었습니다.\r\n\r\n혹시 스마트폰에 맞는 크기로 시간표를 "
                                      "저장하고 싶으시다면,\r\n[출력] 버튼을 누른 후, 스마트폰을 위한 크기를 선택하고 "
                                      "파일 저장을 하시면 됩니다.");

// A file that cannot be read gives a null image of size 0x0, which the size checks in the tests
// then catch.
QImage readJpeg(const QString &path)
{
    QImageReader reader(path, "jpeg");
    return reader.read();
}

// JPEG does not keep colours exactly, so each channel may be off by the tolerance: with 16, an
// expected 192 accepts 176 to 208.
bool near(QColor a, QColor b, int tolerance = 16)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(CaptureWindow, PlainWidgetGivesExactlyItsColourAlsoOutOfView)
{
    QScrollArea area;
    area.resize(60, 60);
    // The scroll area takes ownership of the content in setWidget, and the content owns the plain
    // widget, so both go with the area.
    auto *content = new QWidget;
    content->resize(40, 400);
    auto *plain = new QWidget(content);
    // Without this a child widget does not paint its own window colour, and the capture would show
    // the parent behind it.
    plain->setAutoFillBackground(true);
    QPalette pal = plain->palette();
    pal.setColor(QPalette::Window, QColor(200, 40, 90));
    plain->setPalette(pal);
    plain->setGeometry(0, 350, 30, 30); // below what the area shows
    area.setWidget(content);
    area.show();
    // At 0 the widget lies below the 60-pixel view; at 330 its top is 20 pixels down and it is in
    // sight. The picture must be the same.
    for (int scroll : {0, 330}) {
        area.verticalScrollBar()->setValue(scroll);
        const QImage picture = files::CaptureWindow(plain, 5, 5, 10, 10);
        ASSERT_EQ(picture.size(), QSize(10, 10));
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(picture.pixelColor(x, y), QColor(200, 40, 90)) << x << "," << y;
    }
    // A missing widget or an empty area gives a null image.
    EXPECT_TRUE(files::CaptureWindow(nullptr, 0, 0, 10, 10).isNull());
    EXPECT_TRUE(files::CaptureWindow(plain, 0, 0, 0, 10).isNull());
}

// Fixture with two coloured courses on the board. Tests save through the menu entry and read the
// JPEG back, comparing it with the block positions and colours in the window's state.
class PictureTest : public LoadedWindowTest
{
protected:
    // Loads the window again for a screen of this height. Pointers and board state taken from the
    // earlier window must not be used afterwards.
    void open(int screenHeight)
    {
        app::ScreenInfo info;
        info.heightPx = screenHeight;
        load(info);
    }
    // The same two courses are put in after a load, so pictures from different screen heights can
    // be compared pixel by pixel.
    void afterLoad() override
    {
        // Block colours hold blue in the high byte and red in the low one: 0xC06030 is red 0x30,
        // green 0x60, blue 0xC0. Each course meets on one day and so takes one block, 1 and then
        // 2.
        add("가", "월1-2", 0xC06030, 1);
        add("나", "수3-4.5", 0x30C060, 2);
    }

    // A course put into the timetable through the add path, its block then coloured.
    void add(const char *name, const char *time, qint32 colour, int block)
    {
        platform::Grid &g = *w->grdThis;
        const int row = g.rows() + 1;
        const QString num = QStringLiteral("%1.001").arg(1000 + row);
        const QString cells[] = {num, "001", QString::fromUtf8(name), "교수", "1", "전공", "3학점",
                                 QString::fromUtf8(time), "1", "영역", "40(12)", QString()};
        for (int col = 1; col <= 12; ++col)
            g.setCellText(row, col, cells[col - 1]);
        // addtotimetable takes no arguments, so the row and the details it is to add must be in
        // the state before the call.
        state().searchrow = row;
        state().setDetail(Detail::labelnum, num);
        state().setDetail(Detail::Labelsubnum, QStringLiteral("001"));
        state().setDetail(Detail::Labelname, QString::fromUtf8(name));
        state().setDetail(Detail::Labelhak, QStringLiteral("3학점"));
        state().setDetail(Detail::Labeltimex, QString::fromUtf8(time));
        state().setDetail(Detail::Labelwhere, QStringLiteral("1"));
        state().undolog = QStringLiteral("command2/");
        w->wiring().board->addtotimetable();
        // The block is changed as a copy and stored again with setBlock. The visibility check
        // makes sure the number passed in really is a placed block.
        common::Block b = state().board.block(block);
        ASSERT_TRUE(b.visible);
        b.colour = colour;
        state().board.setBlock(block, b);
    }
    // A grey preview block over a free cell, as a selection shows it.
    void preview()
    {
        common::Block b = state().board.block(66);
        b.left = 367;
        b.top = w->gridtop + 133 + 19 * 10;
        b.width = 97;
        b.height = 38;
        b.colour = 0x808080;
        b.visible = true;
        state().board.setBlock(66, b);
        // Marks block 66 as the current one; after a save the tests expect 65 here and the block
        // hidden.
        state().controlshap = 66;
    }
    // The picture's colour at a row through the middle of a block, off its caption.
    QColor blockColour(const QImage &picture, int block)
    {
        const common::Block &b = state().board.block(block);
        // Block positions are window coordinates, so the picture's own left and top are
        // subtracted. Six pixels in from the left edge at half height keeps clear of the caption.
        return picture.pixelColor(b.left + 6 - files::kPictureLeft, b.top + b.height / 2 - files::kPictureTop);
    }
    QImage save(const QString &path)
    {
        // The first answer is the file name, the second closes the message that follows a
        // successful save.
        ScriptedDialogs person;
        person.answerFile(path).answer(platform::vbOK);
        w->MNUFile[4]->trigger();
        return readJpeg(path);
    }

    QTemporaryDir m_files;
};

TEST_F(PictureTest, PictureIsTheTimetableWithoutPreviewAndTheListsLengthened)
{
    QTest::mouseClick(w->listup1, Qt::LeftButton);
    // The list must really be lengthened at this point, or the later check that it is back to
    // normal would prove nothing.
    ASSERT_TRUE(w->listdown1->isVisible());
    preview();
    // Compared again after the save, to show that no intermediate picture is left in the data
    // folder.
    const QStringList dataBefore = QDir(common::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QString path = m_files.filePath(QStringLiteral("시간표.jpg"));
    ScriptedDialogs person;
    person.answerFile(path).answer(platform::vbOK);
    w->MNUFile[4]->trigger();

    ASSERT_EQ(person.calls().size(), 2u);
    const DialogCall &dialog = person.calls()[0];
    EXPECT_EQ(dialog.kind, DialogKind::SaveFile);
    EXPECT_EQ(dialog.file.title, QStringLiteral("시간표를 그림 파일로 저장합니다."));
    EXPECT_EQ(dialog.file.filter, QStringLiteral("JPG 그림 파일(*.JPG)|*.JPG"));
    EXPECT_TRUE(dialog.file.overwritePrompt);
    EXPECT_EQ(dialog.file.defaultExt, QString());
    expectMessage(person.calls()[1], kSaved, QStringLiteral("현재 시간표 화면 저장 완료"), MsgButtons::OK,
                  MsgIcon::Information);

    const QImage picture = readJpeg(path);
    ASSERT_EQ(picture.size(), QSize(658, 551));
    EXPECT_TRUE(near(blockColour(picture, 1), QColor(0x30, 0x60, 0xC0)));
    EXPECT_TRUE(near(blockColour(picture, 2), QColor(0x60, 0xC0, 0x30)));
    // Where the preview stood, the picture shows the empty grid.
    const QColor underPreview = picture.pixelColor(367 + 6 - files::kPictureLeft,
                                                   w->gridtop + 133 + 19 * 10 + 19 - files::kPictureTop);
    EXPECT_FALSE(near(underPreview, QColor(0x80, 0x80, 0x80), 24)) << underPreview.name().toStdString();
    // These changes outlast the save: the preview stays hidden and the list stays at its shorter
    // height.
    EXPECT_FALSE(state().board.block(66).visible);
    EXPECT_EQ(state().controlshap, 65);
    EXPECT_FALSE(w->listdown1->isVisible());
    EXPECT_TRUE(w->listup1->isVisible());
    EXPECT_EQ(state().CommonDialog1.FileName, QString());
    EXPECT_EQ(QDir(common::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), dataBefore);
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"시간표.jpg"});
}

// A club on Thursday evening and Saturday morning, made in the real dialog and placed: saving the
// picture, or cancelling its dialog, leaves it on the board and in the timetable list, and the
// picture shows it.
TEST_F(PictureTest, AUserBlockStaysOnTheBoardAndIsInThePicture)
{
    // The handler is set up before the click that opens the dialog, because a modal dialog holds
    // up the test until it is closed.
    onModal<timetable::userdefine>([](timetable::userdefine &d) {
        d.Text1->setText(QStringLiteral("동아리"));
        d.Text2->setText(QStringLiteral("목10-3 토1-3"));
        d.Text3->setText(QStringLiteral("학생회관"));
        QTest::mouseClick(d.ButtonPlus7, Qt::LeftButton);
    });
    QTest::mouseClick(w->ButtonPlus4, Qt::LeftButton);
    QTest::mouseClick(w->command2, Qt::LeftButton);
    ASSERT_EQ(w->grdthis12->rows(), 3);
    // The blocks are found by the number at the start of their tooltip, so the test does not
    // depend on which free blocks the two days were given.
    QList<int> club;
    for (int b = common::Board::kFirstPlaced; b <= common::Board::kLastPlaced; ++b)
        if (state().board.block(b).visible && state().board.block(b).tooltip.startsWith(QStringLiteral("999.999")))
            club << b;
    ASSERT_EQ(club.size(), 2);
    // The lowest byte is red, so the value is taken apart from that end to build the QColor.
    const int bgr = state().board.block(club[0]).colour;
    const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    const QString path = m_files.filePath(QStringLiteral("시간표.jpg"));
    // The cancelled run comes first, so the saved picture also shows that cancelling took nothing
    // off the board.
    for (const bool cancelled : {true, false}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "saved");
        ScriptedDialogs person;
        person.answerFile(cancelled ? QString() : path);
        if (!cancelled)
            person.answer(platform::vbOK);
        w->MNUFile[4]->trigger();
        EXPECT_EQ(w->grdthis12->rows(), 3);
        for (int b : club)
            EXPECT_TRUE(state().board.block(b).visible) << b;
    }
    const QImage picture = readJpeg(path);
    ASSERT_EQ(picture.size(), QSize(658, 551));
    for (int b : club)
        EXPECT_TRUE(near(blockColour(picture, b), colour)) << b << " " << blockColour(picture, b).name().toStdString();
}

// The pixels of a and b that differ outside the corner where the list-height button sits: the
// window shows that button only on screens of at least 964 pixels, so it is in those pictures
// alone (the corner is widened to whole JPEG blocks).
QRect differenceOutsideListButton(const QImage &a, const QImage &b)
{
    const QRect corner(0, 0, 32, 32);
    // Grows to the smallest rectangle around the differing pixels and stays null when there are
    // none: differences at (40,50) and (60,70) give 21x21 at (40,50). The second image is read at
    // the first one's coordinates, so the sizes must match beforehand.
    QRect diff;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!corner.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                diff |= QRect(x, y, 1, 1);
    return diff;
}

TEST_F(PictureTest, SamePictureAtEveryScrollPositionAndScreenHeight)
{
    // Kept as an image and not as a widget, so it outlives the window that open replaces below.
    const QImage tallest = save(m_files.filePath(QStringLiteral("first.jpg")));
    ASSERT_EQ(tallest.size(), QSize(658, 551));
    for (int height : {1080, 900, 700}) {
        open(height);
        QImage first;
        for (int position : {0, 1, 2}) {
            SCOPED_TRACE(std::to_string(height) + " / " + std::to_string(position));
            w->Scrollbar->setValue(position);
            // Read after scrolling, so the check below shows that saving puts the timetable back
            // where the person had it.
            const int top = w->backbox->y();
            const QImage picture = save(m_files.filePath(QStringLiteral("%1-%2.jpg").arg(height).arg(position)));
            ASSERT_EQ(picture.size(), QSize(658, 551));
            if (first.isNull())
                first = picture;
            // Within one screen height the pictures must match in every pixel, the corner
            // included, because the button is there in all of them or in none.
            EXPECT_EQ(picture, first);
            const QRect diff = differenceOutsideListButton(picture, tallest);
            EXPECT_TRUE(diff.isNull()) << diff.x() << "," << diff.y() << " " << diff.width() << "x" << diff.height();
            EXPECT_EQ(w->backbox->y(), top);
            EXPECT_EQ(w->Scrollbar->value(), position);
        }
    }
}

TEST_F(PictureTest, NameWithoutExtensionCancelAndFailure)
{
    // A name typed without an extension is used as it is.
    const QString bare = m_files.filePath(QStringLiteral("시간표"));
    EXPECT_EQ(save(bare).size(), QSize(658, 551));
    QFile f(bare);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the bytes themselves: FF D8 FF opens a JPEG file, so the format holds without an
    // extension to choose it.
    EXPECT_TRUE(f.read(3).startsWith("\xFF\xD8\xFF"));
    f.close();

    // Cancel, also with a name an earlier use left in the dialog control: nothing written or shown.
    state().CommonDialog1.FileName = m_files.filePath(QStringLiteral("남은.jpg"));
    {
        ScriptedDialogs person;
        person.answerFile(QString());
        w->MNUFile[4]->trigger();
        // The file dialog is the one call: a cancelled save shows neither the completion message
        // nor an error.
        EXPECT_EQ(person.calls().size(), 1u);
    }
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{"시간표"});

    // A folder that does not exist: the reason is shown and nothing is written.
    ScriptedDialogs person;
    person.answerFile(m_files.filePath(QStringLiteral("없는 폴더/x.jpg"))).answer(platform::vbOK);
    w->MNUFile[4]->trigger();
    ASSERT_EQ(person.calls().size(), 2u);
    EXPECT_EQ(person.calls()[1].title, QStringLiteral("Tavolin"));
    EXPECT_EQ(person.calls()[1].icon, MsgIcon::Exclamation);
    // The failure must not be followed or replaced by the text that announces a saved picture.
    EXPECT_NE(person.calls()[1].text, kSaved);
    // Folders are listed too, so creating the missing folder would also fail here.
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"시간표"});
}

} // namespace
