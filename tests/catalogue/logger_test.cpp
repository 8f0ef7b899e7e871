// The catalogue status window: the `log` rows, its two messages and its two buttons.
#include "catalogue/logger.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <gtest/gtest.h>

#include <ostream>

namespace {

using platform::MsgIcon;

// Builds the real status window over a data folder that is emptied for each test, and checks what
// it shows for a filled, empty, absent or unreadable catalogue. The window loads its rows and
// raises its message while it is being constructed, so a test must first prepare the catalogue
// file and queue any answer in the scripted dialogs. The checks then read the grid, the recorded
// dialogs and the recorded desktop requests.
class Logger : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(common::dataFolder()).removeRecursively();
        QDir().mkpath(common::dataFolder());
    }

    // Leaves a catalogue whose log holds just these rows; an empty list gives a valid catalogue
    // with an empty log. Values are spliced into the SQL unescaped, so they must not contain an
    // apostrophe.
    void catalogueWith(const QList<QPair<QString, QString>> &rows)
    {
        common::createCatalog();
        platform::Database db = common::openCatalog();
        for (const auto &r : rows)
            db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('%1', '%2')").arg(r.first, r.second));
    }

    // The ASSERT ends only this helper when it fails, not the test that called it. Grid columns
    // count from 1.
    void expectHeadersOnly(const logger &w)
    {
        ASSERT_EQ(w.grdlog->columnCount(), 2);
        EXPECT_EQ(w.grdlog->columnHeader(1), QStringLiteral("입력된 자료"));
        EXPECT_EQ(w.grdlog->columnHeader(2), QStringLiteral("입력된 시각"));
        EXPECT_EQ(w.grdlog->columnWidth(1), 350);
        EXPECT_EQ(w.grdlog->columnWidth(2), 168);
        EXPECT_EQ(w.grdlog->rows(), 0);
    }

    ScriptedDialogs person;
    RecordingDesktop desk;
};

TEST_F(Logger, ListsEveryLogRowInOrder)
{
    // The three rows share one text, so only their times can show that the order was kept.
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("2014 1학기 수강편람"), QStringLiteral("2014-02-03 오전 9:00:01")},
        {QStringLiteral("2014 1학기 수강편람"), QStringLiteral("2014-02-03 오전 9:00:07")},
        {QStringLiteral("2014 1학기 수강편람"), QStringLiteral("2014-02-03 오전 9:01:30")},
    };
    catalogueWith(rows);
    logger w;
    EXPECT_TRUE(person.calls().empty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tavolin 수강편람 상태"));
    ASSERT_EQ(w.grdlog->rows(), 3);
    EXPECT_EQ(w.grdlog->rowHeight(), 15);
    // Grid rows count from 1 and the list from 0: grid row 3 is compared with rows[2].
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(w.grdlog->cellText(r, 1), rows[r - 1].first);
        EXPECT_EQ(w.grdlog->cellText(r, 2), rows[r - 1].second);
        EXPECT_EQ(w.grdlog->cellAlignment(r, 1), platform::CellAlign::LeftTop);
    }
    // A second opening is loaded afresh, not added to the first.
    logger again;
    EXPECT_EQ(again.grdlog->rows(), 3);
}

TEST_F(Logger, MissingOrEmptyCatalogueSaysSoAndShowsHeadersOnly)
{
    // state picks the file on disk: 0 leaves none, 1 creates a catalogue with an empty log, 2
    // writes 2048 bytes that are no database. The last two expect the same message.
    const struct { const char *name; int state; QString text, title; } cases[] = {
        {"no catalogue", 0, QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."),
         QStringLiteral("수강편람 생성 요청")},
        {"no log rows", 1, QStringLiteral("수강편람 자료를 입력하지 않으셨습니다. 수강편람 마법사를 실행해 주세요."),
         QStringLiteral("파일 오류")},
        {"not a catalogue", 2, QStringLiteral("수강편람 자료를 입력하지 않으셨습니다. 수강편람 마법사를 실행해 주세요."),
         QStringLiteral("파일 오류")},
    };
    for (const auto &c : cases) {
        // SetUp runs once for the whole loop, so the previous case's file has to go here.
        QFile::remove(common::catalogPath());
        if (c.state == 1)
            catalogueWith({});
        if (c.state == 2) {
            // The file object ends with this block, which flushes and closes it before the window
            // reads the path.
            QFile f(common::catalogPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(2048, 'x'));
        }
        // Recorded calls pile up across the cases, so each one checks for exactly one more.
        const std::size_t before = person.calls().size();
        person.answer(platform::vbOK);
        logger w;
        ASSERT_EQ(person.calls().size(), before + 1) << c.name;
        const DialogCall &m = person.calls().back();
        EXPECT_EQ(m.text, c.text) << c.name;
        EXPECT_EQ(m.title, c.title) << c.name;
        EXPECT_EQ(m.icon, MsgIcon::Exclamation) << c.name;
        expectHeadersOnly(w);
    }
}

TEST_F(Logger, DataFolderButtonWorksWithOrWithoutACatalogue)
{
    // Only the pass without a catalogue queues an answer, because a filled log raises no message.
    for (bool withCatalogue : {false, true}) {
        QFile::remove(common::catalogPath());
        if (withCatalogue)
            catalogueWith({{QStringLiteral("2014 2학기 수강편람"), QStringLiteral("t")}});
        else
            person.answer(platform::vbOK);
        logger w;
        EXPECT_EQ(w.ButtonPlus2->caption(), QStringLiteral("데이터 폴더 열기"));
        EXPECT_EQ(w.ButtonPlus2->toolTip(), QStringLiteral("윈도우 탐색기에서 Tavolin 데이터가 저장되는 폴더를 엽니다."));
        const std::size_t before = desk.requests().size();
        w.ButtonPlus2->click();
        ASSERT_EQ(desk.requests().size(), before + 1);
        EXPECT_EQ(desk.requests().back().kind, DesktopRequestKind::OpenFolder);
        EXPECT_EQ(desk.requests().back().target, common::dataFolder());
    }
}

TEST_F(Logger, OpensCentredOnTheScreenAtItsSize)
{
    catalogueWith({{QStringLiteral("2014 2학기 수강편람"), QStringLiteral("t")}});
    QWidget owner; // the main window, in a corner: the window centres on the screen, not on it
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    logger w(&owner);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tavolin 수강편람 상태"));
    EXPECT_EQ(w.size(), QSize(519, 198));
    // Adds the horizontal and vertical distances: an offset of (3, -4) gives 7 and passes, (5, 4)
    // gives 9 and fails.
    const QPoint off = w.frameGeometry().center() - w.screen()->availableGeometry().center();
    EXPECT_LE(off.manhattanLength(), 8) << off.x() << "," << off.y(); // within the frame's width
    EXPECT_EQ(w.grdlog->font().family(), QStringLiteral("Tahoma"));
    EXPECT_DOUBLE_EQ(w.grdlog->font().pointSizeF(), 8.25);
}

TEST_F(Logger, CloseButtonEndsTheWindow)
{
    catalogueWith({{QStringLiteral("2014 2학기 수강편람"), QStringLiteral("t")}});
    logger w;
    w.show();
    EXPECT_EQ(w.ButtonPlus1->caption(), QStringLiteral("닫기"));
    w.ButtonPlus1->click();
    EXPECT_FALSE(w.isVisible());
    // A dialog that is merely closed or rejected would report Rejected, so this tells the button's
    // path from those.
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

} // namespace
