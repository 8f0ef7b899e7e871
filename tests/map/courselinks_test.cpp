// The course links in the real main window: the course-information and syllabus buttons and
// their swap, the list menus' items 3 to 5, the community button with its drop-down and the
// launcher, and the link menu with its shortcuts.
#include "lists/ListsWindow.h"

#include "app/core/Launcher.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "map/core/CourseAddresses.h"
#include "support/RecordingDesktop.h"
#include "support/Waits.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>
#include <QMenu>
#include <QMenuBar>

using common::Detail;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kServer = QStringLiteral("http://127.0.0.1:9");
// TAVOLIN_BINARY_DIR has to be defined by the build as a string literal, because it is joined with
// the path as an adjacent literal.
const QString kBuiltLauncher = QStringLiteral(TAVOLIN_BINARY_DIR "/app/Dravenhol.exe");
// Built from kServer, so it must stay below it. It holds the year 2014 and the term S, the values
// the tests find in the state when they set none themselves.
const QString kInfoS2014 = kServer
                           + QStringLiteral("/sugang/cc/cc101.action?openSchyy=2014&openShtmFg=U000200001"
                                            "&openDetaShtmFg=U000300002&sbjtCd=COSE213&ltNo=02");
// A copy is made first, since replace() changes the string it is called on. The syllabus address
// differs from the information address in cc103 alone.
const QString kSyllabusS2014 = QString(kInfoS2014).replace(QStringLiteral("cc101"), QStringLiteral("cc103"));
const QString kNoCourse = QStringLiteral("강의가 선택되지 않았습니다!");
const QString kUserBlock = QStringLiteral("사용자 정의 시간대는 세부정보를 보실 수 없습니다.");
const QString kBadCatalogue = QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다.");
const QString kAltered = QStringLiteral(
    "Tavolin의 일부 파일이 변형되었습니다. 바이러스에 감염되었거나 알 수 없는 이유로 손상되었을 수 있습니다.\r\n\r\n"
    "이대로는 외부 페이지 연결이 정상적으로 작동하지 않을 가능성이 높습니다. 그래도 작업을 계속하시겠습니까?\r\n\r\n"
    "(권장 사항 : 컴퓨터 환경을 점검하신 후, Tavolin을 다시 설치해 주세요.)");

// showCourse() fills the course panel's values, the press helpers act on the buttons, and urls()
// reads back what was asked of the desktop. Answers to dialogs are queued before the action that
// shows them.
class CourseLinksTest : public ListsWindowTest
{
protected:
    void beforeLoad() override
    {
        // The old value is kept for TearDown, because the variable is shared by the whole process.
        m_oldServer = qgetenv("TAVOLIN_REGISTRATION_SERVER");
        qputenv("TAVOLIN_REGISTRATION_SERVER", kServer.toUtf8());
    }
    void TearDown() override
    {
        // The base class tears down first, while the server variable still has the value the
        // window was used with.
        ListsWindowTest::TearDown();
        qputenv("TAVOLIN_REGISTRATION_SERVER", m_oldServer);
    }

    // The number decides whether a course counts as chosen: a blank or empty one means none, and
    // 999.999 means a user block. The defaults match the expected addresses, so many tests pass a
    // number alone.
    void showCourse(const QString &num, const QString &sub = QStringLiteral("02"),
                    const QString &name = QStringLiteral("자료구조"), const QString &prof = QStringLiteral("홍길동"))
    {
        state().setDetail(Detail::labelnum, num);
        state().setDetail(Detail::Labelsubnum, sub);
        state().setDetail(Detail::Labelname, name);
        state().setDetail(Detail::Labelprof, prof);
    }
    // A catalogue with these `log` rows, the last one last.
    static void catalogueWithLog(const QStringList &logTexts)
    {
        // The catalogue must exist before it can be opened for the inserts.
        common::createCatalog();
        platform::Database db = common::openCatalog();
        // Rows go in one by one in list order. The log time is the same in all of them, so it
        // cannot tell which row is the last. The text passes through sqlLiteralText because it is
        // placed between quotes in the statement.
        for (const QString &text : logTexts)
            db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('%1', 'x')")
                           .arg(platform::sqlLiteralText(text)));
    }
    void rightPress(platform::ButtonPlus *b)
    {
        QTest::mousePress(b, Qt::RightButton, {}, QPoint(10, 10));
        QTest::mouseRelease(b, Qt::RightButton, {}, QPoint(10, 10));
    }
    // x alone chooses what happens: up to 170 the button runs its search, from 171 on it drops its
    // menu.
    void release(int x, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(w->ButtonPlus6, button, {}, QPoint(x, 10));
        QTest::mouseRelease(w->ButtonPlus6, button, {}, QPoint(x, 10));
    }
    // Chooses item n (1 to 4) of the community button's drop-down, as a person opens it by its arrow.
    void chooseSearch(int n)
    {
        // Taken before the press, so that this number is also the index of the drop-down's own
        // call, whatever dialogs were shown earlier.
        const size_t before = dialogs.calls().size();
        // Answers count from 0 and items from 1, so item 4 is answer 3.
        dialogs.answerMenu(n - 1);
        release(200);
        // The drop-down appears when Timer10 ticks and not during the release, so the event loop
        // has to run before the call can be found.
        ASSERT_TRUE(waits::until([&] { return dialogs.calls().size() > before; }));
        ASSERT_EQ(dialogs.calls()[before].kind, DialogKind::Popup);
    }
    static void installLauncher(bool altered)
    {
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(app::installLauncher(kBuiltLauncher));
        if (altered) {
            // One added byte makes the launcher differ from the built one while it is still there,
            // which is what sets "altered" apart from "missing".
            QFile f(app::launcherPath());
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write("x");
        }
    }
    QStringList urls() const
    {
        QStringList out;
        // Starts of the launcher are recorded in the same list and are left out here, so counts of
        // addresses are not disturbed by searches.
        for (const DesktopRequest &r : desktop.requests())
            if (r.kind == DesktopRequestKind::OpenUrl)
                out << r.target;
        return out;
    }

    RecordingDesktop desktop;
    QByteArray m_oldServer;
};

TEST_F(CourseLinksTest, ButtonsOpenTheirPagesAndARightPressSwapsThem)
{
    // Both share one place; the information button shows first, each with the swap's tooltip.
    EXPECT_EQ(w->ButtonPlus12->geometry(), w->ButtonPlus1->geometry());
    EXPECT_TRUE(w->ButtonPlus1->isVisible());
    EXPECT_FALSE(w->ButtonPlus12->isVisible());
    for (platform::ButtonPlus *b : {w->ButtonPlus1, w->ButtonPlus12})
        EXPECT_EQ(b->toolTip(), QStringLiteral("마우스 오른쪽 버튼을 클릭하시면 강의정보를 볼 지, 강의계획서를 바로 볼 지 "
                                               "선택하실 수 있습니다."));
    // The section " 0 2" loses its blanks on the way, so the address is the same as for "02".
    showCourse(QStringLiteral("COSE213"), QStringLiteral(" 0 2"));
    QTest::mouseClick(w->ButtonPlus1, Qt::LeftButton);
    EXPECT_EQ(urls(), QStringList{kInfoS2014});

    rightPress(w->ButtonPlus1);
    EXPECT_FALSE(w->ButtonPlus1->isVisible());
    EXPECT_TRUE(w->ButtonPlus12->isVisible());
    EXPECT_EQ(urls().size(), 1); // the swap opens nothing
    QTest::mouseClick(w->ButtonPlus12, Qt::LeftButton);
    EXPECT_EQ(urls(), QStringList({kInfoS2014, kSyllabusS2014}));

    // A middle press swaps nothing; a right press on the syllabus button brings information back.
    QTest::mousePress(w->ButtonPlus12, Qt::MiddleButton, {}, QPoint(10, 10));
    QTest::mouseRelease(w->ButtonPlus12, Qt::MiddleButton, {}, QPoint(10, 10));
    EXPECT_TRUE(w->ButtonPlus12->isVisible());
    rightPress(w->ButtonPlus12);
    EXPECT_TRUE(w->ButtonPlus1->isVisible());
    EXPECT_FALSE(w->ButtonPlus12->isVisible());
    // Still the two addresses from the left clicks: neither the middle press nor the second swap
    // opened a page.
    EXPECT_EQ(urls().size(), 2);
    EXPECT_TRUE(dialogs.calls().empty());
}

// A course number from the catalogue that holds "&" and "=" stays one value: the page the browser
// is sent to has one year, the term the catalogue holds, and the number and section as they were.
TEST_F(CourseLinksTest, ACourseNumberHoldingAmpersandAndEqualsStaysOneValue)
{
    // Joined without encoding, these values would add a second openSchyy and a key named x.
    showCourse(QStringLiteral("0001.001&openSchyy=1999"), QStringLiteral("01=2&x"));
    w->ButtonPlus1->click();
    ASSERT_EQ(urls().size(), 1);
    const QUrl sent = QUrl::fromUserInput(urls().first());
    const QUrlQuery query(sent);
    // Asks for all values of the key, so a second year would show up as a second entry instead of
    // being hidden behind the first.
    EXPECT_EQ(query.allQueryItemValues(QStringLiteral("openSchyy")), QStringList{QStringLiteral("2014")});
    // Fully decoded, because by default a delimiter such as "&" inside a value is handed back
    // still encoded as %26.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("sbjtCd"), QUrl::FullyDecoded),
              QStringLiteral("0001.001&openSchyy=1999"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("ltNo"), QUrl::FullyDecoded), QStringLiteral("01=2&x"));
    EXPECT_FALSE(query.hasQueryItem(QStringLiteral("x")));
    // The five are the year, the two term flags, the course number and the section.
    EXPECT_EQ(query.queryItems().size(), 5);
    EXPECT_EQ(sent.host(), QStringLiteral("127.0.0.1"));
}

TEST_F(CourseLinksTest, ListItemsThreeAndFourOpenTheirPagesWhicheverButtonShows)
{
    showCourse(QStringLiteral("COSE213"));
    // The first round has the information button showing and the second the syllabus button. The
    // swap is done once, before the second round's lists.
    for (const bool swapped : {false, true}) {
        if (swapped)
            rightPress(w->ButtonPlus1);
        ASSERT_EQ(w->ButtonPlus12->isVisible(), swapped);
        for (int list : {1, 2, 3}) {
            // Addresses pile up over the rounds, so only the two added after this point are
            // compared.
            const size_t before = urls().size();
            // Answer 3 is the information page and answer 4 the syllabus, and that must not depend
            // on which button is visible.
            dialogs.answerMenu(3);
            lists().showListMenu(list, QPoint(5, 5));
            dialogs.answerMenu(4);
            lists().showListMenu(list, QPoint(5, 5));
            EXPECT_EQ(urls().mid(int(before)), QStringList({kInfoS2014, kSyllabusS2014})) << list << swapped;
        }
    }
}

TEST_F(CourseLinksTest, UserBlockAndEmptyPanelAreRefusedBeforeTheCatalogue)
{
    // Neither year nor term is known and there is no catalogue: the refusals come first.
    state().catyear.clear();
    state().catterm.clear();
    // catsql holds the text of the last query, as the log lookup in the next test shows. Emptied
    // here, it proves at the end that the catalogue was never asked.
    state().catsql.clear();
    struct Case {
        const char *num;
        QString text;
    };
    // Three numbers on two buttons make the six messages counted below. A single blank must be
    // refused just like an empty number.
    for (const Case &c : {Case{"999.999", kUserBlock}, Case{" ", kNoCourse}, Case{"", kNoCourse}}) {
        for (platform::ButtonPlus *b : {w->ButtonPlus1, w->ButtonPlus12}) {
            showCourse(QString::fromUtf8(c.num));
            dialogs.answer(platform::vbOK);
            b->click();
            // back() on an empty list is undefined, so this has to stop the test first.
            ASSERT_FALSE(dialogs.calls().empty());
            EXPECT_EQ(dialogs.calls().back().text, c.text) << c.num;
            EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("입력 오류"));
            EXPECT_EQ(dialogs.calls().back().icon, MsgIcon::Exclamation);
            EXPECT_EQ(dialogs.calls().back().buttons, MsgButtons::OK);
        }
    }
    EXPECT_EQ(dialogs.calls().size(), 6u);
    EXPECT_TRUE(desktop.requests().empty());
    EXPECT_TRUE(state().catsql.isEmpty());
}

TEST_F(CourseLinksTest, KnownTermIsKeptAndAnUnknownOneIsReadFromTheLastLogRow)
{
    // Both known: the catalogue, though it names another term now, is not opened.
    catalogueWithLog({QStringLiteral("2015 겨울학기 수강편람")});
    // Emptied after the catalogue is built, so that a query made by the click would show.
    state().catsql.clear();
    showCourse(QStringLiteral("COSE213"));
    w->ButtonPlus1->click();
    // The address still says 2014 and S, although the catalogue's row names the 2015 winter term.
    EXPECT_EQ(urls(), QStringList{kInfoS2014});
    EXPECT_TRUE(state().catsql.isEmpty());

    // Either one empty: both come from the last row and stay for the next use.
    QFile::remove(common::catalogPath());
    // Two rows with different terms tell first from last: reading the first would give 2013.
    catalogueWithLog({QStringLiteral("2013 1학기 수강편람"), QStringLiteral("2015 겨울학기 수강편람")});
    // One round empties the year and the other the term. The value that was still known is
    // replaced as well, 2014 by 2015 or S by W, so year and term always come from the same row.
    for (const bool yearEmpty : {true, false}) {
        state().catyear = yearEmpty ? QString() : QStringLiteral("2014");
        state().catterm = yearEmpty ? QStringLiteral("S") : QString();
        w->ButtonPlus1->click();
        EXPECT_EQ(state().catyear, QStringLiteral("2015"));
        EXPECT_EQ(state().catterm, QStringLiteral("W"));
        EXPECT_EQ(state().catsql, QStringLiteral("SELECT * FROM log"));
        EXPECT_EQ(state().catpath, common::catalogPath());
        // The winter term is W, which takes the second value of both flags, so the address must
        // change along with the state.
        EXPECT_EQ(urls().back(), kServer
                                     + QStringLiteral("/sugang/cc/cc101.action?openSchyy=2015&openShtmFg=U000200002"
                                                      "&openDetaShtmFg=U000300002&sbjtCd=COSE213&ltNo=02"));
    }
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(CourseLinksTest, EmptyMissingOrUnreadableCatalogueIsReportedAndOpensNothing)
{
    showCourse(QStringLiteral("COSE213"));
    // The order matters: each kind shows one message, so the kind's number plus one is the count
    // of calls so far. NotADatabase is 2 and must bring it to 3.
    enum Kind { EmptyLog, Missing, NotADatabase, LogWithoutText };
    for (const Kind kind : {EmptyLog, Missing, NotADatabase, LogWithoutText}) {
        // Each round starts without a file; for Missing nothing is put in its place.
        QFile::remove(common::catalogPath());
        if (kind == EmptyLog)
            catalogueWithLog({});
        if (kind == NotADatabase) {
            QFile f(common::catalogPath());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("not a catalogue");
        }
        if (kind == LogWithoutText) {
            catalogueWithLog({});
            // This row exists but is given no text, so finding a row is not enough to know the
            // term.
            common::openCatalog().execute(QStringLiteral("INSERT INTO log (logtime) VALUES ('x')"));
        }
        // The known year does not help: one empty value is enough to send the click to the
        // catalogue. It must survive the failed read and not be half replaced.
        state().catyear = QStringLiteral("2014");
        state().catterm.clear();
        dialogs.answer(platform::vbOK);
        w->ButtonPlus12->click();
        ASSERT_EQ(dialogs.calls().size(), size_t(kind) + 1);
        EXPECT_EQ(dialogs.calls().back().text, kBadCatalogue) << kind;
        EXPECT_EQ(dialogs.calls().back().title, QStringLiteral("파일 오류"));
        EXPECT_EQ(dialogs.calls().back().icon, MsgIcon::Exclamation);
        // The kept values stay as they were.
        EXPECT_EQ(state().catyear, QStringLiteral("2014"));
        EXPECT_TRUE(state().catterm.isEmpty());
    }
    EXPECT_TRUE(desktop.requests().empty());
}

TEST_F(CourseLinksTest, ReleaseUpToSeventyRunsTheSearchBeyondOnlyDropsTheMenu)
{
    // The launcher is checked before anything else, so without an intact one the release would
    // show a message instead of starting the search.
    installLauncher(false);
    showCourse(QStringLiteral("COSE213"), QStringLiteral("02"), QStringLiteral("자료구조"));
    EXPECT_EQ(w->ButtonPlus6->caption(), QStringLiteral("비르라이프 검색 (강좌명)"));
    EXPECT_EQ(w->ButtonPlus6->toolTip(), QStringLiteral("비르라이프에서 이 교과목에 관한 글을 검색합니다."));
    // The right button acts as the left one does.
    release(170, Qt::RightButton);
    ASSERT_EQ(desktop.requests().size(), 1u);
    const DesktopRequest &r = desktop.requests()[0];
    EXPECT_EQ(r.kind, DesktopRequestKind::StartProgram);
    EXPECT_EQ(r.target, app::launcherPath());
    EXPECT_EQ(r.arguments, QStringList({QStringLiteral("divizuv"), QStringLiteral("자료구조")}));
    EXPECT_EQ(r.workingFolder, common::dataFolder());
    // A release on the search part must not set off the drop-down as well.
    EXPECT_FALSE(w->wiring().Timer10.isActive());

    // At 171 the arrow part: nothing now, the drop-down once Timer10 has ticked.
    dialogs.answerMenu(-1);
    // The first position beyond 170, with a queued answer of -1 that closes the menu without a
    // choice.
    release(171);
    EXPECT_TRUE(w->wiring().Timer10.isActive());
    // No events have been handled since the release, so the menu cannot have appeared yet.
    EXPECT_TRUE(dialogs.calls().empty());
    ASSERT_TRUE(waits::until([&] { return dialogs.calls().size() == 1u; }));
    EXPECT_EQ(dialogs.calls()[0].kind, DialogKind::Popup);
    EXPECT_EQ(dialogs.calls()[0].entries,
              QStringList({QStringLiteral("비르라이프 검색 (강좌명)"), QStringLiteral("비르라이프 검색 (교수명)"),
                           QStringLiteral("강의평가 검색 (강좌명)"), QStringLiteral("강의평가 검색 (교수명)")}));
    // The timer has to stop after its tick, or the menu would come up again and again.
    EXPECT_FALSE(w->wiring().Timer10.isActive());
    // Still the one start from the release at 170: closing the drop-down without a choice runs no
    // search.
    EXPECT_EQ(desktop.requests().size(), 1u);
}

TEST_F(CourseLinksTest, ChosenSearchRunsAtOnceWithItsWordAndText)
{
    installLauncher(false);
    // A name with quotes and blanks reaches the launcher as one argument, as it is; a professor
    // of a single blank gives a blank.
    const QString name = QStringLiteral("C++ \"기초\" 실습");
    // The professor is a single blank, which must arrive as a blank argument and not be dropped;
    // the launcher would otherwise get one argument instead of two.
    showCourse(QStringLiteral("COSE213"), QStringLiteral("02"), name, QStringLiteral(" "));
    struct Case {
        int item;
        const char *word;
        QString text;
        const char *caption, *tooltip, *menu;
    };
    // Item 1 comes last because the button already shows it at the start. In this order each
    // choice has to change the caption.
    const Case cases[] = {
        {2, "divizuv", QStringLiteral(" "), "비르라이프 검색 (교수명)", "비르라이프에서 이 담당교수에 관한 글을 검색합니다.",
         "비르라이프 검색"},
        {3, "vyrev", name, "강의평가 검색 (강좌명)", "강의평가에서 이 교과목에 관해 검색합니다.", "강의평가 검색"},
        {4, "vyrevp", QStringLiteral(" "), "강의평가 검색 (교수명)", "강의평가에서 이 담당교수에 관해 검색합니다.",
         "강의평가 검색"},
        {1, "divizuv", name, "비르라이프 검색 (강좌명)", "비르라이프에서 이 교과목에 관한 글을 검색합니다.", "비르라이프 검색"},
    };
    for (const Case &c : cases) {
        // The choice alone must start the launcher; the button is not pressed again before the
        // first check.
        chooseSearch(c.item);
        ASSERT_FALSE(desktop.requests().empty()) << c.item;
        EXPECT_EQ(desktop.requests().back().arguments, QStringList({QString::fromUtf8(c.word), c.text})) << c.item;
        EXPECT_EQ(w->ButtonPlus6->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->ButtonPlus6->toolTip(), QString::fromUtf8(c.tooltip));
        for (int list : {1, 2, 3})
            EXPECT_EQ(lists().menuEntries(list).value(5), QString::fromUtf8(c.menu)) << c.item << list;
        // A click on the button, and item 5 of a list menu, run the search it shows again.
        release(100);
        dialogs.answerMenu(5);
        lists().showListMenu(3, QPoint(5, 5));
        // &c - cases + 1 is the number of the round. Each round starts the launcher three times,
        // by the choice, the click and the list item, so the second round must reach 6.
        ASSERT_EQ(desktop.requests().size(), size_t(3 * (&c - cases + 1)));
        // Looks at the three starts of this round, which must all carry the same word and text.
        for (size_t i = desktop.requests().size() - 3; i < desktop.requests().size(); ++i)
            EXPECT_EQ(desktop.requests()[i].arguments, QStringList({QString::fromUtf8(c.word), c.text})) << c.item;
    }
    EXPECT_EQ(dialogs.calls().size(), 8u); // the four drop-downs and the four list menus
}

TEST_F(CourseLinksTest, ChoiceWithoutCourseOnlyChangesTheCaptions)
{
    installLauncher(false);
    showCourse(QStringLiteral(" "));
    // The same blank number that gets a message on a click of the button is passed over quietly
    // here, so that a person can choose a search before a course.
    chooseSearch(4);
    EXPECT_EQ(w->ButtonPlus6->caption(), QStringLiteral("강의평가 검색 (교수명)"));
    EXPECT_EQ(w->ButtonPlus6->toolTip(), QStringLiteral("강의평가에서 이 담당교수에 관해 검색합니다."));
    EXPECT_EQ(lists().menuEntries(2).value(5), QStringLiteral("강의평가 검색"));
    EXPECT_EQ(dialogs.calls().size(), 1u); // the drop-down alone
    EXPECT_TRUE(desktop.requests().empty());
}

TEST_F(CourseLinksTest, LauncherIsTestedBeforeThePanel)
{
    struct Case {
        const char *launcher; // "missing", "altered" or "intact"
        const char *num;
        QStringList texts;
    };
    const QString missing = QStringLiteral("Tavolin이 올바르게 설치되지 않았습니다. 다시 설치해 주세요.");
    // A missing launcher ends the matter with one message, even for a user block. An altered one
    // asks first, and after OK the panel is checked and gives the second message. With an intact
    // one the panel's message stands alone.
    const Case cases[] = {
        {"missing", " ", {missing}},
        {"missing", "999.999", {missing}},
        {"altered", " ", {kAltered, kNoCourse}},
        {"altered", "999.999", {kAltered, kUserBlock}},
        {"intact", "", {kNoCourse}},
        {"intact", "999.999", {kUserBlock}},
    };
    for (const Case &c : cases) {
        // Names the case in any failure below, since the same checks run for all six.
        SCOPED_TRACE(std::string(c.launcher) + " " + c.num);
        // Removes what the case before installed; for "missing" it is then not put back.
        QFile::remove(app::launcherPath());
        if (QLatin1String(c.launcher) != QLatin1String("missing"))
            installLauncher(QLatin1String(c.launcher) == QLatin1String("altered"));
        showCourse(QString::fromUtf8(c.num));
        // One OK for each expected message. For the altered launcher the first OK means to go on,
        // which is what leads to the panel's refusal.
        for (int n = 0; n < c.texts.size(); ++n)
            dialogs.answer(platform::vbOK);
        const size_t before = dialogs.calls().size();
        release(100);
        ASSERT_EQ(dialogs.calls().size() - before, size_t(c.texts.size()));
        for (int n = 0; n < c.texts.size(); ++n) {
            const DialogCall &call = dialogs.calls()[before + size_t(n)];
            EXPECT_EQ(call.text, c.texts[n]);
            // The altered warning is a question with OK and Cancel and no icon; the refusals carry
            // an exclamation mark.
            if (c.texts[n] == kAltered) {
                EXPECT_EQ(call.title, QStringLiteral("Tavolin"));
                EXPECT_EQ(call.buttons, MsgButtons::OKCancel);
                EXPECT_EQ(call.icon, MsgIcon::None);
            } else {
                EXPECT_EQ(call.title, c.texts[n] == missing ? QStringLiteral("파일 없음") : QStringLiteral("입력 오류"));
                EXPECT_EQ(call.icon, MsgIcon::Exclamation);
            }
        }
    }
    // In no case does the panel hold a course, so nothing may have been started, not even after OK
    // on the warning.
    EXPECT_TRUE(desktop.requests().empty());
}

TEST_F(CourseLinksTest, AlteredLauncherOkStartsAndCancelClosesThroughTheNormalClose)
{
    installLauncher(true);
    showCourse(QStringLiteral("COSE213"));
    // OK on the warning goes on with the search, even though the launcher is not the built one.
    dialogs.answer(platform::vbOK);
    release(100);
    ASSERT_EQ(desktop.requests().size(), 1u);
    EXPECT_EQ(desktop.requests()[0].arguments, QStringList({QStringLiteral("divizuv"), QStringLiteral("자료구조")}));

    // A changed timetable: the close asks to save, and its Cancel keeps the window open.
    state().realclass = 1;
    // Together with realclass above, this makes the timetable count as changed, so that closing
    // asks about saving.
    state().henko = QStringLiteral("Y");
    // The first Cancel answers the launcher's warning and asks for the close; the second answers
    // the close's own question and stops it.
    dialogs.answer(platform::vbCancel).answer(platform::vbCancel);
    release(100);
    // One call from the first release and two from this one, the warning and then the question
    // about closing.
    ASSERT_EQ(dialogs.calls().size(), 3u);
    EXPECT_EQ(dialogs.calls()[1].text, kAltered);
    EXPECT_EQ(dialogs.calls()[2].title, QStringLiteral("종료 확인"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isUnloaded());

    // Nothing changed: the close goes through.
    state().henko = QStringLiteral("N");
    // A single answer is enough now, because the close has nothing to ask.
    dialogs.answer(platform::vbCancel);
    release(100);
    EXPECT_EQ(dialogs.calls().size(), 4u);
    EXPECT_TRUE(w->isUnloaded());
    EXPECT_FALSE(w->isVisible());
    // Still the start from the first release: after Cancel the launcher must not run, whether the
    // window closes or stays.
    EXPECT_EQ(desktop.requests().size(), 1u);
}

TEST_F(CourseLinksTest, LinkMenuOpensEachAddressAndItsShortcutsWorkAnywhere)
{
    QMenu *menu = w->findChild<QMenu *>(QStringLiteral("mnuNetTOP"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("링크(&N)"));
    ASSERT_EQ(menu->actions().size(), 9);
    const map::LinkHosts hosts = map::configuredLinkHosts();
    for (int i = 1; i <= 9; ++i) {
        // The action names count from 1 and the list from 0, so mnuNET_1 is at position 0.
        QAction *a = menu->actions().at(i - 1);
        EXPECT_EQ(a->objectName(), QStringLiteral("mnuNET_%1").arg(i));
        EXPECT_EQ(a->isSeparator(), i == 4 || i == 6) << i;
        const size_t before = desktop.requests().size();
        a->trigger();
        // Triggering a separator must open nothing; each of the other items opens exactly one
        // address.
        EXPECT_EQ(desktop.requests().size() - before, (i == 4 || i == 6) ? 0u : 1u) << i;
        if (i != 4 && i != 6) {
            EXPECT_EQ(urls().back(), map::linkAddress(i, hosts)) << i;
        }
    }
    // The first item leads to the registration server, here the one that beforeLoad() put into the
    // environment.
    EXPECT_EQ(urls().first(), kServer);
    EXPECT_EQ(menu->actions().at(7)->text(), QStringLiteral("비르라이프"));
    EXPECT_EQ(menu->actions().at(8)->text(), QStringLiteral("강의평가"));

    // The shortcuts from a list and from the timetable grid, whatever the course.
    w->activateWindow();
    // Shortcuts work in the active window only, so the keys must wait until the window system has
    // made this one active.
    ASSERT_TRUE(waits::active(w.get()));
    const size_t before = urls().size();
    // The casts give both widgets one type, which the list in the loop needs.
    for (QWidget *focus : {static_cast<QWidget *>(w->grdThis), static_cast<QWidget *>(w->grdthis2)}) {
        focus->setFocus();
        // The keys go to the widget with the focus, which must leave them to the menu. Ctrl+G
        // belongs to item 1 and Ctrl+M to item 5.
        QTest::keyClick(focus, Qt::Key_G, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_M, Qt::ControlModifier);
    }
    // Four addresses in the order of the keys, both for the list and then both for the timetable
    // grid.
    EXPECT_EQ(urls().mid(int(before)), QStringList({kServer, map::linkAddress(5, hosts), kServer,
                                                     map::linkAddress(5, hosts)}));
    EXPECT_TRUE(dialogs.calls().empty());
}

} // namespace
