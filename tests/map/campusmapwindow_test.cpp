// The campus map window over the real main window: the refusal of an empty timetable, every
// row's building highlighted on a fresh map, the JPEG picture and the landscape printout.
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "map/CampusMap.h"
#include "map/CampusMapWindow.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/LoadedWindow.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The tests reach the map as a person does, by a click on ButtonPlus11. timetable() has to run
// before openMap(), because it fills what the window is opened with.
class CampusMapWindowTest : public LoadedWindowTest
{
protected:
    // Timetable rows with these rooms; only the real courses count in choclass.
    void timetable(const QStringList &rooms, int realCourses)
    {
        // The grid is cleared first, so rows of an earlier call cannot stay behind. The second
        // opening in EveryRowIsHighlightedOnAFreshMap depends on that.
        platform::Grid &g = *w->grdthis12;
        g.clear();
        for (int r = 1; r <= rooms.size(); ++r) {
            // Rows up to realCourses get numbers such as 1001.001 and 1002.001; the rows after
            // them get 999.999, the number of a user block. With five rooms and three real
            // courses, rows 4 and 5 are user blocks.
            g.setCellText(r, 1, r <= realCourses ? QStringLiteral("%1.001").arg(1000 + r) : QStringLiteral("999.999"));
            g.setCellText(r, 9, rooms[r - 1]);
        }
        state().setChoclass(realCourses);
    }
    // Opens the window and acts on it while it is shown.
    void openMap(std::function<void(map::mapWindow &)> act)
    {
        // If the click opened no map, act would never run and its expectations would be skipped in
        // silence; this flag turns that into a failure.
        bool acted = false;
        // The handler must be in place before the click, since act has to run while the modal
        // window is up.
        onModal<map::mapWindow>([&](map::mapWindow &m) {
            act(m);
            acted = true;
        });
        QTest::mouseClick(w->ButtonPlus11, Qt::LeftButton);
        EXPECT_TRUE(acted);
    }
    // GoogleTest builds a new fixture for each test, so the folder starts empty, which the isEmpty
    // checks need. It is removed with its contents when the fixture goes.
    QTemporaryDir m_files;
};

const QString kEmptyWarning = QStringLiteral("현재 시간표에 입력된 강의가 없습니다.\r\n\r\n"
                                             "선택한 강의의 강의동을 보시려면, 위의 Map 체크박스를 선택해 주세요.\r\n"
                                             "바로 전체 캠퍼스맵을 보시려면 CTRL+M을 누르세요.");

TEST_F(CampusMapWindowTest, EmptyTimetableIsRefused)
{
    EXPECT_EQ(w->ButtonPlus11->caption(), QStringLiteral("지도"));
    EXPECT_EQ(w->ButtonPlus11->toolTip(), QStringLiteral("현재 시간표에 있는 강의동의 위치를 지도 상에서 봅니다."));
    // With 0 there are no rows at all; with 2 the grid holds two user blocks with a room, but
    // choclass is 0, so the timetable still counts as empty.
    for (int userBlocks : {0, 2}) {
        timetable(QStringList(userBlocks, QStringLiteral("301-118")), 0);
        ScriptedDialogs person;
        person.answer(platform::vbOK);
        QTest::mouseClick(w->ButtonPlus11, Qt::LeftButton);
        // An ASSERT, because the next line indexes the first call.
        ASSERT_EQ(person.calls().size(), 1u);
        expectMessage(person.calls()[0], kEmptyWarning, QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_EQ(w->findChild<map::mapWindow *>(), nullptr);
    }
}

TEST_F(CampusMapWindowTest, EveryRowIsHighlightedOnAFreshMap)
{
    ScriptedDialogs person;
    // "043-1-203" must find building 43_1, so the leading zero goes and the middle part stays.
    // "301-205" repeats a building, and "999-101" must not stop the row after it. Room 83-101 is
    // in a user block and is highlighted all the same.
    timetable({"301-118", "043-1-203", "301-205", "999-101", "83-101"}, 3); // two user blocks
    openMap([](map::mapWindow &m) {
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Tavolin 지도 보기"));
        EXPECT_TRUE(m.isModal());
        EXPECT_EQ(m.Picture1->size(), QSize(967, 477));
        EXPECT_EQ(m.Shock1->size(), QSize(967, 477));
        EXPECT_EQ(m.MNUFile->text(), QStringLiteral("프린터 인쇄"));
        EXPECT_EQ(m.MNUFile2->text(), QStringLiteral("그림 파일로 저장"));
        // A highlighted building plays two clips, one starting with mc_ and one with n_: room
        // 301-118 gives mc_f_301 and n_301.
        for (const char *clip : {"mc_f_301", "n_301", "mc_e_43_1", "n_43_1", "mc_b_83", "n_83"})
            EXPECT_TRUE(m.Shock1->isPlaying(QString::fromUtf8(clip))) << clip;
        // Highlighting must not move or zoom the map; it opens on the whole campus.
        EXPECT_EQ(m.Shock1->view(), map::kWholeMap);
    });
    // The next opening shows only the rows of the timetable as it now stands.
    timetable({"83-101"}, 1);
    // A picture kept from the first opening would still be playing 301 and 43_1 here.
    openMap([](map::mapWindow &m) {
        EXPECT_TRUE(m.Shock1->isPlaying(QStringLiteral("mc_b_83")));
        EXPECT_FALSE(m.Shock1->isPlaying(QStringLiteral("mc_f_301")));
        EXPECT_FALSE(m.Shock1->isPlaying(QStringLiteral("n_43_1")));
    });
    // No answer was queued, and neither opening may show a dialog.
    EXPECT_TRUE(person.calls().empty());
}

// Gives a null image when the file is missing or cannot be decoded, so the caller tests for that
// before it looks at size or pixels.
QImage readJpeg(const QString &path)
{
    QImageReader reader(path, "jpeg");
    return reader.read();
}

TEST_F(CampusMapWindowTest, SavesTheMapAsAJpegOnlyWhenWritten)
{
    timetable({"301-118"}, 1);
    const QString path = m_files.filePath(QStringLiteral("지도.JPG"));
    ScriptedDialogs person;
    // The answers are queued in the order the three saves use them: an empty name cancels the
    // first, the second takes a path and an OK, the third a bad path and an OK.
    person.answerFile(QString()).answerFile(path).answer(platform::vbOK).answerFile(m_files.filePath("none/x.JPG"));
    person.answer(platform::vbOK);
    openMap([&](map::mapWindow &m) {
        m.MNUFile2->trigger(); // cancelled: nothing written, nothing said
        EXPECT_TRUE(QDir(m_files.path()).isEmpty());
        m.MNUFile2->trigger();
        m.MNUFile2->trigger(); // into a folder that does not exist
    });
    // Call 0 is the cancelled dialog, 1 and 2 the good save and its message, 3 and 4 the failed
    // save and its error.
    ASSERT_EQ(person.calls().size(), 5u);
    const platform::FileRequest &asked = person.calls()[0].file;
    EXPECT_EQ(asked.title, QStringLiteral("이 지도를 그림 파일로 저장합니다."));
    EXPECT_EQ(asked.filter, QStringLiteral("JPG 그림 파일(*.JPG)|*.JPG"));
    EXPECT_TRUE(asked.overwritePrompt);
    EXPECT_EQ(person.calls()[1].file.fileName, QString());
    expectMessage(person.calls()[2], QStringLiteral("이 지도가 저장되었습니다."), QStringLiteral("저장 완료"),
                  MsgButtons::OK, MsgIcon::Information);
    // The next save dialog starts without a name.
    EXPECT_EQ(person.calls()[3].file.fileName, QString());
    EXPECT_EQ(person.calls()[4].title, QStringLiteral("Tavolin"));
    EXPECT_EQ(person.calls()[4].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(person.calls()[4].text.isEmpty());

    const QImage picture = readJpeg(path);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(967, 477));
    // The highlighted building's orange is in the picture; nothing but the file is left behind.
    bool orange = false;
    for (int y = 0; y < picture.height() && !orange; ++y)
        for (int x = 0; x < picture.width() && !orange; ++x) {
            const QColor c = picture.pixelColor(x, y);
            // JPEG is lossy, so the colour is matched by ranges: (255, 100, 0) passes, while white
            // fails on its green value.
            orange = c.red() > 230 && c.green() > 70 && c.green() < 125 && c.blue() < 40;
        }
    EXPECT_TRUE(orange);
    EXPECT_EQ(QDir(m_files.path()).entryList(QDir::Files), QStringList{QStringLiteral("지도.JPG")});
}

// The page sizes a PDF declares, in points.
QList<QSizeF> pdfPages(const QString &path)
{
    // An unreadable file gives an empty list, which the caller's page count then reports together
    // with the path.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 turns each byte into one character, so the binary streams inside a PDF cannot upset
    // the search.
    const QString text = QString::fromLatin1(f.readAll());
    QList<QSizeF> pages;
    // Matches boxes that start at 0 0: "/MediaBox [0 0 842 595]" gives a page 842 wide and 595
    // high.
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
    }
    return pages;
}

TEST_F(CampusMapWindowTest, PrintsLandscapeWhateverWasChosen)
{
    timetable({"301-118"}, 1);
    const QString portrait = m_files.filePath(QStringLiteral("portrait.pdf"));
    const QString landscape = m_files.filePath(QStringLiteral("landscape.pdf"));
    ScriptedDialogs person;
    // One answer for each of the three triggers below; the second asks for portrait and must still
    // come out landscape.
    person.cancelPrinter()
        .answerPrinter(portrait, QPageLayout::Portrait)
        .answerPrinter(landscape, QPageLayout::Landscape);
    openMap([&](map::mapWindow &m) {
        m.MNUFile->trigger(); // cancelled: nothing printed, nothing said
        EXPECT_TRUE(QDir(m_files.path()).isEmpty());
        m.MNUFile->trigger();
        m.MNUFile->trigger();
    });
    // Three printer dialogs and nothing more: a successful print shows no message.
    EXPECT_EQ(person.calls().size(), 3u);
    for (const QString &path : {portrait, landscape}) {
        const QList<QSizeF> pages = pdfPages(path);
        ASSERT_EQ(pages.size(), 1) << path.toStdString();
        EXPECT_GT(pages[0].width(), pages[0].height()) << path.toStdString();
    }
}

TEST_F(CampusMapWindowTest, PrinterThatCannotStartThePageIsReportedInKorean)
{
    timetable({"301-118"}, 1);
    ScriptedDialogs person;
    // The folder in this path is never created, so the print job cannot open its file.
    person.answerPrinter(m_files.filePath(QStringLiteral("없는 폴더/지도.pdf")), QPageLayout::Landscape)
        .answer(platform::vbOK);
    openMap([](map::mapWindow &m) { m.MNUFile->trigger(); });
    ASSERT_EQ(person.calls().size(), 2u);
    expectMessage(person.calls()[1],
                  QStringLiteral("지도를 프린터로 보내지 못했습니다. 프린터의 상태를 확인한 후 다시 시도해 주세요."),
                  QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
}

} // namespace
