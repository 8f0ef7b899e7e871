// The older runs on the catalogue wizard: the download conditions, the page fetchers against a
// loopback course-guide server, and the full run's start with scripted clocks.
#include "dormant/DormantWizard.h"

#include "catalogue/core/Run.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "dormant/core/DormantCatalog.h"
#include "platform/ButtonPlus.h"
#include "platform/Widgets.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/FixtureServer.h"
#include "support/OlderRunHosts.h"
#include "support/ScriptedDialogs.h"
#include "support/QStringPrinting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

using dormant::DormantWizard;
using platform::MsgButtons;
using platform::MsgIcon;

const QString wizardTitle = QStringLiteral("Tavolin 수강편람 마법사");

// Replaces the whole file; it is closed, and so written out, when `f` goes out of scope. A failed
// ASSERT leaves this helper only, and the calling test runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A missing file and an empty one both give an empty array, so tests that need the difference ask
// QFile::exists.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A course-guide page as the server sends it, in CP949.
const QByteArray page = QByteArray("<html>\r\n<td>\xB1\xB9\xBE\xEE</td>\r\n"); // 국어

// Sets up a catalogue wizard with a DormantWizard attached, an emptied data folder, a course-guide
// server, an academic-affairs server and a fixed wall clock. Tests call the fetchers through `dw`
// or click the buttons of `w`, then look at the server's request log, the data folder and the
// boxes recorded by `person`. The term is set to the second of 2013, which the expected queries
// contain.
class OlderRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The data folder outlives a test, so it is emptied first: old page files or an old
        // catalogue would change what the run finds.
        QDir(common::dataFolder()).removeRecursively();
        QDir().mkpath(common::dataFolder());
        ASSERT_TRUE(hosts.academic.isListening());
        clockAt(QDateTime(QDate(2014, 6, 3), QTime(14, 5, 7)));
        // Both course-guide pages answer with the same short table, which holds no course. A test
        // that needs something else sets its own answer over it.
        server.servePrefix(QStringLiteral("/ssg/Ssg02102.jsp"), FixtureServer::Response::page(page));
        server.servePrefix(QStringLiteral("/ssg/Ssg02601.jsp"), FixtureServer::Response::page(page));
        // The wizard's constructor calls back with itself, and the DormantWizard made there is
        // found again through of(). The fixture holds it by a plain pointer and does not delete
        // it.
        w = std::make_unique<wizard>(nullptr, [](wizard &x) { new DormantWizard(x); });
        dw = DormantWizard::of(*w);
        ASSERT_NE(dw, nullptr);
        w->Combo1->setEditText(QStringLiteral("2013"));
        w->Combo2->setEditText(QStringLiteral("2"));
        // Whatever was asked while the wizard was being built is dropped, so the tests count their
        // own requests from zero.
        server.clearLog();
    }
    void TearDown() override
    {
        // The wizard goes first, while the clocks are still in place. The hooks are then removed
        // because they point into this fixture.
        w.reset();
        platform::setClock({});
        platform::setMonotonicClock({});
        platform::setPumpHook({});
    }

    void clockAt(const QDateTime &t)
    {
        platform::setClock([t] { return t; });
    }
    // The probe's wait without real waiting: each pump serves the events and moves a scripted
    // monotonic clock on by 50 ms.
    void scriptedWaits()
    {
        // Reading this clock does not move it; each pump adds 50 ms. A wait of two seconds
        // therefore takes 40 pumps, and `monotonic` tells afterwards how long the code believed it
        // waited.
        platform::setMonotonicClock([this] { return monotonic; });
        platform::setPumpHook([this] {
            QCoreApplication::processEvents();
            monotonic += 50;
        });
    }
    void closeAcademicServer() { hosts.academic.close(); }
    // Gives all 29 area boxes, 0 to 28, one value: 0 unticked, 1 ticked, 2 greyed.
    void allBoxes(int value)
    {
        for (int i = 0; i < 29; ++i)
            dw->setCol(i, value);
    }
    QStringList paths() const
    {
        QStringList out;
        for (const FixtureServer::Request &r : server.requests())
            out << r.path;
        return out;
    }

    FixtureServer server;
    // Built from `server`, so it has to stay declared after it.
    OlderRunHosts hosts{server};
    ScriptedDialogs person;
    std::unique_ptr<wizard> w;
    DormantWizard *dw = nullptr;
    qint64 monotonic = 0;
};

TEST_F(OlderRuns, AreaPageIsRequestedInTheServersCodePageAndSavedWhole)
{
    const QString label = QStringLiteral("학문의 기초 - 기초교육 특별프로그램");
    // The label is cut at " - " into the names of the upper area and the area, which travel beside
    // the codes 10 and 19. The term "2" is sent as a code and, as 2학기, as a name.
    EXPECT_TRUE(dw->fetcharea(QStringLiteral("5data.txt"), label, QStringLiteral("10"), QStringLiteral("19")));
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray target = server.requests().first().target;
    // Korean text is escaped from its CP949 bytes, two per syllable, so 학기 becomes %C7%D0%B1%E2.
    // UTF-8 would give three per syllable. A blank is sent as "+".
    EXPECT_TRUE(target.contains("&gaesul_hakgi_name=2%C7%D0%B1%E2&")) << target.constData();
    EXPECT_TRUE(target.contains("&yungyuk_code_name=%B1%E2%C3%CA%B1%B3%C0%B0+%C6%AF%BA%B0%C7%C1%B7%CE%B1%D7%B7%A5"))
        << target.constData();
    EXPECT_EQ(sentQuery(server.requests().first()),
              QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=1&gaesul_year=2013&gaesul_hakgi=2&sangwi_yungyuk=10"
                             "&yungyuk_code=19&gyo_name=&gaesul_hakgi_name=2학기&sangwi_yungyuk_name=학문의+기초"
                             "&yungyuk_code_name=기초교육+특별프로그램"));
    // The file holds the server's bytes unchanged, still in CP949, so whoever reads it has to
    // decode it.
    EXPECT_EQ(readBytes(common::dataFile(QStringLiteral("5data.txt"))), page);
    EXPECT_EQ(w->Label1->text(), label + QStringLiteral(" 수강편람을 다운로드받는 중입니다."));
    // A single fetch leaves the waiting cursor on; putting it back is left to the run around it.
    EXPECT_EQ(w->cursor().shape(), Qt::WaitCursor);
}

TEST_F(OlderRuns, ANameWithALeadingSeparatorLandsInTheDataFolderAndOtherTermsSendNoTerm)
{
    // "2" is a term the query knows, "1학기" is not: both the term and its name then go out empty
    // and the request is still made.
    w->Combo2->setEditText(QStringLiteral("1학기"));
    // The backslash at the front must not end up in the file name or lead out of the data folder.
    EXPECT_TRUE(dw->fetchelective(QStringLiteral("\\21data.txt"), QStringLiteral("일반선택과목 - 일반선택과목")));
    EXPECT_TRUE(QFile::exists(common::dataFolder() + QStringLiteral("/21data.txt")));
    EXPECT_EQ(sentQuery(server.requests().last()),
              QStringLiteral("/ssg/Ssg02102.jsp?job_gubun=4&gaesul_year=2013&gaesul_hakgi=&gaesul_hakgi_name="));
}

TEST_F(OlderRuns, GatesOfEachFetcher)
{
    using Fetch = std::function<bool()>;
    const QString f = QStringLiteral("x.txt");
    struct Case {
        const char *what;
        int box;     // unticked for the case
        bool express; // Check5
        Fetch fetch;
        bool fetched;
    };
    // One box is unticked and the other 28 are ticked, so a refusal can come from that box alone.
    // The same label can pass one fetcher and fail another: 자유전공학부 is stopped by box 27 in
    // fetchcollege and let through by fetchcollege2, while box 21 stops 법학전문대학원 in fetchcollege2
    // and not in fetchcollege. Express opens the gate of the areas, but not that of teaching,
    // electives or area remarks.
    const Case cases[] = {
        {"area, Express lets it through", 22, true,
         [&] { return dw->fetcharea(f, QStringLiteral("학문의 기초 - 국어와 작문"), "10", "11"); }, true},
        {"area gated", 22, false,
         [&] { return dw->fetcharea(f, QStringLiteral("학문의 기초 - 국어와 작문"), "10", "11"); }, false},
        {"teaching gated whatever Express says", 25, true,
         [&] { return dw->fetchteaching(f, QStringLiteral("교직과목 - 교직이론"), "21"); }, false},
        {"elective gated", 26, true, [&] { return dw->fetchelective(f, QStringLiteral("일반선택과목 - 일반선택과목")); }, false},
        {"area remarks gated", 23, true,
         [&] { return dw->fetchareabigo(f, QStringLiteral("핵심교양 - 문학과 예술"), "20", "13"); }, false},
        {"dentistry on box 19", 19, false,
         [&] { return dw->fetchcollege(f, QStringLiteral("치의학대학원 - 치의학과"), "900"); }, false},
        {"medicine on box 19", 19, false,
         [&] { return dw->fetchcollege(f, QStringLiteral("의학대학원 - 의학과"), "901"); }, false},
        {"college never tests 21", 21, false,
         [&] { return dw->fetchcollege(f, QStringLiteral("법학전문대학원 - 법학"), "960"); }, true},
        {"college tests 27", 27, false,
         [&] { return dw->fetchcollege(f, QStringLiteral("자유전공학부 - 자유전공학부"), "991"); }, false},
        {"graduate college never tests 27", 27, false,
         [&] { return dw->fetchcollege2(f, QStringLiteral("자유전공학부 - 자유전공학부"), "991"); }, true},
        {"graduate college tests 21", 21, false,
         [&] { return dw->fetchcollege2(f, QStringLiteral("법학전문대학원 - 법학"), "960"); }, false},
        {"third college list never tests 28", 28, false,
         [&] { return dw->fetchcollege3(f, QStringLiteral("융합과학기술대학원 - 나노"), "970"); }, true},
        {"college remarks on the name itself", 0, false,
         [&] { return dw->fetchcollegebigo(f, QStringLiteral("인문대학"), "100"); }, false},
    };
    for (const Case &c : cases) {
        allBoxes(1);
        dw->setCol(c.box, 0);
        w->Check5->setChecked(c.express);
        // Label and cursor are put back to known values for each case, because a fetch that went
        // through leaves both changed.
        w->Label1->setText(QStringLiteral("before"));
        w->unsetCursor();
        server.clearLog();
        EXPECT_EQ(c.fetch(), c.fetched) << c.what;
        EXPECT_EQ(server.requests().size(), c.fetched ? 1 : 0) << c.what;
        // The gate comes before any visible change: a refused fetch leaves label and cursor as
        // they were.
        if (!c.fetched) {
            EXPECT_EQ(w->Label1->text(), QStringLiteral("before")) << c.what;
            EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << c.what;
        }
    }
}

TEST_F(OlderRuns, FreeMajorRemarksAskByTheThirdCondition)
{
    // This college has its code sent as condition3, with condition2 left empty and named 전체.
    EXPECT_TRUE(dw->fetchcollegebigo(QStringLiteral("c.txt"), QStringLiteral("자유전공학부"), QStringLiteral("990")));
    const QString q = sentQuery(server.requests().last());
    EXPECT_TRUE(q.contains(QStringLiteral("&condition2=&condition3=990&"))) << q.toStdString();
    EXPECT_TRUE(q.contains(QStringLiteral("&condition2_name=전체&condition3_name=자유전공학부&"))) << q.toStdString();
    EXPECT_EQ(w->Label1->text(), QStringLiteral("자유전공학부 수강편람을 다운로드받는 중입니다."));
}

TEST_F(OlderRuns, APageThatNeverArrivesStopsWithTheLabelAndLeavesNoOldFile)
{
    server.serve(QStringLiteral("/ssg/Ssg02102.jsp"), FixtureServer::Response::withStatus(404));
    FixtureServer missing;
    missing.servePrefix(QStringLiteral("/"), FixtureServer::Response::withStatus(404));
    // The address is changed after the wizard was built and must still take effect, as the count
    // of requests at `missing` shows.
    qputenv("TAVOLIN_COURSE_GUIDE_SERVER", missing.baseUrl().toUtf8());
    const QString old = common::dataFile(QStringLiteral("1data.txt"));
    // A page of an earlier run under the same name. Were it left after the failure, it could be
    // read as the page of this term.
    writeBytes(old, "an earlier page");
    try {
        // The failure comes as an exception carrying the text and title for the box; the fetcher
        // itself opens none. Returning normally is the error here.
        dw->fetcharea(QStringLiteral("1data.txt"), QStringLiteral("학문의 기초 - 국어와 작문"), QStringLiteral("10"),
                      QStringLiteral("11"));
        ADD_FAILURE() << "the fetch went on without its page";
    } catch (const dormant::RunStopped &stopped) {
        EXPECT_EQ(stopped.message, QStringLiteral("학문의 기초 - 국어와 작문 수강편람 파일을 다운로드할 수 없습니다."));
        EXPECT_EQ(stopped.title, QStringLiteral("다운로드 오류"));
    }
    // The tries stop at exactly fetchTries, all of them at the server that answers 404.
    EXPECT_EQ(missing.requests().size(), dormant::fetchTries);
    EXPECT_FALSE(QFile::exists(old));
}

TEST_F(OlderRuns, AllAreaRemarksWithNoGroupTickedMoveTheBarByEight)
{
    for (int box : {22, 23, 24})
        dw->setCol(box, 0);
    // Starting at 10 shows that the bar is moved by 8 from where it stands, not set to a fixed
    // value.
    w->pbar->setValue(10);
    dw->allareabigo();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(w->pbar->value(), 18);

    // With the liberal-arts core switched off, rows 7 to 12 are skipped and the bar still moves.
    dw->setCol(22, 1);
    dw->setCol(24, 1);
    w->pbar->setValue(0);
    dw->allareabigo();
    // Of the 21 rows, the six from 7 to 12 fall away and 15 are asked for. The bar still ends 8
    // further on, so skipped rows count towards it.
    EXPECT_EQ(server.requests().size(), 15);
    EXPECT_EQ(w->pbar->value(), 8);
}

TEST_F(OlderRuns, SecondAreaListTakesItsOwnOrderAndSetsTheBarFromSeven)
{
    // A value the run would not reach by itself: the first request still sees 50, and from the
    // second on the bar shows the run's own values.
    w->pbar->setValue(50);
    QList<int> barAtRequest;
    QObject::connect(&server, &FixtureServer::requestReceived, &server,
                     [this, &barAtRequest](const FixtureServer::Request &) { barAtRequest << w->pbar->value(); });
    dw->allareabigo2();
    QStringList areas;
    for (const FixtureServer::Request &r : server.requests()) {
        const QString q = sentQuery(r);
        // 12 is the length of "&condition3=", so `at` is where the value begins, and the cut runs
        // up to the next "&".
        const qsizetype at = q.indexOf(QStringLiteral("&condition3=")) + 12;
        areas << q.mid(at, q.indexOf(QLatin1Char('&'), at) - at);
    }
    // The codes 11 to 19 come twice, so the order is what is tested here, not just which codes
    // occur.
    EXPECT_EQ(areas, QStringList({"11", "12", "17", "18", "19", "39", "13", "14", "15", "16", "31", "32", "11", "12",
                                  "13", "14", "15", "16", "17", "18", "19"}));
    // Each number is what the page before left behind. The bar climbs slowly from 7 and reaches 11
    // after the 21st page.
    EXPECT_EQ(barAtRequest,
              QList<int>({50, 7, 7, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10}));
    EXPECT_EQ(w->pbar->value(), 11);
}

TEST_F(OlderRuns, AreaBoxSetupGivesCaptionsAndTheGraduateBoxesOff)
{
    dw->areaboxsetup();
    EXPECT_EQ(w->col[0]->text(), QStringLiteral("인문대학"));
    EXPECT_EQ(w->col[19]->text(), QStringLiteral("의/치의학대학원"));
    EXPECT_EQ(w->col[21]->text(), QStringLiteral("법학전문대학원"));
    EXPECT_EQ(w->col[26]->text(), QStringLiteral("일반선택과목"));
    EXPECT_EQ(w->col[28]->text(), QStringLiteral("융합과학기술대학원"));
    for (int i = 0; i < 29; ++i) {
        // Boxes 15 to 21 and box 28 are the ones the set-up unticks and disables; the other 21 end
        // up ticked.
        const bool graduate = (i >= 15 && i <= 21) || i == 28;
        EXPECT_EQ(dw->col(i), graduate ? 0 : 1) << i;
        // Asks for the box's own state below the frame, so a frame that is itself disabled would
        // not falsify the result.
        EXPECT_EQ(w->col[size_t(i)]->isEnabledTo(w->FramePlus3), !graduate) << i;
    }
}

TEST_F(OlderRuns, GroupTogglesTickOrUntickTheirEnabledBoxesAndSwapCaptions)
{
    struct Case {
        const char *what;
        platform::ButtonPlus *button;
        const char *caption;
        int value; // what every enabled box of the group holds afterwards
        const char *captionAfter;
        QList<int> group;
    };
    // Box numbers 22 to 26 are the liberal-arts group; 0 to 21, 27 and 28 are the majors. Together
    // they make up all 29.
    QList<int> all, liberal{22, 23, 24, 25, 26}, major;
    for (int i = 0; i < 29; ++i) {
        all << i;
        if (i <= 21 || i >= 27)
            major << i;
    }
    // The caption decides what a click does. 해제 anywhere but at the very start unticks; otherwise
    // the click ticks. Afterwards " 해제" with its blank and "하기" change places: "교양 선택 해제" becomes
    // "교양 선택하기", and "전공 선택하기" becomes "전공 선택 해제". "전체" holds neither and stays, and so does "해제
    // 교양", which has no blank before 해제.
    const Case cases[] = {
        {"designed caption ticks", w->ButtonPlus3, "전체", 1, "전체", all},
        {"designed caption ticks the majors", w->ButtonPlus5, "전공", 1, "전공", major},
        {"a caption holding 해제 unticks", w->ButtonPlus4, "교양 선택 해제", 0, "교양 선택하기", liberal},
        {"a caption beginning with 해제 ticks", w->ButtonPlus4, "해제 교양", 1, "해제 교양", liberal},
        {"a ticking click swaps 하기", w->ButtonPlus5, "전공 선택하기", 1, "전공 선택 해제", major},
    };
    for (const Case &c : cases) {
        // The boxes start at the opposite of the expected value, so a box the click missed shows
        // up, and so does one outside the group that it touched.
        allBoxes(c.value == 1 ? 0 : 1);
        w->col[3]->setEnabled(false); // a disabled box keeps its value
        c.button->setCaption(QString::fromUtf8(c.caption));
        c.button->click();
        EXPECT_EQ(c.button->caption(), QString::fromUtf8(c.captionAfter)) << c.what;
        for (int i = 0; i < 29; ++i) {
            // Box 3 is disabled and must keep its old value even where it belongs to the group.
            const bool changes = c.group.contains(i) && i != 3;
            EXPECT_EQ(dw->col(i), changes ? c.value : 1 - c.value) << c.what << " box " << i;
        }
        w->col[3]->setEnabled(true);
    }

    // After the set-up, "전공" leaves the disabled graduate boxes unticked.
    w->ButtonPlus5->setCaption(QStringLiteral("전공"));
    dw->areaboxsetup();
    // The set-up has ticked the enabled boxes itself; unticking them first makes the click do the
    // work.
    allBoxes(0);
    w->ButtonPlus5->click();
    // What remains of the majors is 0 to 14 and 27, since the set-up disabled 15 to 21 and 28.
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(dw->col(i), i <= 14 || i == 27 ? 1 : 0) << i;

    // "전체" carries the swap to all three captions.
    w->ButtonPlus3->setCaption(QStringLiteral("전체 선택 해제"));
    // These two captions are worded differently from the first. They come out as "교양하기" and
    // "전공하기", so each is swapped in its own text and not overwritten with a fixed one.
    w->ButtonPlus4->setCaption(QStringLiteral("교양 해제"));
    w->ButtonPlus5->setCaption(QStringLiteral("전공 해제"));
    w->ButtonPlus3->click();
    EXPECT_EQ(w->ButtonPlus3->caption(), QStringLiteral("전체 선택하기"));
    EXPECT_EQ(w->ButtonPlus4->caption(), QStringLiteral("교양하기"));
    EXPECT_EQ(w->ButtonPlus5->caption(), QStringLiteral("전공하기"));
}

TEST_F(OlderRuns, ExpressBoxSwapsTheRunButtonsAndTheExplanation)
{
    const QString express = QStringLiteral(" Express Mode에서는 수강편람 전체를 불러올 때에는 훨씬 빠릅니다. 단, 전공과목의 세부 "
                                           "전공별 구분과 단과대학 표시가 되지 않으며, 다운로드 영역 지정이 무효화됩니다.");
    const QString full = QStringLiteral(" 학사행정 서버에서 자동으로 최신의 수강편람 전체를 다운로드하여 Tavolin에 "
                                        "입력시킵니다. 작업 완료 후, Tavolin을 이용한 시간표 작성이 가능합니다.");
    // Two rounds, because the second tick has to undo all that the unticking did.
    for (int round = 0; round < 2; ++round) {
        w->Check5->setChecked(true);
        // isHidden() reads the button's own flag and so works without the window being on screen,
        // where isVisible() would be false for both.
        EXPECT_FALSE(w->ButtonPlus1->isHidden());
        EXPECT_TRUE(w->ButtonPlus2->isHidden());
        EXPECT_EQ(w->Label4->text(), express);
        w->Check5->setChecked(false);
        EXPECT_TRUE(w->ButtonPlus1->isHidden());
        EXPECT_FALSE(w->ButtonPlus2->isHidden());
        EXPECT_EQ(w->Label4->text(), full);
    }
    EXPECT_FALSE(w->ButtonPlus7->isHidden());
    // The two buttons lie exactly on top of each other, so moving or resizing one means doing the
    // same to the other.
    EXPECT_EQ(w->ButtonPlus2->geometry(), w->ButtonPlus7->geometry());
}

TEST_F(OlderRuns, ConditionsButtonWidensTheWindowCentredOnce)
{
    const int screenWidth = w->screen()->geometry().width();
    // Counted in twips, 15 to a pixel: 6705 is half of 894 * 15 = 13410. On a screen 1280 wide
    // this gives 9600 - 6705 = 2895 twips, or 193 pixels, the same as (1280 - 894) / 2.
    const int expectedLeft = platform::twipsToPixels(screenWidth * 15 / 2 - 6705);
    // The second click must change nothing: the width is set, not added to.
    for (int click = 0; click < 2; ++click) {
        w->command2->click();
        EXPECT_EQ(w->width(), 894);
        EXPECT_EQ(w->x(), expectedLeft);
    }
    EXPECT_LT(w->FramePlus3->geometry().right(), w->width());
}

TEST_F(OlderRuns, NoTickedBoxRefusesTheRunAndTouchesNothing)
{
    allBoxes(0);
    // Anything but a plain tick is left out of the count, so this box alone does not let the run
    // start.
    dw->setCol(4, 2); // a greyed box does not count
    person.answer(platform::vbOK);
    w->ButtonPlus2->click();
    ASSERT_EQ(person.calls().size(), 1u);
    expectMessage(person.calls().front(),
                  QStringLiteral("수강편람을 가져올 영역을 하나도 선택하지 않으셨습니다. 작업을 중단합니다."), wizardTitle,
                  MsgButtons::OK, MsgIcon::Exclamation);
    // The refusal comes before the conditions are saved and before either server is contacted.
    EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("\\Tavolin2.ini"))));
    EXPECT_TRUE(server.requests().isEmpty());
    // A connection would be reported through the event loop, so the events are served before
    // looking for one.
    QCoreApplication::processEvents();
    EXPECT_FALSE(hosts.academic.hasPendingConnections());
    EXPECT_EQ(w->colcount, 0);
}

TEST_F(OlderRuns, ConditionsFileHoldsTheLetterAndTheBoxes)
{
    QByteArray boxes;
    // One line per box in the order of their numbers, with the value as it is: a greyed box is
    // saved as 2, not as a tick.
    for (int i = 0; i < 29; ++i)
        boxes += i == 5 ? "2\r\n" : i == 6 ? "0\r\n" : "1\r\n";
    dw->setCol(5, 2);
    dw->setCol(6, 0);
    const QString file = common::dataFile(QStringLiteral("\\Tavolin2.ini"));
    struct Case {
        Qt::CheckState saving;
        const char *letter;
        QByteArray expected;
    };
    // Check3 decides about saving. Ticked writes the letter given, unticked writes "N" whatever
    // the letter, and both write the boxes. Greyed leaves the file alone and still reports
    // success.
    const Case cases[] = {
        {Qt::Checked, "Y", "\"Y\"\r\n" + boxes},
        {Qt::Checked, "E", "\"E\"\r\n" + boxes},
        {Qt::Unchecked, "Y", "\"N\"\r\n" + boxes},
        {Qt::Unchecked, "E", "\"N\"\r\n" + boxes},
        {Qt::PartiallyChecked, "Y", "kept"},
    };
    for (const Case &c : cases) {
        // The old content is put back for each case, to tell an untouched file from a rewritten
        // one.
        writeBytes(file, "kept");
        w->Check3->setCheckState(c.saving);
        EXPECT_TRUE(dw->writeconditions(QString::fromLatin1(c.letter)));
        EXPECT_EQ(readBytes(file), c.expected) << c.letter << c.saving;
    }
}

TEST_F(OlderRuns, UnreachableServerGivesTheReasonOfTheClockAfterTheConditionsAreWritten)
{
    scriptedWaits();
    closeAcademicServer();
    struct Case {
        QDateTime when;
        const char *reason;
    };
    // 2014-06-08 is a Sunday, and one second before ten the closed-hours text is still given.
    // 2014-06-03 is a Tuesday, and one second before midnight gets the general reason.
    const Case cases[] = {
        {QDateTime(QDate(2014, 6, 8), QTime(9, 59, 59)),
         "지금은 온새미대학교 학사행정 서버가 닫혀있는 시간입니다. 일요일 오전 이후에 다시 시도해 주세요."},
        {QDateTime(QDate(2014, 6, 3), QTime(23, 59, 59)),
         "일시적인 오류 혹은 서버에 접속할 수 없는 환경이거나 서버가 닫혀있습니다. 나중에 다시 시도해 주세요."},
    };
    for (const Case &c : cases) {
        clockAt(c.when);
        person.answer(platform::vbOK);
        // The scripted clock runs on from case to case, so the wait is measured as a difference.
        const qint64 start = monotonic;
        w->ButtonPlus2->click();
        // The wait is about two seconds on the scripted clock. The bounds leave room for the steps
        // of 50 ms and for other pumps.
        EXPECT_GE(monotonic - start, 1500);
        EXPECT_LE(monotonic - start, 2600);
        ASSERT_FALSE(person.calls().empty());
        expectMessage(person.calls().back(),
                      QStringLiteral("온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n") + QString::fromUtf8(c.reason),
                      QStringLiteral("마법사 작업 중단"), MsgButtons::OK, MsgIcon::Exclamation);
    }
    // The boxes were counted and the conditions saved before the server was tried, so a failed
    // connection leaves both behind.
    EXPECT_EQ(w->colcount, 29);
    EXPECT_TRUE(QFile::exists(common::dataFile(QStringLiteral("\\Tavolin2.ini"))));
    EXPECT_TRUE(server.requests().isEmpty());
    // The failed start must give the window and the button back, or the person could not try
    // again.
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->ButtonPlus2->isEnabled());
}

TEST_F(OlderRuns, CheckPageDecidesWhetherTheRunStarts)
{
    scriptedWaits();
    const QString oldCatalogue = common::catalogPath();
    common::createCatalog(oldCatalogue);
    // The bytes are kept to show after each case that the installed catalogue was not touched,
    // whether the run started or not.
    const QByteArray oldBytes = readBytes(oldCatalogue);
    const QString memo = common::dataFile(QStringLiteral("Tavolin 메모장.txt"));
    const QString general =
        QStringLiteral("온새미대학교 학사행정 서버에 접속이 되지 않습니다.\r\n\r\n"
                       "일시적인 오류 혹은 서버에 접속할 수 없는 환경이거나 서버가 닫혀있습니다. 나중에 다시 시도해 주세요.");
    struct Case {
        const char *what;
        QByteArray page; // CP949
        bool countsHeads; // Check4
        bool starts;
    };
    const QByteArray marker("\xB1\xB3\xBE\xE7\xB0\xFA\xB8\xF1\xBC\xF6\xB0\xAD\xC6\xED\xB6\xF7"); // 교양과목수강편람
    // The marker has to start at character 6 or later, counted from 1, and within the first 100
    // bytes: four characters before it are too few, five are enough. The last case takes the
    // accepted page and changes Check4 alone.
    const Case cases[] = {
        {"marker at character 5", "<ht>" + marker, true, false},
        {"marker at character 6", "<htm>" + marker, true, true},
        {"marker beyond the first 100 bytes", QByteArray(100, ' ') + marker, true, false},
        {"marker there, head counts not asked for", "<htm>" + marker, false, false},
    };
    QByteArray checkPage;
    // The page is captured by reference, so a case changes the answer by assigning checkPage.
    // Other paths are not answered by this handler.
    server.handle([&checkPage](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
        if (r.path != QLatin1String("/ssg/Ssg02101.jsp"))
            return std::nullopt;
        return FixtureServer::Response::page(checkPage, "text/html; charset=euc-kr");
    });
    for (const Case &c : cases) {
        checkPage = c.page;
        w->Check4->setChecked(c.countsHeads);
        // The folder is prepared anew for each case: a file of the person's own, two page files of
        // an earlier run and a staging catalogue that is no catalogue at all. A run that starts
        // has to clear away all but the first.
        writeBytes(memo, "memo");
        writeBytes(common::dataFile(QStringLiteral("1data.txt")), "old page");
        writeBytes(common::dataFile(QStringLiteral("part100.txt")), "old page");
        writeBytes(catalogue::stagingCatalogPath(), "left by an earlier run");
        // The recorded boxes add up over the cases, so one more than before is expected and not
        // one in all.
        const std::size_t before = person.calls().size();
        person.answer(platform::vbOK);
        w->ButtonPlus2->click();
        if (c.starts) {
            // The pages here hold no course: the run ends with the old catalogue, the memo and
            // the window as they were, the page files gone.
            ASSERT_EQ(person.calls().size(), before + 1) << c.what;
            expectMessage(person.calls().back(),
                          QStringLiteral("아직 선택하신 학기의 수강편람이 공개되어 있지 않거나 개설된 강의가 없습니다. "
                                         "따라서 수강편람을 검색하실 수 없습니다."),
                          QStringLiteral("수강편람 작성 실패"), MsgButtons::OK, MsgIcon::Exclamation);
            EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("1data.txt")))) << c.what;
            EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("part100.txt")))) << c.what;
            EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath())) << c.what;
            EXPECT_EQ(w->mdbpath, catalogue::stagingCatalogPath()) << c.what;
            EXPECT_EQ(w->Label1->text(), QStringLiteral("수강편람 마법사를 마치지 못했습니다.")) << c.what;
        } else {
            ASSERT_EQ(person.calls().size(), before + 1) << c.what;
            expectMessage(person.calls().back(), general, QStringLiteral("마법사 작업 중단"), MsgButtons::OK,
                          MsgIcon::Exclamation);
            // A run refused at the check page has not started its clearing up: the old page file
            // is still there.
            EXPECT_TRUE(QFile::exists(common::dataFile(QStringLiteral("1data.txt")))) << c.what;
        }
        // From here on the expectations hold for both outcomes: the old catalogue and the memo
        // keep their bytes, and the window, cursor and start button are ready for another try.
        EXPECT_EQ(readBytes(oldCatalogue), oldBytes) << c.what;
        EXPECT_EQ(readBytes(memo), QByteArray("memo")) << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
        EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor) << c.what;
        EXPECT_EQ(w->ButtonPlus2->caption(), QStringLiteral("수강편람 마법사 시작하기")) << c.what;
        EXPECT_TRUE(w->ButtonPlus2->isEnabled()) << c.what;
        EXPECT_EQ(w->colcount, 29) << c.what;
    }
}

TEST_F(OlderRuns, AnInstalledCatalogueOutlivesAStoppedRun)
{
    writeBytes(common::catalogPath(), "old");
    // installCatalogue() takes the new catalogue from mdbpath, so it is pointed at the staging
    // file as a run would do.
    w->mdbpath = catalogue::stagingCatalogPath();
    writeBytes(w->mdbpath, "new");
    dw->installCatalogue();
    EXPECT_EQ(readBytes(common::catalogPath()), QByteArray("new"));
    // The staging file is used up by the installation; a copy left there could be taken for an
    // unfinished run.
    EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
    person.answer(platform::vbOK);
    // Stopping after the installation must only show the box. A clean-up that went for the
    // catalogue would delete the one just installed.
    dw->stopRun(dormant::RunStopped(QStringLiteral("멈춤"), QStringLiteral("제목")));
    expectMessage(person.calls().back(), QStringLiteral("멈춤"), QStringLiteral("제목"), MsgButtons::OK,
                  MsgIcon::Exclamation);
    EXPECT_EQ(readBytes(common::catalogPath()), QByteArray("new"));
}

TEST_F(OlderRuns, TheFullRunsCatalogueHasItsOwnColumnOrderAndTheRemarksTable)
{
    const QString path = common::dataFile(QStringLiteral("new.mdb"));
    dormant::createCatalog(path);
    platform::Database db = common::openCatalog(path);
    EXPECT_EQ(db.tables(), QStringList({"sugang", "log", "bigo"}));
    const QList<platform::FieldDef> sugang = db.fields(QStringLiteral("sugang"));
    // The size is asserted first, since at(17) and at(18) would be out of range in a shorter
    // table.
    ASSERT_EQ(sugang.size(), 20);
    // Counted from 0, howafsu is the 18th of the 20 columns and infohak follows it. Code that
    // fills a row by position depends on this order.
    EXPECT_EQ(sugang.at(17).name, QStringLiteral("howafsu"));
    EXPECT_EQ(sugang.at(18).name, QStringLiteral("infohak"));
    QStringList bigo;
    for (const platform::FieldDef &f : db.fields(QStringLiteral("bigo"))) {
        bigo << f.name;
        EXPECT_EQ(f.type, platform::FieldType::Text) << f.name.toStdString();
    }
    EXPECT_EQ(bigo, QStringList({"Num", "subnum", "hyunwon", "infobigo", "fulltime", "wheredong"}));
}

// The whole name has to fit. "1data.txt" is a page file, but "data.txt" without a number and
// "1data.txt.bak" with a tail are not; "temph22.txt" is one and "temph3.txt" is not. The memo, the
// catalogue and getbigo1.txt lie in the same data folder and must not be taken for pages of a run.
TEST(RunPageFiles, OnlyThePagesOfTheOlderRunsAreTheirs)
{
    for (const char *name : {"1data.txt", "9-31data.txt", "141-1data.txt", "totaltmp.txt", "part100.txt",
                             "part520A.txt", "temph1.txt", "temph2.txt", "temph22.txt"})
        EXPECT_TRUE(dormant::isRunPageFile(QString::fromUtf8(name))) << name;
    for (const char *name : {"Tavolin 메모장.txt", "SULOADER.txt", "express.txt", "data.txt", "temph3.txt",
                             "1data.txt.bak", "getbigo1.txt", "Tavolin.mdb"})
        EXPECT_FALSE(dormant::isRunPageFile(QString::fromUtf8(name))) << name;
}

} // namespace
