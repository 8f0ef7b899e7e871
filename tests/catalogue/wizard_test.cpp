// The catalogue wizard window, driven by its controls' names with a fixed clock, a scripted
// person and a loopback web space.
#include "catalogue/wizard.h"

#include "catalogue/core/WizardRules.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/SettingsFiles.h"
#include "platform/ButtonPlus.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/FixtureServer.h"
#include "support/ProxyEnvironment.h"
#include "support/ScriptServer.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"
#include "support/Waits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScreen>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// A file that cannot be opened reads as a marker text, so it is not mistaken for an empty file
// when bytes are compared.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
// calling test goes on with the failure recorded. The file is closed on return, so its bytes are
// written out before the caller builds a window on it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Gives the entries in list order. A box whose list is empty gives an empty list even while its
// edit field shows a text, which the year boxes below rely on.
QStringList items(const QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

class Wizard : public ::testing::Test
{
protected:
    // Runs before each test, and each window reads this state while it is being built: an empty
    // data folder, an archive list without entries, the loopback web space and the clock. A test
    // that wants something else must change it before it constructs the window.
    void SetUp() override
    {
        QDir(common::dataFolder()).removeRecursively();
        QDir().mkpath(common::dataFolder());
        common::writeArchiveList({});
        qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
        // The default day, 3 June 2014, makes 2014 여름 the default term and tavolins.html the
        // notice page. The favourites, notice and archive tests count on both.
        at(QDate(2014, 6, 3));
    }
    // The environment variable and the clock belong to the whole process, so they would reach into
    // later tests if they were left set.
    void TearDown() override
    {
        qunsetenv("TAVOLIN_WEB_SPACE");
        platform::setClock({});
    }

    // Only the day varies. The time is fixed at 14:05:07, which the archive test expects to see
    // again as 오후 2:05:07.
    void at(QDate day)
    {
        // The day is captured by value because the clock is called long after this function has
        // returned.
        platform::setClock([day] { return QDateTime(day, QTime(14, 5, 7)); });
    }

    // Builds a catalogue with one course whose nouse2 is a blank, the unmarked state that a
    // restore may turn into Y. An empty log text leaves the log table without rows. createCatalog
    // throws when the file already exists, so a test that calls this twice for one path removes
    // the file in between.
    void catalogueOf(const QString &log, const QString &path = common::catalogPath())
    {
        common::createCatalog(path);
        platform::Database db = common::openCatalog(path);
        if (!log.isEmpty())
            db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('%1', 't')").arg(log));
        db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name, nouse2) VALUES ('1', '1', '대학국어', ' ')"));
    }

    // Reads the first course row, which is enough because catalogueOf writes exactly one.
    QString flagOfCourse(const QString &path = common::catalogPath())
    {
        platform::Database db = common::openCatalog(path);
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM sugang"));
        return rs.text(QStringLiteral("nouse2"));
    }

    // Finds a control by its object name, for those the tests do not reach as members. A function
    // that returns a value cannot use ASSERT, so a wrong name or type is recorded as a failure and
    // null is returned.
    template <class T> T *child(wizard &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Members are constructed before SetUp runs, which already needs the server's address.
    FixtureServer server;
    ScriptedDialogs person;
};

// The days stand on both sides of each change of term. The defaults do not simply move forward: 17
// and 25 November give term 1 of 2015, 16 December gives 겨울 of 2014 again, and 31 December is back
// at term 1 of 2015. The term list is rotated so that the default comes first, as in 겨울, 1, 여름, 2.
TEST_F(Wizard, YearAndTermDefaultsAroundTheTermBoundaries)
{
    // An empty years list means that the box offers no choices and only shows the year as text.
    // The two years are offered from 21 October on, with the default one first.
    const struct {
        QDate day;
        const char *year;
        QStringList years;
        const char *term;
        QStringList terms;
        const char *page;
    } cases[] = {
        {{2014, 3, 31}, "2014", {}, "1", {"1", "여름", "2", "겨울"}, "/space/tavolin1.html"},
        {{2014, 4, 1}, "2014", {}, "여름", {"여름", "2", "겨울", "1"}, "/space/tavolins.html"},
        {{2014, 7, 1}, "2014", {}, "2", {"2", "겨울", "1", "여름"}, "/space/tavolin2.html"},
        {{2014, 10, 20}, "2014", {}, "2", {"2", "겨울", "1", "여름"}, "/space/tavolin2.html"},
        {{2014, 10, 21}, "2014", {"2014", "2015"}, "겨울", {"겨울", "1", "여름", "2"}, "/space/tavolinw.html"},
        {{2014, 11, 16}, "2014", {"2014", "2015"}, "겨울", {"겨울", "1", "여름", "2"}, "/space/tavolinw.html"},
        {{2014, 11, 17}, "2015", {"2015", "2014"}, "1", {"1", "여름", "2", "겨울"}, "/space/tavolin1.html"},
        {{2014, 11, 25}, "2015", {"2015", "2014"}, "1", {"1", "여름", "2", "겨울"}, "/space/tavolin1.html"},
        {{2014, 12, 16}, "2014", {"2014", "2015"}, "겨울", {"겨울", "1", "여름", "2"}, "/space/tavolinw.html"},
        {{2014, 12, 31}, "2015", {"2015", "2014"}, "1", {"1", "여름", "2", "겨울"}, "/space/tavolin1.html"},
    };
    for (const auto &c : cases) {
        // Clock and log are set before the window is built, because the constructor picks the term
        // and asks for the notice. Without clearing the log, the count of one request below would
        // fail from the second case on.
        at(c.day);
        server.clearLog();
        wizard w;
        const std::string day = c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(w.Combo1->currentText(), QString::fromUtf8(c.year)) << day;
        EXPECT_EQ(items(w.Combo1), c.years) << day;
        EXPECT_EQ(w.Combo2->currentText(), QString::fromUtf8(c.term)) << day;
        EXPECT_EQ(items(w.Combo2), c.terms) << day;
        // Exactly one request is expected from opening the window. The check is fatal because
        // first() must not be called on an empty list.
        ASSERT_EQ(server.requests().size(), 1) << day;
        EXPECT_EQ(server.requests().first().path, QString::fromUtf8(c.page)) << day;
    }
}

// Calls the rule directly, without a window, clock or server. A date text in which no month is
// found gives 2008 and term 1, with empty lists and no notice page.
TEST(WizardRules, NoMonthKeepsTheDesignTexts)
{
    const catalogue::TermDefaults d = catalogue::termDefaults(QStringLiteral("garbage"));
    EXPECT_EQ(d.year, QStringLiteral("2008"));
    EXPECT_EQ(d.term, QStringLiteral("1"));
    EXPECT_TRUE(d.years.isEmpty() && d.terms.isEmpty() && d.noticePage.isEmpty());
}

// In the accepted page the heading 수강신청 일정 begins at the ninth character, after "2014 여름 ". In the
// second case it is the very first thing in the page, and in the third it is absent; both give the
// failure text although a page did arrive.
TEST_F(Wizard, ScheduleNoticeShownOnlyWhenItsHeadingStandsAfterTheFifthCharacter)
{
    const QString failure = QStringLiteral(
        "수강신청 일정을 다운로드할 수 없습니다.\r\n\r\n"
        "수강신청 일정을 표시하지 않습니다. 인터넷 연결을 확인해 주세요.\r\n\r\n"
        "혹은 시스템 시각이 표준 한국어 표시가 아닐 경우 오류가 발생할 수 있습니다.");
    // A case without a page serves nothing at the address, so the request fails and its reason is
    // added as a further line. The other two failures have no reason to add, since their request
    // succeeded.
    const struct { const char *name; std::optional<QByteArray> page; QString shown; } cases[] = {
        {"notice", QByteArray("2014 여름 수강신청 일정: 6월 9일"),
         QStringLiteral("2014 여름 수강신청 일정: 6월 9일\r\n")},
        {"heading first", QByteArray("수강신청 일정: 6월 9일"), failure},
        {"other page", QByteArray("<html>nothing</html>"), failure},
        // A page that did not come tells why (below), as every other request does.
        {"no page", std::nullopt, failure + QStringLiteral("\r\n") + platform::webFailureText({platform::WebFailure::PageNotFound})},
    };
    for (const auto &c : cases) {
        // Each case has its own server, so a page served for one case cannot answer the next. The
        // variable must name the new server before the window is built.
        FixtureServer local;
        if (c.page)
            local.serve(QStringLiteral("/space/tavolins.html"), FixtureServer::Response::page(*c.page));
        qputenv("TAVOLIN_WEB_SPACE", local.url(QStringLiteral("/space")).toUtf8());
        wizard w;
        // The box shows the line breaks as lines.
        EXPECT_EQ(child<QPlainTextEdit>(w, "Text2")->toPlainText(),
                  QString(c.shown).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
            << c.name;
    }
}

// The web space holds the notice, but the desktop's proxy script, which is read before the
// request, never answers: the notice box tells that reason, the one a request of the program's
// own to the same page tells, not a fault of the internet connection.
TEST_F(Wizard, NoticeBehindASilentProxyScriptTellsThatReason)
{
    server.serve(QStringLiteral("/space/tavolins.html"), FixtureServer::Response::page("2014 여름 수강신청 일정: 6월 9일"));
    const ScriptServer script;
    // The case is about a script that stays silent, so its server has to be listening; a refused
    // connection would be a different failure.
    ASSERT_TRUE(script.isListening());
    const ProxyEnvironment proxy({{"http_proxy", "pac+" + script.address()}});
    const quint16 port = quint16(QUrl(server.baseUrl()).port());
    // The page is asked for under a host name, not under the loopback address. This entry, written
    // as name, port and address, leads that name to the local server.
    platform::setWebResolveForTests({QStringLiteral("space.tavolin.test:%1:127.0.0.1").arg(port)});
    const QString space = QStringLiteral("http://space.tavolin.test:%1/space").arg(port);
    qputenv("TAVOLIN_WEB_SPACE", space.toUtf8());
    // Only the first limit is shortened; the download limit is passed through at its current
    // value. The object must live until the window has been built, as its request has to wait for
    // the silent script too.
    const platform::ScopedWebTimeLimits limits(300, platform::downloadTimeLimitMs());

    QString reason;
    // Asks for the same page directly to learn the reason that the window should show. An empty
    // result together with a filled reason marks the failure.
    EXPECT_EQ(platform::urlpeek(space + QStringLiteral("/tavolins.html"), 250, platform::peekTimeLimitMs(), &reason),
              QString());
    ASSERT_FALSE(reason.isEmpty());
    wizard w;
    // The notice was fetched while the window was being built, so the name is no longer needed and
    // is taken away before the checks, which would otherwise leave it set for other tests.
    platform::setWebResolveForTests({});
    EXPECT_EQ(child<QPlainTextEdit>(w, "Text2")->toPlainText(),
              QStringLiteral("수강신청 일정을 다운로드할 수 없습니다.\n\n"
                             "수강신청 일정을 표시하지 않습니다. 인터넷 연결을 확인해 주세요.\n\n"
                             "혹은 시스템 시각이 표준 한국어 표시가 아닐 경우 오류가 발생할 수 있습니다.\n")
                  + reason);
    // Comparing the two texts shows only that they agree. This check also ties the reason to the
    // automatic proxy setup.
    EXPECT_TRUE(reason.startsWith(QStringLiteral("프록시 자동 설정"))) << reason.toStdString();
}

// An empty list of calls shows that no message was opened while the window was being built. The
// terms follow the month in each of these years: May gives 여름 and 1 December gives 겨울.
TEST_F(Wizard, RegionalDateOfAnyYearHasTheKoreanFormAndNoWarning)
{
    // The date text is always written in the Korean form: the year it names, 1999 or 2031, is
    // no reason to warn.
    for (QDate day : {QDate(1999, 5, 2), QDate(2031, 5, 2), QDate(2040, 12, 1)}) {
        SCOPED_TRACE(day.toString().toStdString());
        at(day);
        wizard w;
        EXPECT_TRUE(person.calls().empty());
        EXPECT_EQ(w.Combo2->currentText(), day.month() == 5 ? QStringLiteral("여름") : QStringLiteral("겨울"));
    }
}

// Follows the stored catalogue mode on and off. Switching it on shows the list and the button that
// uses an entry, hides the start button and disables Check1 and Check3; switching it off undoes
// all of that.
TEST_F(Wizard, StoredCataloguesAndTheirModeSwitch)
{
    {
        // This window is built on the empty archive list from SetUp and is gone before the list is
        // rewritten. Without entries the mode cannot be chosen and the caption carries no count.
        wizard w;
        EXPECT_FALSE(w.Check6->isEnabled());
        EXPECT_EQ(w.List1->count(), 0);
        EXPECT_EQ(w.Check6->text(), QStringLiteral("이전에 다운로드했던 수강편람을 바로 사용합니다."));
    }
    const QStringList entries = {QStringLiteral("2014년 1학기 수강편람 - a에 저장"),
                                 QStringLiteral("2013년 겨울학기 수강편람 - b에 저장")};
    common::writeArchiveList(entries);
    wizard w;
    // A control counts as visible only when its window is shown too, so without this call each
    // isVisible check below would give false.
    w.show();
    EXPECT_TRUE(w.Check6->isEnabled());
    EXPECT_EQ(w.Check6->text(), QStringLiteral("이전에 다운로드했던 수강편람을 바로 사용합니다. (2개 있음)"));
    ASSERT_EQ(w.List1->count(), 2);
    EXPECT_EQ(w.List1->item(0)->text(), entries[0]);
    EXPECT_EQ(w.List1->item(1)->text(), entries[1]);

    auto *frame4 = child<QGroupBox>(w, "FramePlus4");
    auto *use = child<platform::ButtonPlus>(w, "ButtonPlus6");
    auto *start = child<platform::ButtonPlus>(w, "ButtonPlus7");
    EXPECT_FALSE(frame4->isVisible());
    EXPECT_FALSE(use->isVisible());
    EXPECT_TRUE(start->isVisible());

    w.Check6->setChecked(true); // set from code: the handler runs as for a click
    EXPECT_TRUE(frame4->isVisible());
    EXPECT_TRUE(use->isVisible());
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(w.Check1->isEnabled());
    EXPECT_FALSE(w.Check3->isEnabled());

    // The real click switches the mode back, so both ways of changing the box are covered: from
    // code and by mouse.
    QTest::mouseClick(w.Check6, Qt::LeftButton);
    EXPECT_FALSE(w.Check6->isChecked());
    EXPECT_FALSE(frame4->isVisible());
    EXPECT_FALSE(use->isVisible());
    EXPECT_TRUE(start->isVisible());
    EXPECT_TRUE(w.Check1->isEnabled());
    EXPECT_TRUE(w.Check3->isEnabled());
}

// The box has four states. Without a favourites file it is disabled and unticked; with a catalogue
// of the chosen term it is enabled and unticked; with one of another term it is ticked and locked;
// without a usable catalogue term it is ticked but can still be unticked.
TEST_F(Wizard, FavouritesResetBoxFollowsTheCatalogueAndTheBoxes)
{
    const QString sameTerm = QStringLiteral("수강편람을 갱신하므로 기존 관심 강의 목록을 삭제합니다.");
    const QString otherTerm = QStringLiteral("새로운 학기의 수강편람으로 갱신하므로 현재 관심 강의 목록을 초기화합니다.");
    const QString noCatalogue = QStringLiteral("새로운 수강편람을 내려받으므로 관심 강의 목록을 초기화합니다.");
    {
        catalogueOf(QStringLiteral("2014 여름학기 수강편람"));
        wizard w; // no favourites file
        EXPECT_EQ(w.Check2->text(), QStringLiteral("관심 강의 목록이 존재할 때, 이를 초기화합니다."));
        EXPECT_FALSE(w.Check2->isEnabled());
        EXPECT_FALSE(w.Check2->isChecked());
    }
    writeBytes(common::dataFile(QStringLiteral("Tavolin.fav")), "fav");
    {
        wizard w; // the catalogue is of the default term, 2014 여름
        EXPECT_EQ(w.Check2->text(), sameTerm);
        EXPECT_TRUE(w.Check2->isEnabled());
        EXPECT_FALSE(w.Check2->isChecked());

        w.show();
        w.Combo1->lineEdit()->setFocus();
        QTest::keyClick(w.Combo1->lineEdit(), Qt::Key_End);
        // The year is compared as typed: "2014 " with a blank at its end is not "2014", so the
        // catalogue now counts as one of another term and the reset becomes compulsory.
        QTest::keyClicks(w.Combo1->lineEdit(), QStringLiteral(" "));
        EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("2014 "));
        EXPECT_EQ(w.Check2->text(), otherTerm);
        EXPECT_FALSE(w.Check2->isEnabled());
        EXPECT_TRUE(w.Check2->isChecked());

        // Changing the text from code refreshes the box as typing does, and the lock is taken off
        // again.
        w.Combo1->setEditText(QStringLiteral("2014"));
        EXPECT_EQ(w.Check2->text(), sameTerm);
        w.Check2->setChecked(true);
        // The End key changes no text, yet the key press is enough for a refresh, which puts the
        // box back to its default and loses the tick set just above.
        QTest::keyClick(w.Combo2->lineEdit(), Qt::Key_End); // any refresh unticks it again
        EXPECT_FALSE(w.Check2->isChecked());
    }
    // A catalogue without a log row and a file that is not a catalogue at all lead to the same
    // state, since neither names a term. The old file is removed first because createCatalog
    // refuses to write over one.
    for (const char *log : {"", "garbage"}) {
        QFile::remove(common::catalogPath());
        if (*log)
            writeBytes(common::catalogPath(), log); // a file that is no catalogue
        else
            catalogueOf(QString());                 // a catalogue with no log row
        wizard w;
        EXPECT_EQ(w.Check2->text(), noCatalogue) << log;
        EXPECT_TRUE(w.Check2->isChecked()) << log;
        EXPECT_TRUE(w.Check2->isEnabled()) << log;
    }
}

// Check8 depends on whether the retake file exists when the window is built: without it the box is
// disabled and unticked, with it enabled and ticked.
TEST_F(Wizard, RetakeAndGraduateBoxes)
{
    {
        wizard w;
        EXPECT_FALSE(w.Check8->isEnabled());
        EXPECT_FALSE(w.Check8->isChecked());
    }
    writeBytes(common::dataFile(common::kRetakeFile), "\"Y/대학국어\"\r\n");
    wizard w;
    EXPECT_TRUE(w.Check8->isEnabled());
    EXPECT_TRUE(w.Check8->isChecked());

    // Check1 drives these eight boxes together, ticking and enabling them or clearing and
    // disabling them. The last check, on col[14], shows that the group begins at 15 and leaves its
    // neighbour alone.
    w.Check1->setChecked(true);
    for (int i : {15, 16, 17, 18, 19, 20, 21, 28})
        EXPECT_TRUE(w.col[i]->isChecked() && w.col[i]->isEnabled()) << i;
    w.Check1->setChecked(false);
    for (int i : {15, 16, 17, 18, 19, 20, 21, 28})
        EXPECT_FALSE(w.col[i]->isChecked() || w.col[i]->isEnabled()) << i;
    EXPECT_TRUE(w.col[14]->isEnabled());
}

TEST_F(Wizard, OpensCentredOnTheScreenAtItsSize)
{
    QWidget owner; // the main window, in a corner: the wizard centres on the screen, not on it
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    wizard w(&owner);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tavolin 수강편람 마법사"));
    EXPECT_EQ(w.size(), QSize(521, 406));
    const QPoint off = w.frameGeometry().center() - w.screen()->availableGeometry().center();
    // The tolerance is the sum of both distances: an offset of 3 and 4 pixels gives 7 and passes,
    // while 5 and 4 gives 9 and fails. Centring on the owner in the corner would be far outside it
    // on an ordinary screen.
    EXPECT_LE(off.manhattanLength(), 8) << off.x() << "," << off.y(); // within the frame's width
}

// The run is replaced by a function that only notes its argument, so nothing is downloaded. The
// pointer stays null if the button does not call it, and must otherwise be this very window.
TEST_F(Wizard, StartButtonHandsTheWindowToTheRun)
{
    wizard w;
    wizard *seen = nullptr;
    w.runCatalogue = [&](wizard &self) { seen = &self; };
    w.ButtonPlus7->click();
    EXPECT_EQ(seen, &w);
}

// The list entry is all that leads to the stored file: its year and term, 2013 and 여름, form the
// name 2013여름.mdb. The same two parts appear in the main window's new title.
TEST_F(Wizard, RestoreOfAStoredCatalogue)
{
    catalogueOf(QStringLiteral("2014 1학기 수강편람"));
    catalogueOf(QStringLiteral("2013 여름학기 수강편람"), common::dataFile(QStringLiteral("2013여름.mdb")));
    writeBytes(common::dataFile(common::kRetakeFile), "\"Y/대학국어\"\r\n");
    const QString entry = QStringLiteral("2013년 여름학기 수강편람 - 2013-07-01 오후 3:00:00에 저장");
    common::writeArchiveList({entry});

    const struct { bool tick; const char *flag; bool fileKept; } cases[] = {
        {true, "Y", true},   // ticked: the taken courses go into the restored catalogue
        {false, " ", false}, // enabled and unticked: the file goes
    };
    for (const auto &c : cases) {
        // Both files are made anew for each case, because a restore replaces the catalogue and,
        // with the box unticked, also deletes the retake file.
        QFile::remove(common::catalogPath());
        catalogueOf(QStringLiteral("2014 1학기 수강편람"));
        writeBytes(common::dataFile(common::kRetakeFile), "\"Y/대학국어\"\r\n");
        wizard w;
        QString title;
        w.setMainTitle = [&](const QString &t) { title = t; };
        w.Check6->setChecked(true);
        w.Check8->setChecked(c.tick);
        w.List1->setCurrentRow(0);
        // The answer is handed over before the click, because the message opens and is answered
        // while click() is still running.
        person.answer(platform::vbOK);
        w.ButtonPlus6->click();

        const DialogCall &m = person.calls().back();
        EXPECT_EQ(m.text, entry + QStringLiteral("한 것을 불러왔습니다. 이제 수강편람을 검색하실 수 있습니다."));
        EXPECT_EQ(m.title, QStringLiteral("Tavolin 수강편람 마법사"));
        EXPECT_EQ(m.icon, MsgIcon::Information);
        EXPECT_EQ(title, QStringLiteral("Tavolin 1.6B - [2013년 여름학기]"));
        EXPECT_EQ(w.result(), QDialog::Accepted);
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT * FROM log"));
        // The log row now names the stored term, which shows that the catalogue's content was
        // exchanged and not just the window title.
        EXPECT_EQ(rs.text(QStringLiteral("log")), QStringLiteral("2013 여름학기 수강편람"));
        EXPECT_EQ(flagOfCourse(), QString::fromUtf8(c.flag));
        EXPECT_EQ(QFile::exists(common::dataFile(common::kRetakeFile)), c.fileKept);
    }
    // The stored copy itself is never changed.
    EXPECT_EQ(flagOfCourse(common::dataFile(QStringLiteral("2013여름.mdb"))), QStringLiteral(" "));
}

// One window goes through three refusals in turn: no entry chosen, no file for the entry, and a
// file that cannot be read. After them it has not been accepted, the main title was not set and
// the current catalogue still has its own log row.
TEST_F(Wizard, RestoreRefusalsLeaveTheCatalogueAndTheWindow)
{
    catalogueOf(QStringLiteral("2014 1학기 수강편람"));
    common::writeArchiveList({QStringLiteral("2012년 2학기 수강편람 - x에 저장")});
    wizard w;
    QString title;
    w.setMainTitle = [&](const QString &t) { title = t; };
    w.Check6->setChecked(true);

    person.answer(platform::vbOK);
    w.ButtonPlus6->click(); // nothing chosen
    EXPECT_EQ(person.calls().back().text, QStringLiteral("사용할 수강편람을 목록에서 선택해 주세요."));
    EXPECT_EQ(person.calls().back().title, QStringLiteral("Tavolin"));
    EXPECT_EQ(person.calls().back().icon, MsgIcon::Exclamation);

    w.List1->setCurrentRow(0);
    person.answer(platform::vbOK);
    w.ButtonPlus6->click(); // its copy is not in the data folder: a message, nothing changed
    EXPECT_EQ(person.calls().back().text,
              QStringLiteral("선택한 수강편람 파일이 데이터 폴더에 없습니다.\r\n\r\n"
                             "수강편람 마법사를 실행하여 수강편람을 새로 내려받아 주세요."));
    EXPECT_EQ(person.calls().back().title, QStringLiteral("파일 오류"));
    // A dialog's result is Rejected from the start, so this shows that the refusals never accepted
    // the window; it does not show that the window was closed.
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(title.isEmpty());

    // The name comes from the entry, year 2012 and term 2. A folder of that name exists but cannot
    // be read as a file, which leads to the copy failure instead of the missing file message.
    QDir().mkpath(common::dataFile(QStringLiteral("20122.mdb"))); // present but unreadable
    person.answer(platform::vbOK);
    w.ButtonPlus6->click();
    EXPECT_EQ(person.calls().back().text,
              QStringLiteral("선택한 수강편람을 불러오지 못했습니다.\r\n\r\n") + common::dataFile(QStringLiteral("20122.mdb"))
                  + QStringLiteral("\r\n원본 파일을 읽을 수 없습니다.\r\n\r\n"
                                   "같은 이름의 이전 파일은 바뀌지 않고 그대로 남아 있습니다."));
    EXPECT_EQ(person.calls().back().title, QStringLiteral("파일 오류"));

    EXPECT_EQ(w.result(), QDialog::Rejected);
    platform::Database db = common::openCatalog();
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT * FROM log")).text(QStringLiteral("log")),
              QStringLiteral("2014 1학기 수강편람"));
}

// Puts five unusable files in the place of a stored catalogue and restores each by real mouse
// clicks. Each time the message must say that the file is damaged, and the current catalogue, the
// stored file, the main title and the open window must stay as they were.
TEST_F(Wizard, DamagedStoredCatalogueNeverReplacesTheCurrentOne)
{
    catalogueOf(QStringLiteral("2026 겨울학기 수강편람"));
    // The content is kept as bytes, so the comparison after each refusal notices any change to the
    // file, not only a changed term.
    const QByteArray current = bytesOf(common::catalogPath());
    // The name belongs to the first entry of the list, year 2026 and term 2, which is the row
    // clicked below.
    const QString copy = common::dataFile(QStringLiteral("20262.mdb"));
    common::writeArchiveList({QStringLiteral("2026년 2학기 수강편람 - 2026-08-20 오후 3:00:00에 저장"),
                              QStringLiteral("2026년 겨울학기 수강편람 - 2026-12-01 오전 9:00:00에 저장")});

    // The stored term's catalogue as a run leaves it, with enough sections to span many pages.
    const QString built = common::dataFile(QStringLiteral("built.mdb"));
    common::createCatalog(built);
    {
        platform::Database db = common::openCatalog(built);
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2026 2학기 수강편람', 't')"));
        // The 400 rows are committed together. The transaction and the database both end with this
        // block, so the file is closed before its bytes are read.
        platform::Transaction tx(db);
        for (int i = 0; i < 400; ++i)
            db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name) VALUES ('L%1', '1', '대학국어 %1')").arg(i));
        tx.commit();
    }
    const QByteArray whole = bytesOf(built);
    // If the file had 5,000 bytes or fewer, cutting it to 5,000 would leave it whole and the first
    // case would test an undamaged catalogue.
    ASSERT_GT(whole.size(), 5000);
    QByteArray noise(5000, Qt::Uninitialized);
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(2026);
    for (char &b : noise)
        b = char(random.bounded(256));
    // Keyed with the catalogue's password and readable, but holding no course table.
    const QString other = common::dataFile(QStringLiteral("other.mdb"));
    {
        platform::Database db = platform::Database::create(other, QString::fromLatin1(common::catalogPassword));
        db.createTable(QStringLiteral("log"), common::logFields());
    }

    // Keyed and readable, with both tables, but a course table that lacks columns the program
    // reads: one with three of them, one with all but the last.
    auto withCourseColumns = [](const QString &name, const QList<platform::FieldDef> &fields) {
        const QString path = common::dataFile(name);
        common::createCatalog(path, {{QStringLiteral("sugang"), fields}, {QStringLiteral("log"), common::logFields()}});
        platform::Database db = platform::Database::open(path, QString::fromLatin1(common::catalogPassword));
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2026 2학기 수강편람', 't')"));
        // Names just the three columns that both shapes of the table have, so one statement serves
        // both.
        db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name) VALUES ('L1', '1', '대학국어')"));
        return bytesOf(path);
    };
    const QList<platform::FieldDef> all = common::sugangFields();
    const QByteArray threeColumns = withCourseColumns(
        QStringLiteral("three.mdb"), {{"Num", platform::FieldType::Text, 50}, {"subnum", platform::FieldType::Text, 50},
                                      {"Name", platform::FieldType::Text, 255}});
    // Leaves out the last field, temp1, so a single absent column must be enough for a refusal.
    const QByteArray noTemp1 = withCourseColumns(QStringLiteral("notemp1.mdb"), all.mid(0, all.size() - 1));

    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"cut to 5,000 bytes", whole.left(5000)},
        {"random bytes", noise},
        {"no course table", bytesOf(other)},
        {"a course table of three columns", threeColumns},
        {"a course table without temp1", noTemp1},
    };
    const QString mainTitle = QStringLiteral("Tavolin 1.6B - [2026년 겨울학기]");
    for (const auto &c : cases) {
        // Current catalogue and stored copy are both written again, so a failed case does not
        // carry over into the next.
        writeBytes(common::catalogPath(), current);
        writeBytes(copy, c.bytes);
        QWidget mainWindow;
        mainWindow.setWindowTitle(mainTitle);
        wizard w(&mainWindow);
        w.show();
        // Mouse events need a window that is really on the screen, so the test waits for that
        // before the first click.
        ASSERT_TRUE(waits::exposed(&w));
        QTest::mouseClick(w.Check6, Qt::LeftButton);
        ASSERT_TRUE(w.ButtonPlus6->isVisible()) << c.name;
        QListWidgetItem *item = w.List1->item(0);
        // The entries of a list are not widgets of their own. The click goes to the viewport, at
        // the middle of the entry's rectangle, which is given in the viewport's coordinates.
        QTest::mouseClick(w.List1->viewport(), Qt::LeftButton, {}, w.List1->visualItemRect(item).center());
        ASSERT_TRUE(item->isSelected()) << c.name;
        person.answer(platform::vbOK);
        QTest::mouseClick(w.ButtonPlus6, Qt::LeftButton);

        ASSERT_FALSE(person.calls().empty()) << c.name;
        const DialogCall &m = person.calls().back();
        EXPECT_EQ(m.text, QStringLiteral("선택한 수강편람 파일이 손상되어 사용할 수 없습니다. "
                                         "지금의 수강편람은 그대로 남아 있습니다.\r\n\r\n"
                                         "수강편람 마법사를 실행하여 수강편람을 새로 내려받아 주세요."))
            << c.name;
        EXPECT_EQ(m.title, QStringLiteral("파일 오류")) << c.name;
        EXPECT_EQ(m.icon, MsgIcon::Exclamation) << c.name;
        EXPECT_EQ(bytesOf(common::catalogPath()), current) << c.name;
        EXPECT_EQ(bytesOf(copy), c.bytes) << c.name;
        EXPECT_EQ(mainWindow.windowTitle(), mainTitle) << c.name;
        EXPECT_TRUE(w.isVisible()) << c.name;
    }
}

TEST_F(Wizard, PassFailMarkOfACatalogueWithoutLogRowsSaysSo)
{
    catalogueOf(QString());
    server.serve(QStringLiteral("/space/version.html"), FixtureServer::Response::page("1550 Tavolin x"));
    wizard w;
    // Given a text beforehand, because an empty one could not show that suadd leaves it alone when
    // it stops at the message.
    w.runwarnings = QStringLiteral("kept");
    person.answer(platform::vbOK);
    w.suadd();
    ASSERT_FALSE(person.calls().empty());
    EXPECT_EQ(person.calls().back().text, QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."));
    EXPECT_EQ(person.calls().back().title, QStringLiteral("파일 오류"));
    EXPECT_EQ(person.calls().back().icon, MsgIcon::Exclamation);
    EXPECT_EQ(w.runwarnings, QStringLiteral("kept"));
}

// The entry joins the texts of the two boxes with the clock's time, so 14:05:07 becomes 오후
// 2:05:07. The file name takes the same texts without any addition: 2014 and 여름 give 2014여름.mdb.
TEST_F(Wizard, SaveArchiveUsesTheBoxesAsTyped)
{
    catalogueOf(QStringLiteral("2014 여름학기 수강편람"));
    wizard w;
    w.Combo1->setEditText(QStringLiteral("2014"));
    w.Combo2->setEditText(QStringLiteral("여름"));
    EXPECT_TRUE(w.savearchive());
    EXPECT_EQ(common::readArchiveList().entries,
              QStringList{QStringLiteral("2014년 여름학기 수강편람 - 2014-06-03 오후 2:05:07에 저장")});
    EXPECT_TRUE(QFile::exists(common::dataFile(QStringLiteral("2014여름.mdb"))));
}

} // namespace
