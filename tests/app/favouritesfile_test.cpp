// The favourites file across a close and a start: every text and item comes back, a save that
// fails before its rename keeps the old file and asks before closing, and a file the start-up
// cannot read is kept under a new name and said so.
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Text.h"
#include "lists/core/Favourites.h"
#include "platform/Grid.h"
#include "platform/core/GridFile.h"
#include "platform/core/Runtime.h"
#include "support/FixtureServer.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTabBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// The clock and the catalogue's log entry both use this moment, so the catalogue's age does not
// depend on the day the tests run.
const QDateTime kToday(QDate(2014, 3, 10), QTime(14, 30, 0));

// A file that is missing or cannot be opened gives the same empty result as an empty one, so tests
// that depend on the file check for that separately.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces any older content, and is true only when every byte was accepted.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives each test its own data folder, a local web server and a fixed clock. Tests start and close
// whole windows over that folder, so whatever a second window shows must have come from the file.
class FavouritesFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldAppdata = qgetenv("APPDATA");
        m_oldSpace = qgetenv("TAVOLIN_WEB_SPACE");
        qputenv("APPDATA", m_dir.path().toUtf8());
        qputenv("TAVOLIN_WEB_SPACE", m_server.url("/space").toUtf8());
        platform::setClock([] { return kToday; });
        app::installDataFolder();
        // The current build, and a catalogue made today: the start-up asks nothing.
        m_server.serve("/space/version.html",
                       FixtureServer::Response::page("1628 Tavolin " + m_server.url("/dl").toUtf8() + " "));
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2014 1학기 수강편람', '%1')")
                       .arg(txt::koreanDateTime(kToday)));
    }
    void TearDown() override
    {
        // The hook, the clock and the environment belong to the whole process. They are reset here
        // because TearDown also runs when an ASSERT ends a test early.
        platform::setGridSaveCommitHook({});
        platform::setClock({});
        qputenv("APPDATA", m_oldAppdata);
        qputenv("TAVOLIN_WEB_SPACE", m_oldSpace);
    }

    // The window after its whole start-up; the reconcile with the catalogue only counted.
    std::unique_ptr<app::frmDemo> started()
    {
        auto w = std::make_unique<app::frmDemo>(app::ScreenInfo{});
        // Replaced before Load, which is where the start-up would call it.
        w->wiring().favcheck = [this] { ++favchecks; };
        EXPECT_TRUE(w->Load());
        return w;
    }
    // Appends one row: twelve texts, then a number on each of the first four cells. A list shorter
    // than twelve leaves the remaining cells empty.
    static void addFavourite(platform::Grid &g, const QStringList &texts, std::array<qint32, 4> items)
    {
        const int r = g.rows() + 1;
        for (int c = 1; c <= 12; ++c)
            g.setCell(r, c, texts.value(c - 1), lists::favouriteAlign(c));
        for (int c = 1; c <= 4; ++c)
            g.setCellItem(r, c, items[size_t(c - 1)]);
    }
    QString fav() const { return lists::favouritesFile(); }

    QTemporaryDir m_dir;
    FixtureServer m_server;
    QByteArray m_oldAppdata, m_oldSpace;
    int favchecks = 0;
};

// The last text holds both a lone CR and a CR LF, so the file must keep the two kinds of line
// break apart.
const QStringList kFirst = {"034.001", "001", "대학국어", "김교수", "1", "교양", "3학점", "월1-2", "11-101",
                            "학문의 기초 - 사고와 표현", "40 (35)", "영어강의\r부제: 글쓰기\r\n비고"};
// Cells with a single blank stand beside empty ones, and the two must not be confused after
// loading.
const QStringList kSecond = {"999.999", "002", "동아리", " ", "", "", "0학점", "화3-2", "학생회관", " ", " ", ""};

TEST_F(FavouritesFileTest, EveryTextAndItemComesBackAtTheNextStart)
{
    ScriptedDialogs dialogs;
    {
        auto w = started();
        addFavourite(*w->grdthisi, kFirst, {255, 40, 1550, 20141});
        addFavourite(*w->grdthisi, kSecond, {65280, 0, 1550, 20141});
        // Closing writes the file. The window is then destroyed at the end of the block, before
        // the next one starts.
        ASSERT_TRUE(w->close());
    }
    ASSERT_TRUE(QFile::exists(fav()));
    auto w = started();
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_EQ(w->grdthisi->rows(), 2);
    const QStringList *rows[] = {&kFirst, &kSecond};
    const std::array<qint32, 4> items[] = {{255, 40, 1550, 20141}, {65280, 0, 1550, 20141}};
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 12; ++c)
            EXPECT_EQ(w->grdthisi->cellText(r, c), rows[r - 1]->value(c - 1)) << r << "," << c;
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(w->grdthisi->cellItem(r, c), items[r - 1][size_t(c - 1)]) << r << "," << c;
    }
    // The counter runs over both starts, so the reconcile ran in just one of them.
    EXPECT_EQ(favchecks, 1);
    // With favourites loaded the window opens on tab 2; the damaged file's test below expects tab
    // 0.
    EXPECT_EQ(w->tabTest->currentIndex(), 2);
}

// A told time (kept with a no-break space for its blanks and a joiner after a day letter) is
// written as a person sees it, nothing unseen in the file, and comes back told at the next start.
TEST_F(FavouritesFileTest, AToldTimeIsWrittenAsShownAndComesBackTold)
{
    QStringList told = kFirst;
    // A word joiner (U+2060) follows "목" and a no-break space (U+00A0) stands between "원격" and
    // "실험"; the blanks between the entries are ordinary.
    told[7] = QStringLiteral("목\u206013-5 월1-2 원격\u00a0실험");
    ScriptedDialogs dialogs;
    {
        auto w = started();
        addFavourite(*w->grdthisi, told, {255, 40, 1550, 20141});
        ASSERT_TRUE(w->close());
    }
    const QByteArray bytes = readAll(fav());
    // These are the UTF-8 bytes of the no-break space and the word joiner.
    EXPECT_FALSE(bytes.contains("\xc2\xa0") || bytes.contains("\xe2\x81\xa0"));
    // "목13-5 월1-2 원격 실험" in UTF-8
    EXPECT_TRUE(bytes.contains("\xeb\xaa\xa9" "13-5 \xec\x9b\x94" "1-2 \xec\x9b\x90\xea\xb2\xa9 \xec\x8b\xa4\xed\x97\x98"));
    auto w = started();
    ASSERT_EQ(w->grdthisi->rows(), 1);
    EXPECT_EQ(w->grdthisi->cellText(1, 8), told[7]);
}

TEST_F(FavouritesFileTest, ASaveInterruptedBeforeItsRenameKeepsTheOldFileAndAsks)
{
    ScriptedDialogs dialogs;
    {
        auto w = started();
        addFavourite(*w->grdthisi, kFirst, {255, 40, 1550, 20141});
        ASSERT_TRUE(w->close());
    }
    const QByteArray before = readAll(fav());
    // An empty result would also be what a missing file gives, and the comparisons below would
    // then pass without a file.
    ASSERT_FALSE(before.isEmpty());
    auto w = started();
    addFavourite(*w->grdthisi, kSecond, {65280, 0, 1550, 20141});
    // Makes the save fail at its last step, before the new file takes the old one's name. It stays
    // in place for both closes below.
    platform::setGridSaveCommitHook([] { return false; });
    const QString text = QStringLiteral("관심 강의 목록을 저장하지 못했습니다.\r\n\r\n") + fav()
                         + QStringLiteral("\r\n파일을 쓰는 도중 오류가 발생했습니다.\r\n\r\n"
                                          "같은 이름의 이전 파일은 바뀌지 않고 그대로 남아 있습니다.\r\n\r\n"
                                          "그래도 Tavolin을 종료하시겠습니까?");
    // No: the window stays, with its favourites.
    dialogs.answer(platform::vbNo);
    EXPECT_FALSE(w->close());
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], text, QStringLiteral("파일 오류"), MsgButtons::YesNo, MsgIcon::Exclamation);
    EXPECT_FALSE(w->isUnloaded());
    EXPECT_EQ(w->grdthisi->rows(), 2);
    EXPECT_EQ(readAll(fav()), before);
    // Yes: it closes; the old file is still whole.
    dialogs.answer(platform::vbYes);
    EXPECT_TRUE(w->close());
    // The second close tries the save again and asks again, which brings the total to two.
    EXPECT_EQ(dialogs.calls().size(), 2u);
    EXPECT_EQ(readAll(fav()), before);
    // The pattern also matches names with something after ".fav", so a leftover temporary file or
    // a copy set aside would show up here.
    EXPECT_EQ(QDir(common::dataFolder()).entryList({QStringLiteral("*.fav*")}, QDir::Files),
              QStringList{QStringLiteral("Tavolin.fav")});
}

TEST_F(FavouritesFileTest, AFileTheStartUpCannotReadIsKeptUnderANewNameAndSaidSo)
{
    // The header announces twelve columns but the text ends after the first column line.
    const QByteArray damaged = QByteArrayLiteral("TavolinGrid 1\ncolumns 12\ncolumn 7:fullnum\n");
    // The second pass starts with ".damaged" already taken, so the file must go to ".damaged2" and
    // the earlier copy must survive.
    for (bool earlierCopy : {false, true}) {
        SCOPED_TRACE(earlierCopy);
        ASSERT_TRUE(writeAll(fav(), damaged));
        const QString first = fav() + QStringLiteral(".damaged");
        if (earlierCopy) {
            ASSERT_TRUE(writeAll(first, "an earlier copy"));
        }
        const QString aside = earlierCopy ? fav() + QStringLiteral(".damaged2") : first;
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        // The counter belongs to the fixture and would otherwise carry over from the first pass.
        favchecks = 0;
        auto w = started();
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0],
                      QStringLiteral("관심 강의 목록 파일이 손상되어 불러올 수 없습니다.\r\n\r\n") +
                          QDir::toNativeSeparators(fav()) +
                          QStringLiteral("\r\n\r\n이 파일은 지우지 않고 다음 이름으로 보관해 두었습니다.\r\n") +
                          QDir::toNativeSeparators(aside) +
                          QStringLiteral("\r\n\r\n관심 강의 목록은 빈 목록으로 시작합니다."),
                      QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
        // The file is moved and not copied, so its old name is free for the next save.
        EXPECT_FALSE(QFile::exists(fav()));
        EXPECT_EQ(readAll(aside), damaged);
        if (earlierCopy) {
            EXPECT_EQ(readAll(first), QByteArray("an earlier copy"));
        }
        EXPECT_EQ(w->grdthisi->rows(), 0);
        EXPECT_EQ(w->tabTest->currentIndex(), 0);
        EXPECT_TRUE(w->grdThis->isVisible());
        EXPECT_EQ(favchecks, 1);
        ASSERT_TRUE(w->close());
        // In the first pass both names are the same file, and the second removal simply finds
        // nothing.
        QFile::remove(first);
        QFile::remove(aside);
    }
}

} // namespace
