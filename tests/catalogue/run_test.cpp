// The catalogue run end to end: the wizard's start button against a loopback registration
// server and web space, the real download helper, a fixed clock and a scripted person.
#include "catalogue/WizardRun.h"

#include "catalogue/core/Fetch.h"
#include "catalogue/core/ImportSheet.h"
#include "catalogue/core/Archive.h"
#include "catalogue/core/Normalisers.h"
#include "catalogue/core/Marks.h"
#include "catalogue/core/Run.h"
#include "common/core/CatalogueLock.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "platform/ButtonPlus.h"
#include "platform/Dialogs.h"
#include "platform/MessageDialog.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/ChildProcess.h"
#include "support/DemoSite.h"
#include "support/FixtureServer.h"
#include "support/FullDisk.h"
#include "support/Fixtures.h"
#include "support/ProxyEnvironment.h"
#include "support/ScriptServer.h"
#include "support/ScriptedDialogs.h"
#include "support/Watchdog.h"
#include "support/QStringPrinting.h"
#include "support/Waits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMap>
#include <QElapsedTimer>
#include <QTimer>
#include <QTest>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

#include <ostream>

#include <csignal>
#include <unistd.h>

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

const QString kSuccess = QStringLiteral("전체 수강편람 불러오기가 완료되었습니다.\r\n\r\n이제 강좌를 검색하실 수 있습니다.");
const QString kStopTitle = QStringLiteral("마법사 작업 중단");
const QString kKept = QStringLiteral("기존 수강편람은 그대로 남아 있습니다.");

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
}

int count(const QString &sql)
{
    platform::Database db = common::openCatalog();
    platform::RecordSet rs = db.openRecordset(sql);
    return rs.recordCount();
}

QString field(const QString &sql, const QString &column)
{
    platform::Database db = common::openCatalog();
    platform::RecordSet rs = db.openRecordset(sql);
    return rs.eof() ? QStringLiteral("<none>") : rs.text(column);
}

QStringList downloadsLeft()
{
    return QDir(common::dataFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files);
}

class Run : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TAVOLIN_REGISTRATION_SERVER", server.baseUrl().toUtf8());
        qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
        at(QDateTime(QDate(2014, 6, 3), QTime(14, 5, 7))); // a Tuesday
        // A second program of a test works on the data folder its parent prepared.
        if (childprocess::adoptParentDataFolder())
            return;
        QDir(common::dataFolder()).removeRecursively();
        QDir().mkpath(common::dataFolder());
        common::writeArchiveList({});
        ASSERT_TRUE(catalogue::installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));

        // The old catalogue, of another term, with one course.
        common::createCatalog();
        platform::Database db = common::openCatalog();
        db.execute(QStringLiteral("INSERT INTO log (log, logtime) VALUES ('2013 겨울학기 수강편람', 't')"));
        db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name) VALUES ('OLD.1', '1', '옛 강좌')"));
    }
    void TearDown() override
    {
        qunsetenv("TAVOLIN_REGISTRATION_SERVER");
        qunsetenv("TAVOLIN_WEB_SPACE");
        platform::setClock({});
    }

    void at(const QDateTime &t)
    {
        platform::setClock([t] { return t; });
    }

    // The server test page, and the exports: by area code a fixture file, any other area an
    // export without rows, the all-courses request its own fixture.
    void serveRegistration(const QMap<QString, QString> &areas, const QString &express)
    {
        server.serve(QStringLiteral("/sugang/cc/cc100.action"),
                     FixtureServer::Response::page("<html><title>Vyr CRS 수강신청</title></html>"));
        server.handle([=, this](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
            if (r.path != QLatin1String("/sugang/cc/cc100excel.action"))
                return std::nullopt;
            const QString area = QUrlQuery(r.query).queryItemValue(QStringLiteral("srchOpenSbjtFldCd"));
            exportRequests << area;
            pbarAtRequest << (current ? current->pbar->value() : -1);
            const QString file = area.isEmpty() ? express : areas.value(area, QStringLiteral("exports/headeronly.xls"));
            if (file.isEmpty())
                return FixtureServer::Response::withStatus(404);
            return FixtureServer::Response::file(fixturePath(file));
        });
    }

    // The maker's web space: the update page, the term's pass/fail list and the popularity file.
    void serveWebSpace()
    {
        server.serve(QStringLiteral("/space/version.html"),
                     FixtureServer::Response::page("1628 Tavolin http://x/setup.exe"));
        server.serve(QStringLiteral("/space/20141.html"),
                     FixtureServer::Response::page(
                         ("L0441.000100 " + catalogue::subn(QStringLiteral("001")) + "\r\n").toUtf8(),
                         "text/plain"));
        const QString score = scoreDir.filePath(QStringLiteral("score2.mdb"));
        {
            platform::Database db = platform::Database::create(score, QString::fromLatin1(common::catalogPassword));
            db.createTable(QStringLiteral("score"), {{"Name", platform::FieldType::Text},
                                                     {"prof", platform::FieldType::Text},
                                                     {"section", platform::FieldType::Double}});
            db.execute(QStringLiteral("INSERT INTO score (Name, prof, section) VALUES ('과학 영어', '김하늘', 3.5)"));
        }
        server.serve(QStringLiteral("/space/score2.mdb"), FixtureServer::Response::file(score));
    }

    // A fresh wizard for year and term; clicking its start button runs the catalogue run.
    std::unique_ptr<wizard> window(const QString &year, const QString &term)
    {
        auto w = std::make_unique<wizard>();
        w->Combo1->setEditText(year);
        w->Combo2->setEditText(term);
        w->setMainTitle = [this](const QString &t) { titles << t; };
        w->runCatalogue = [this](wizard &self) { catalogue::catalogueRun(self, options); };
        QObject::connect(w->pbar, &QProgressBar::valueChanged, [this](int v) { pbarSteps << v; });
        current = w.get();
        return w;
    }

    // What every end with the wizard still open shares: usable again, nothing left behind.
    void expectOpenAndUsable(const wizard &w)
    {
        expectWindowReady(w);
        EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
    }
    // The wizard as it was before its start button, and the main window's title untouched.
    void expectWindowReady(const wizard &w)
    {
        EXPECT_TRUE(w.isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(w.ButtonPlus7->isEnabled());
        EXPECT_FALSE(w.ButtonPlus7->isDown());
        EXPECT_EQ(w.ButtonPlus7->caption(), QStringLiteral("수강편람 마법사 시작하기"));
        EXPECT_EQ(w.result(), 0);
        EXPECT_TRUE(titles.isEmpty());
    }

    // The full run's exports and web space served, and a wizard of 2014 term 1 started with
    // its final message answered.
    std::unique_ptr<wizard> runOverTheFullExports()
    {
        serveRegistration({{"41", "exports/area.xls"}, {"22", "exports/teaching.xls"}},
                          QStringLiteral("exports/express.xls"));
        serveWebSpace();
        auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
        person.answer(platform::vbOK);
        w->ButtonPlus7->click();
        return w;
    }

    FixtureServer server;
    ScriptedDialogs person;
    QTemporaryDir scoreDir;
    catalogue::RunOptions options;
    wizard *current = nullptr;
    QStringList titles, exportRequests;
    QList<int> pbarAtRequest;
    QList<int> pbarSteps; // every value the progress bar took, in order

    // The bar up to the all-courses import, which advances it from 30 on its own, and from 95 on.
    QList<int> pbarBeforeExpress() const { return pbarSteps.mid(0, pbarSteps.indexOf(30) + 1); }
    QList<int> pbarAtTheEnd() const { return pbarSteps.mid(pbarSteps.indexOf(95)); }
};

// The demo server keeps its "score2.mdb" in a scratch folder of the temporary folder while it
// runs, and takes it along when its starter ends it: a catalogue run against it (a test, a
// benchmark, run.sh) leaves nothing in the temporary folder.
TEST(DemoServer, EndsWithoutLeavingItsScratchFolderBehind)
{
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    QStringList whileRunning;
    {
        DemoSite site(QStringLiteral("exports/area.xls"));
        ASSERT_TRUE(site.isListening());
        for (const QString &folder : QDir(tmp.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFile::exists(tmp.path() + '/' + folder + QStringLiteral("/score2.mdb")))
                whileRunning << folder;
    }
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
    ASSERT_EQ(whileRunning.size(), 1);
    EXPECT_TRUE(whileRunning[0].startsWith(QStringLiteral("tavolin-demoserver-"))) << whileRunning[0].toStdString();
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
}

TEST(RunRules, ServerTestMarkerAndClosedHours)
{
    const struct { const char *page; bool passes; } pages[] = {
        {"<html>Vyr CRS</html>", true}, {"abcdeVyr CRS", true}, {"abcdVyr CRS", false},
        {"Vyr CRS", false}, {"Vyr", false}, {"", false}, {"<html>vyr crs</html>", false},
        {"abVyr CRS ... Vyr CRS", false}, // the first occurrence decides
    };
    for (const auto &p : pages)
        EXPECT_EQ(catalogue::serverTestPassed(QString::fromUtf8(p.page)), p.passes) << p.page;

    // 2014-06-01 is a Sunday, 2014-06-07 a Saturday.
    const struct { QDateTime at; bool closed; } times[] = {
        {{{2014, 6, 1}, {9, 59}}, true},   {{{2014, 6, 1}, {10, 0}}, false},
        {{{2014, 6, 1}, {0, 30}}, false},  {{{2014, 6, 1}, {1, 0}}, true},
        {{{2014, 6, 7}, {23, 30}}, true},  {{{2014, 6, 7}, {12, 10}}, true},
        {{{2014, 6, 7}, {22, 59}}, false}, {{{2014, 6, 3}, {9, 0}}, false},
    };
    for (const auto &t : times)
        EXPECT_EQ(catalogue::serverClosedAt(txt::koreanDateTime(t.at)), t.closed)
            << t.at.toString(Qt::ISODate).toStdString();
    EXPECT_FALSE(catalogue::serverClosedAt(QStringLiteral("Sun 01/06/2014 09:59")));
}

// The completion box of a run whose every export left rows out, with both mark warnings, as
// the toolkit shows it: it fits a screen 768 pixels high, title bar and OK button included.
TEST(RunRules, CompletionBoxWithNotesForEveryExportFitsASmallScreen)
{
    QStringList notes;
    for (const catalogue::RunArea &a : catalogue::areaTable(QStringLiteral("2014")))
        notes << a.label + QStringLiteral(": 79개 행 (시트 행 9, 10, 220, 317, 431 외 74개)");
    notes << QStringLiteral("전공 및 기타: 1234개 행 (시트 행 9, 10, 220, 317, 431 외 1229개)");
    ASSERT_EQ(notes.size(), 22);
    const QString warnings = QStringLiteral("\r\n\r\n페이지 접속 문제로 해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                                            "S/U 정보가 입력되지 않았습니다.\r\n\r\n"
                                            "강의별 수강신청 인기도 정보를 불러올 수 없었습니다. "
                                            "인기도 정보가 입력되지 않았습니다.");
    const QString text = catalogue::successMessage(catalogue::importNotes(notes) + warnings);

    QSize shown;
    QString shownText;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<platform::MessageDialog *>(QApplication::activeModalWidget())) {
            shown = box->frameGeometry().size();
            shownText = box->text();
            box->done(0);
        }
    });
    look.start(10);
    platform::QtDialogs toolkit;
    toolkit.messageBox(nullptr, text, QString::fromUtf8(catalogue::successTitle), platform::MsgButtons::OK,
                       platform::MsgIcon::Information);
    ASSERT_TRUE(shown.isValid());
    EXPECT_TRUE(shownText.contains(QStringLiteral("선택교양 - 한국의 이해: 79개 행")));
    // A title bar of about 30 pixels comes on top of the frame the toolkit reports here.
    EXPECT_LE(shown.height() + 30, 768) << shown.height();
    EXPECT_LE(shown.width(), 1024) << shown.width();
}

TEST(RunRules, AreaTableByYearAndTitleByTerm)
{
    const struct { const char *year; const char *first; const char *firstArea; } years[] = {
        {"2014", "교직과목 - 교직이론", "21"}, {"2015", "교직과목 - 교직이론", "21"},
        {"2013", "학문의 기초 - 국어와 작문", "11"}, {"올해", "학문의 기초 - 국어와 작문", "11"},
    };
    for (const auto &y : years) {
        const QList<catalogue::RunArea> &t = catalogue::areaTable(QString::fromUtf8(y.year));
        ASSERT_EQ(t.size(), 21) << y.year;
        EXPECT_EQ(t.first().label, QString::fromUtf8(y.first)) << y.year;
        EXPECT_EQ(t.first().area, QString::fromUtf8(y.firstArea)) << y.year;
    }
    EXPECT_EQ(catalogue::runTitle("2014", "여름"), QStringLiteral("Tavolin 1.6B - [2014년 여름학기]"));
    EXPECT_EQ(catalogue::runTitle("2014", "봄"), QStringLiteral("Tavolin 1.6B - [2014년 ]"));
}

TEST_F(Run, FullRunBuildsTheCatalogueMarksArchivesAndRetitles)
{
    serveRegistration({{"41", "exports/area.xls"}, {"22", "exports/teaching.xls"}},
                      QStringLiteral("exports/express.xls"));
    serveWebSpace();
    writeBytes(common::dataFile(QStringLiteral("\\Tavolin.fav")), "favourites");
    writeBytes(common::dataFile(common::kRetakeFile), "\"Y/대학 글쓰기\"\r\n");
    writeBytes(common::dataFile(QStringLiteral("\\leftover.txt")), "old download");
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    ASSERT_TRUE(w->Check2->isChecked());
    ASSERT_TRUE(w->Check8->isEnabled());
    w->Check8->setChecked(false); // enabled and unticked: the taken-course file goes
    int favouritesCleared = 0;
    options.clearFavourites = [&] { ++favouritesCleared; };
    person.answer(platform::vbOK);

    w->ButtonPlus7->click();

    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_EQ(person.calls()[0].text, kSuccess);
    EXPECT_EQ(person.calls()[0].icon, MsgIcon::Information);
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w->pbar->value(), 100);
    EXPECT_EQ(w->Label1->text(), QStringLiteral("전체 수강편람 불러오기가 완료되었습니다."));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Tavolin 1.6B - [2014년 1학기]")});

    // Table A: 21 areas in order, then all courses; the bar stays at 7 through the fetches.
    ASSERT_EQ(exportRequests.size(), 22);
    EXPECT_EQ(exportRequests.first(), QStringLiteral("21"));
    EXPECT_EQ(exportRequests.at(20), QStringLiteral("56"));
    EXPECT_EQ(exportRequests.last(), QString());
    EXPECT_EQ(pbarAtRequest, QList<int>(22, 7));
    // 8 after the all-courses fetch and through the area imports.
    EXPECT_EQ(pbarBeforeExpress(), QList<int>({5, 6, 7, 8, 30}));
    EXPECT_EQ(pbarAtTheEnd(), QList<int>({95, 96, 97, 98, 100}));

    // The new catalogue replaced the old one: the courses of the three exports with rows, one
    // log row each, the pass/fail and popularity marks.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang WHERE Num='OLD.1'")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT * FROM sugang")), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM log")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM log WHERE log='2014 1학기 수강편람'")), 3);
    EXPECT_EQ(field(QStringLiteral("SELECT * FROM sugang WHERE Num='L0441.000200'"), QStringLiteral("nouse3")),
              QStringLiteral("학문의 기초 - 외국어"));
    EXPECT_EQ(field(QStringLiteral("SELECT * FROM sugang WHERE Num='EDU3001'"), QStringLiteral("nouse3")),
              QStringLiteral("교직과목 - 교과교육(국어교육과)"));
    EXPECT_EQ(field(QStringLiteral("SELECT * FROM sugang WHERE Num='4190.101'"), QStringLiteral("Name")),
              QStringLiteral("프로그래밍 연습"));
    EXPECT_TRUE(field(QStringLiteral("SELECT * FROM sugang WHERE Num='L0441.000100'"), QStringLiteral("infobigo"))
                    .startsWith(QStringLiteral("S/U ")));
    EXPECT_EQ(field(QStringLiteral("SELECT * FROM sugang WHERE Num='L0441.000200'"), QStringLiteral("section")),
              QStringLiteral("3.5"));
    EXPECT_TRUE(w->runwarnings.isEmpty());

    // The archive, the downloads, the favourites and the taken-course file.
    const common::ArchiveList stored = common::readArchiveList();
    ASSERT_EQ(stored.entries.size(), 1);
    EXPECT_TRUE(stored.entries.first().startsWith(QStringLiteral("2014년 1학기 수강편람 - ")));
    EXPECT_EQ(digest(common::dataFile(QStringLiteral("\\20141.mdb"))), digest(common::catalogPath()));
    EXPECT_EQ(downloadsLeft(), QStringList());
    EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
    EXPECT_FALSE(QFile::exists(common::dataFile(QStringLiteral("\\Tavolin.fav"))));
    EXPECT_EQ(favouritesCleared, 1);
    EXPECT_FALSE(QFile::exists(common::dataFile(common::kRetakeFile)));
}

// A catalogue cut short to nothing is damaged, and the run the start-up offers for it builds the
// new one beside it and puts it in its place as over any other.
TEST_F(Run, RunOverACatalogueCutShortToNothingReplacesIt)
{
    writeBytes(common::catalogPath(), QByteArray());
    auto w = runOverTheFullExports();
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_GT(count(QStringLiteral("SELECT * FROM sugang")), 8);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM log WHERE log='2014 1학기 수강편람'")), 3);
    EXPECT_EQ(titles, QStringList{QStringLiteral("Tavolin 1.6B - [2014년 1학기]")});
}

TEST_F(Run, OlderYearsUseTableBAndItsProgressSteps)
{
    serveRegistration({}, QStringLiteral("exports/express.xls"));
    serveWebSpace();
    auto w = window(QStringLiteral("2013"), QStringLiteral("2"));
    // A taken-course file that came after the window opened: the retake box stays disabled and
    // unticked, so the file is neither applied nor deleted.
    ASSERT_FALSE(w->Check8->isEnabled());
    writeBytes(common::dataFile(common::kRetakeFile), "\"Y/프로그래밍 연습\"\r\n");
    // Favourites to reset, but no favourites file: the list keeps its rows.
    w->Check2->setChecked(true);
    int favouritesCleared = 0;
    options.clearFavourites = [&] { ++favouritesCleared; };
    person.answer(platform::vbOK);

    w->ButtonPlus7->click();

    ASSERT_EQ(exportRequests.size(), 22);
    EXPECT_EQ(exportRequests.mid(0, 6), QStringList({"11", "12", "17", "18", "19", "39"}));
    // Grows after the fetches of rows 1, 3, 6, 8, 13, 16, 19 and 21.
    EXPECT_EQ(pbarAtRequest, QList<int>({7, 8, 8, 9, 9, 9, 10, 10, 11, 11, 11, 11, 11, 12, 12, 12,
                                         13, 13, 13, 14, 14, 15}));
    ASSERT_FALSE(person.calls().empty());
    EXPECT_EQ(person.calls().back().title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Tavolin 1.6B - [2013년 2학기]")});
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM log WHERE log='2013 2학기 수강편람'")), 1);
    // 15 after the area fetches, 16 after the all-courses fetch, 20 after the area imports.
    EXPECT_EQ(pbarBeforeExpress(), QList<int>({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 30}));
    EXPECT_EQ(pbarAtTheEnd(), QList<int>({95, 96, 97, 98, 100}));
    EXPECT_TRUE(QFile::exists(common::dataFile(common::kRetakeFile)));
    EXPECT_EQ(field(QStringLiteral("SELECT * FROM sugang WHERE Num='4190.101'"), QStringLiteral("nouse2")),
              QStringLiteral(" "));
    EXPECT_EQ(favouritesCleared, 0);
}

TEST_F(Run, UnreachableWebSpaceWarnsInOrderAfterTheImportNotesAndTheRunCompletes)
{
    serveRegistration({{"40", "exports/broken.xls"}}, QStringLiteral("exports/express.xls"));
    qputenv("TAVOLIN_WEB_SPACE", "http://127.0.0.1:1/space");
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    person.answer(platform::vbOK);

    w->ButtonPlus7->click();

    // Each warning names the web layer's reason for the failed read, when it tells one.
    QString reason;
    EXPECT_FALSE(catalogue::webSpaceAvailable(&reason));
    const QString su = QStringLiteral("\r\n\r\n")
                       + common::withWebReason(QStringLiteral("페이지 접속 문제로 해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. "
                                                              "S/U 정보가 입력되지 않았습니다."),
                                               reason);
    const QString score = QStringLiteral("\r\n\r\n")
                          + common::withWebReason(QStringLiteral("강의별 수강신청 인기도 정보를 불러올 수 없었습니다. "
                                                                 "인기도 정보가 입력되지 않았습니다."),
                                                  reason);
    EXPECT_EQ(w->runwarnings, su + score);
    ASSERT_EQ(person.calls().size(), 1u);
    const QString text = person.calls()[0].text;
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    // The rows the broken export could not give are named, before the warnings.
    const QString note = QStringLiteral("\r\n\r\n다음 수강편람에서 읽을 수 없는 행은 빼고 불러왔습니다.\r\n"
                                        "학문의 기초 - 사고와 표현: ");
    ASSERT_TRUE(text.startsWith(kSuccess + note)) << text.toStdString();
    EXPECT_TRUE(text.endsWith(su + score));
    EXPECT_TRUE(text.contains(QStringLiteral("개 행 (시트 행 ")));
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_EQ(titles, QStringList{QStringLiteral("Tavolin 1.6B - [2014년 1학기]")});
    EXPECT_GT(count(QStringLiteral("SELECT * FROM sugang WHERE nouse3='학문의 기초 - 사고와 표현'")), 0);
    EXPECT_EQ(common::readArchiveList().entries.size(), 1);
}

// Online courses, lab notes and courses whose time or room cell is empty (a blank record, or
// no record at all) reach the new catalogue through the whole run, and the closing box says how
// many courses kept words of their time cell as text. Expected labels written by hand from
// the export's cells.
TEST_F(Run, CoursesWithoutReadableTimesOrRoomsReachTheCatalogueAndAreNoted)
{
    serveRegistration({{"42", "exports/unread.xls"}}, QStringLiteral("exports/express.xls"));
    serveWebSpace();
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    person.answer(platform::vbOK);

    w->ButtonPlus7->click();

    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_EQ(person.calls()[0].text,
              kSuccess + QStringLiteral("\r\n\r\n수업교시에서 시간으로 읽지 못한 글은 수업시간에 그대로 남겼습니다: 강좌 2개"));
    const auto stored = [](const char *num, const char *column) {
        return field(QStringLiteral("SELECT * FROM sugang WHERE Num='") + QString::fromUtf8(num) + QStringLiteral("'"),
                     QString::fromUtf8(column));
    };
    EXPECT_EQ(stored("U0001", "fulltime"), QStringLiteral("월1-1.5 원격"));
    EXPECT_EQ(stored("U0001", "nouse4"), QStringLiteral("(3,2)(4,2)(5,2)"));
    EXPECT_EQ(stored("U0002", "fulltime"), QStringLiteral("월1-1.5 실험"));
    EXPECT_EQ(stored("U0003", "fulltime"), QStringLiteral(" "));
    EXPECT_EQ(stored("U0004", "fulltime"), QStringLiteral(" "));
    EXPECT_EQ(stored("U0005", "wheredong"), QStringLiteral(" "));
    EXPECT_EQ(stored("U0006", "wheredong"), QStringLiteral(" "));
    EXPECT_EQ(stored("U0007", "fulltime"), QStringLiteral("월2-1"));
    EXPECT_EQ(stored("U0010", "nouse4"), QStringLiteral("(3,2)(4,2)(5,2)"));
    EXPECT_EQ(stored("U0012", "fulltime"), QStringLiteral("목6-3"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang WHERE nouse3='학문의 기초 - 수량적 분석과 추론'")), 12);
}

// The detailed majors: only with Check7, the graduate departments only with Check1 too, each
// department's export fetched after the all-courses one and imported after it; a department
// whose export does not come or cannot be read is noted and the run goes on.
TEST_F(Run, DetailedMajorsAreFetchedAndImportedPerDepartmentWithCheck7)
{
    QStringList codes;
    serveRegistration({}, QStringLiteral("exports/express.xls"));
    // No area export comes in this run: its pass/fail list names a section of the all-courses
    // export, so that it marks one.
    server.serve(QStringLiteral("/space/20141.html"), FixtureServer::Response::page("4190.101 001\r\n", "text/plain"));
    serveWebSpace();
    server.handle([&](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
        if (r.path != QLatin1String("/sugang/JACC110.do"))
            return std::nullopt;
        const QUrlQuery q(r.query);
        const QString code = q.queryItemValue(QStringLiteral("srchHakgwaCode"));
        codes << code;
        EXPECT_EQ(r.query.section(QLatin1Char('&'), 1, 2),
                  QStringLiteral("srchGaesulHakgiNm=1%C7%D0%B1%E2&srchGaesulHakgi=1"));
        if (code == QLatin1String("520A"))
            return FixtureServer::Response::file(fixturePath(QStringLiteral("exports/major.xls")));
        if (code == QLatin1String("116A"))
            return FixtureServer::Response::withStatus(404);
        if (code == QLatin1String("116B"))
            return FixtureServer::Response::file(fixturePath(QStringLiteral("exports/notworkbook.txt")));
        return FixtureServer::Response::file(fixturePath(QStringLiteral("exports/headeronly.xls")));
    });
    const struct { bool check7, check1; int fetched; const char *first; } cases[] = {
        {false, true, 0, ""}, {true, false, 42, "216A"}, {true, true, 49, "4461"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        codes.clear();
        exportRequests.clear();
        const std::size_t shown = person.calls().size();
        person.answer(platform::vbOK);
        auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
        w->Check7->setChecked(c.check7);
        w->Check1->setChecked(c.check1);

        w->ButtonPlus7->click();

        ASSERT_EQ(person.calls().size(), shown + 1);
        const DialogCall &box = person.calls()[shown];
        EXPECT_EQ(box.title, QStringLiteral("수강편람 작성 완료"));
        EXPECT_EQ(w->result(), int(QDialog::Accepted));
        ASSERT_EQ(codes.size(), c.fetched);
        if (!c.check7) {
            EXPECT_EQ(box.text, kSuccess);
            EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang WHERE Num='M0004'")), 0);
            continue;
        }
        EXPECT_EQ(codes.first(), QString::fromUtf8(c.first));
        EXPECT_EQ(codes.last(), QStringLiteral("3348B"));
        // After the all-courses fetch.
        EXPECT_EQ(exportRequests.size(), 22);
        EXPECT_EQ(box.text,
                  kSuccess
                      + QStringLiteral("\r\n\r\n다음 수강편람에서 읽을 수 없는 행은 빼고 불러왔습니다.\r\n"
                                       "인문대학 - 고고미술사학과(고고학전공) 수강편람을 다운로드받지 못했습니다: "
                                       "서버에 해당 페이지가 없습니다(404). 주소를 확인해 주세요.\r\n"
                                       "농업생명과학대학 - 농경제사회학부(농경제학전공): 1개 행 (시트 행 9)\r\n"
                                       "인문대학 - 고고미술사학과(미술사학전공) 수강편람 파일(335-2data.txt)을 읽을 수 없습니다: ")
                      + box.text.section(QStringLiteral("(335-2data.txt)을 읽을 수 없습니다: "), 1));
        EXPECT_EQ(field(QStringLiteral("SELECT * FROM sugang WHERE Num='M0004'"), QStringLiteral("nouse3")),
                  QStringLiteral("농업생명과학대학 - 농경제사회학부(농경제학전공)"));
        EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang WHERE Num='M0002'")), c.check1 ? 1 : 0);
        // The all-courses export and the one department export with rows each log once.
        EXPECT_EQ(count(QStringLiteral("SELECT * FROM log")), 2);
        EXPECT_EQ(downloadsLeft(), QStringList());
    }
}

TEST_F(Run, FailedServerTestChangesNothingAndNamesTheClosedHours)
{
    const QString closed = QStringLiteral("온새미대학교 수강신청 서버에 접속이 되지 않습니다.\r\n\r\n"
                                          "지금은 온새미대학교 학사행정 서버가 닫혀있는 시간입니다. "
                                          "일요일 오전 이후에 다시 시도해 주세요.");
    const QString general = QStringLiteral("온새미대학교 수강신청 서버에 접속이 되지 않습니다.\r\n\r\n"
                                           "일시적인 오류 혹은 서버에 접속할 수 없는 환경이거나 서버가 "
                                           "닫혀있습니다. 나중에 다시 시도해 주세요.");
    writeBytes(common::dataFile(QStringLiteral("\\Tavolin.fav")), "favourites");
    writeBytes(common::dataFile(common::kRetakeFile), "\"Y/옛 강좌\"\r\n");
    writeBytes(common::dataFile(QStringLiteral("\\keep.txt")), "kept");
    const QByteArray before = digest(common::catalogPath());
    const struct { const char *name; QDateTime at; std::optional<QByteArray> page; QString text; } cases[] = {
        {"Sunday 09:59, no page", {{2014, 6, 1}, {9, 59}}, std::nullopt, closed},
        {"Sunday 10:00, no page", {{2014, 6, 1}, {10, 0}}, std::nullopt, general},
        {"Saturday 23:30, marker too early", {{2014, 6, 7}, {23, 30}}, QByteArray("abcdVyr CRS"), closed},
        {"Tuesday, another page", {{2014, 6, 3}, {14, 5}}, QByteArray("<html>maintenance</html>"), general},
    };
    for (const auto &c : cases) {
        FixtureServer local;
        if (c.page)
            local.serve(QStringLiteral("/sugang/cc/cc100.action"), FixtureServer::Response::page(*c.page));
        qputenv("TAVOLIN_REGISTRATION_SERVER", local.baseUrl().toUtf8());
        at(c.at);
        auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
        w->Check8->setChecked(false);
        person.answer(platform::vbOK);
        const std::size_t shown = person.calls().size();

        w->ButtonPlus7->click();

        ASSERT_EQ(person.calls().size(), shown + 1) << c.name;
        ASSERT_EQ(local.requests().size(), 1) << c.name; // the test page only
        // A page that could not be read is named with the web layer's reason, when it tells one.
        QString reason;
        platform::urlpeek(local.url(QStringLiteral("/sugang/cc/cc100.action")), catalogue::serverTestBytes,
                          platform::peekTimeLimitMs(), &reason);
        EXPECT_EQ(person.calls().back().text, common::withWebReason(c.text, reason)) << c.name;
        EXPECT_EQ(person.calls().back().title, kStopTitle) << c.name;
        EXPECT_EQ(person.calls().back().icon, MsgIcon::Exclamation) << c.name;
        expectOpenAndUsable(*w);
        EXPECT_EQ(w->pbar->value(), 0) << c.name;
    }
    EXPECT_EQ(digest(common::catalogPath()), before);
    EXPECT_TRUE(QFile::exists(common::dataFile(QStringLiteral("\\Tavolin.fav"))));
    EXPECT_TRUE(QFile::exists(common::dataFile(common::kRetakeFile)));
    EXPECT_EQ(downloadsLeft(), QStringList{QStringLiteral("keep.txt")});
    EXPECT_TRUE(common::readArchiveList().entries.isEmpty());
}

// The server test that cannot read the page says why, on a line after the message the person has
// always had: a refused connection, a page that is not there, a redirect away from the server.
TEST_F(Run, FailedServerTestNamesTheWebLayersReason)
{
    at({{2014, 6, 3}, {14, 5}}); // a Tuesday afternoon: not the server's closed hours
    FixtureServer elsewhere;
    elsewhere.serve(QStringLiteral("/sugang/cc/cc100.action"), FixtureServer::Response::page("<html>Vyr CRS 수강신청</html>"));
    FixtureServer local;
    local.serve(QStringLiteral("/moved/sugang/cc/cc100.action"),
                FixtureServer::Response::redirect(elsewhere.url(QStringLiteral("/sugang/cc/cc100.action")).toUtf8()));
    local.serve(QStringLiteral("/gone/sugang/cc/cc100.action"), FixtureServer::Response::withStatus(404));
    const struct {
        const char *name;
        QString server;
    } cases[] = {
        {"a refused connection", QStringLiteral("http://127.0.0.1:1")},
        {"a page that is not there", local.url(QStringLiteral("/gone"))},
        {"a redirect to another port", local.url(QStringLiteral("/moved"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        qputenv("TAVOLIN_REGISTRATION_SERVER", c.server.toUtf8());
        auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
        person.answer(platform::vbOK);
        const std::size_t shown = person.calls().size();

        w->ButtonPlus7->click();

        ASSERT_EQ(person.calls().size(), shown + 1);
        QString reason;
        EXPECT_EQ(platform::urlpeek(c.server + QLatin1String(catalogue::serverTestPath), catalogue::serverTestBytes,
                                    platform::peekTimeLimitMs(), &reason),
                  QString());
        const QString text = person.calls().back().text;
        EXPECT_EQ(text, common::withWebReason(catalogue::serverMessage(false), reason));
        EXPECT_TRUE(text.startsWith(catalogue::serverMessage(false)));
        if (!reason.isEmpty()) {
            EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n") + reason));
        }
        EXPECT_EQ(person.calls().back().title, kStopTitle);
        expectOpenAndUsable(*w);
    }
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

// A pass/fail list or a popularity database the run could not fetch itself is named in the final
// message with the web layer's reason: here a list past the download's size bound and a
// popularity file that redirects away from the web space.
TEST_F(Run, MarksThatCouldNotBeFetchedNameTheirReasonInTheFinalMessage)
{
    serveRegistration({}, QStringLiteral("exports/express.xls"));
    FixtureServer elsewhere;
    elsewhere.serve(QStringLiteral("/score2.mdb"), FixtureServer::Response::page("not this one"));
    server.serve(QStringLiteral("/space/version.html"), FixtureServer::Response::page("1628 Tavolin http://x/setup.exe"));
    server.serve(QStringLiteral("/space/20141.html"), FixtureServer::Response::page(QByteArray(5000, '1'), "text/plain"));
    server.serve(QStringLiteral("/space/score2.mdb"),
                 FixtureServer::Response::redirect(elsewhere.url(QStringLiteral("/score2.mdb")).toUtf8()));
    // In this process only: the helper's exports keep the program's own bound.
    const platform::ScopedDownloadBounds bounds(1000, 60000);
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    person.answer(platform::vbOK);

    w->ButtonPlus7->click();

    QTemporaryDir dir;
    QString tooLong, away;
    EXPECT_FALSE(platform::downloadFile(server.url(QStringLiteral("/space/20141.html")), dir.filePath("a"),
                                        platform::downloadTimeLimitMs(), {}, &tooLong));
    EXPECT_FALSE(platform::downloadFile(server.url(QStringLiteral("/space/score2.mdb")), dir.filePath("b"),
                                        platform::downloadTimeLimitMs(), {}, &away));
    ASSERT_FALSE(tooLong.isEmpty());
    ASSERT_FALSE(away.isEmpty());
    const QString warnings = QStringLiteral("\r\n\r\n해당 학기의 S/U 과목 정보를 불러올 수 없었습니다. S/U 정보가 입력되지 "
                                            "않았습니다.\r\n")
                             + tooLong
                             + QStringLiteral("\r\n\r\n강의별 수강신청 인기도 정보를 불러올 수 없었습니다. 인기도 정보가 "
                                              "입력되지 않았습니다.\r\n")
                             + away;
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_TRUE(person.calls()[0].text.startsWith(kSuccess));
    EXPECT_TRUE(person.calls()[0].text.endsWith(warnings)) << person.calls()[0].text.toStdString();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
    EXPECT_TRUE(elsewhere.requests().isEmpty());
}

// The disk fills up while the run writes the new catalogue, as it creates the file or as it
// imports an export into it: the run stops with the reason in Korean, as every other failure is
// told, never in the engine's English, and the old catalogue stays.
TEST_F(Run, FullDiskAtTheDatabaseStepIsToldInKorean)
{
    const QByteArray before = digest(common::catalogPath());
    const QString full = QStringLiteral("디스크에 남은 공간이 없습니다.");
    const struct {
        const char *name;
        catalogue::RunStep from; // the disk is full from this step on
        QString reason;
    } cases[] = {
        {"the new catalogue is created", catalogue::RunStep::Locked,
         QStringLiteral("새 수강편람 파일을 만들지 못했습니다: ") + full},
        {"an export is imported", catalogue::RunStep::Created,
         QStringLiteral(" 수강편람을 데이터베이스에 쓰지 못했습니다: ") + full},
    };
    serveRegistration({{"41", "exports/area.xls"}}, QStringLiteral("exports/express.xls"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FullDisk disk;
        catalogue::setRunStepHook([&disk, from = c.from](catalogue::RunStep step) {
            if (step == from)
                disk.fill();
        });
        auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
        w->Check8->setChecked(false);
        person.answer(platform::vbOK);
        const std::size_t shown = person.calls().size();
        w->ButtonPlus7->click();
        catalogue::setRunStepHook({});
        disk.clear();

        ASSERT_EQ(person.calls().size(), shown + 1);
        const DialogCall &m = person.calls().back();
        EXPECT_EQ(m.title, kStopTitle);
        EXPECT_TRUE(m.text.contains(c.reason)) << m.text.toStdString();
        EXPECT_FALSE(m.text.contains(QStringLiteral("full"))) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(kKept)) << m.text.toStdString();
        expectOpenAndUsable(*w);
        EXPECT_EQ(digest(common::catalogPath()), before);
    }
}

TEST_F(Run, RunThatStopsPartWayReportsKeepsTheOldCatalogueAndFreesTheWindow)
{
    // Every stop here is known at once (a 404, a place that cannot be cleared); the wait's limit
    // is only against a hang, long enough that a good export on a busy machine still arrives.
    options.waitTimeoutMs = 60000;
    options.waitPauseMs = 20;
    writeBytes(common::dataFile(QStringLiteral("\\Tavolin.fav")), "favourites");
    writeBytes(common::dataFile(common::kRetakeFile), "\"Y/옛 강좌\"\r\n");
    const QByteArray before = digest(common::catalogPath());
    const struct { const char *name; QMap<QString, QString> areas; QString express; bool blockStaging; QString reason; } cases[] = {
        {"an area export that never arrives", {{"43", ""}}, QStringLiteral("exports/express.xls"), false,
         QStringLiteral("학문의 기초 - 과학적 사고와 실험 수강편람을 다운로드받지 못했습니다: 서버에 해당 페이지가 없습니다(404).")},
        {"the all-courses export never arrives", {}, QString(), false,
         QStringLiteral("전공 및 기타 수강편람을 다운로드받지 못했습니다: 서버에 해당 페이지가 없습니다(404).")},
        {"the new catalogue cannot be written", {}, QStringLiteral("exports/express.xls"), true,
         QStringLiteral("임시 수강편람 파일을 지울 수 없습니다.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exportRequests.clear();
        QDir(catalogue::stagingCatalogPath()).removeRecursively();
        if (c.blockStaging) {
            // A folder in the way, holding a file: the run cannot clear the place it builds in.
            QDir().mkpath(catalogue::stagingCatalogPath());
            writeBytes(catalogue::stagingCatalogPath() + QStringLiteral("/x"), "x");
        }
        FixtureServer local;
        qputenv("TAVOLIN_REGISTRATION_SERVER", local.baseUrl().toUtf8());
        local.serve(QStringLiteral("/sugang/cc/cc100.action"),
                    FixtureServer::Response::page("<html>Vyr CRS</html>"));
        const QMap<QString, QString> areas = c.areas;
        const QString express = c.express;
        local.handle([=](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
            const QString area = QUrlQuery(r.query).queryItemValue(QStringLiteral("srchOpenSbjtFldCd"));
            const QString file = area.isEmpty() ? express : areas.value(area, QStringLiteral("exports/headeronly.xls"));
            if (file.isEmpty())
                return FixtureServer::Response::withStatus(404);
            return FixtureServer::Response::file(fixturePath(file));
        });
        auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
        w->Check8->setChecked(false);
        person.answer(platform::vbOK);
        const std::size_t shown = person.calls().size();

        w->ButtonPlus7->click();

        ASSERT_EQ(person.calls().size(), shown + 1);
        const DialogCall &m = person.calls().back();
        EXPECT_EQ(m.title, kStopTitle);
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        EXPECT_TRUE(m.text.contains(c.reason)) << m.text.toStdString();
        EXPECT_TRUE(m.text.endsWith(kKept)) << m.text.toStdString();
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(w->ButtonPlus7->isEnabled());
        EXPECT_EQ(w->ButtonPlus7->caption(), QStringLiteral("수강편람 마법사 시작하기"));
        EXPECT_EQ(w->result(), 0);
        EXPECT_TRUE(titles.isEmpty());
        EXPECT_EQ(digest(common::catalogPath()), before);
        EXPECT_EQ(downloadsLeft(), QStringList());
        if (!c.blockStaging) {
            EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
        }
    }
    QDir(catalogue::stagingCatalogPath()).removeRecursively();
    EXPECT_TRUE(QFile::exists(common::dataFile(QStringLiteral("\\Tavolin.fav"))));
    EXPECT_TRUE(QFile::exists(common::dataFile(common::kRetakeFile)));
    EXPECT_TRUE(common::readArchiveList().entries.isEmpty());
}

// Each fault of an export, after a good run of the same term: the run stops with a message
// that names the export, and the good catalogue, its archive copy, the favourites and the
// taken-course file stay as they were. A failure the server or the file shows at once ends the
// run at once, not after the wait's limit.
TEST_F(Run, FaultyExportsStopTheRunAndKeepTheGoodCatalogue)
{
    serveRegistration({{"40", "exports/area.xls"}}, QStringLiteral("exports/express.xls"));
    serveWebSpace();
    {
        auto good = window(QStringLiteral("2014"), QStringLiteral("1"));
        good->Check2->setChecked(false);
        person.answer(platform::vbOK);
        good->ButtonPlus7->click();
        ASSERT_EQ(person.calls().size(), 1u);
        ASSERT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    }
    writeBytes(common::dataFile(QStringLiteral("\\Tavolin.fav")), "favourites");
    writeBytes(common::dataFile(common::kRetakeFile), "\"Y/대학 글쓰기\"\r\n");
    const QString copy = common::dataFile(QLatin1Char('\\') + catalogue::archiveCopyName(QStringLiteral("2014"), QStringLiteral("1")));
    auto kept = [&] {
        return QStringList{QString::fromLatin1(digest(common::catalogPath())), QString::fromLatin1(digest(copy)),
                           QString::fromLatin1(digest(common::dataFile(QStringLiteral("\\Tavolin.fav")))),
                           QString::fromLatin1(digest(common::dataFile(common::kRetakeFile))),
                           common::readArchiveList().entries.join(QLatin1Char('|'))};
    };
    const QStringList before = kept();
    const int rows = count(QStringLiteral("SELECT * FROM sugang"));
    ASSERT_GT(rows, 0);
    ASSERT_TRUE(QFile::exists(copy));

    auto half = [](const char *fixture) {
        QFile f(fixturePath(QString::fromLatin1(fixture)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        return bytes.left(bytes.size() / 2);
    };
    auto unreadable = [](const QByteArray &bytes) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.xls"));
        writeBytes(path, bytes);
        QString error;
        EXPECT_FALSE(catalogue::exportsheet::open(path, &error).has_value());
        return error;
    };
    const QString area = QStringLiteral("학문의 기초 - 사고와 표현");
    const QString all = QStringLiteral("전공 및 기타");
    // The helper's reason for every failure comes after the export's name.
    const QString notFetched = QStringLiteral(" 수강편람을 다운로드받지 못했습니다: ");
    const QString ending = QStringLiteral("\r\n\r\n수강편람 마법사를 마치지 못했습니다. 기존 수강편람은 그대로 남아 있습니다.");
    const QByteArray page = "<html><body>일시적인 오류입니다</body></html>";
    using R = FixtureServer::Response;
    // Another service of this machine, which a redirect must not reach.
    FixtureServer elsewhere;
    elsewhere.serve(QStringLiteral("/secret.xls"), R::file(fixturePath(QStringLiteral("exports/express.xls"))));
    const R redirectAway = R::redirect(elsewhere.url(QStringLiteral("/secret.xls")).toUtf8());
    const struct {
        const char *name;
        QString code; // the area code the fault answers; empty: the all-courses export
        R response;
        QString text;
        bool down = false;
    } cases[] = {
        {"all courses cut in half", {}, R::page(half("exports/express.xls"), "application/vnd.ms-excel"),
         all + QStringLiteral(" 수강편람 파일(express.txt)을 읽을 수 없습니다: ") + unreadable(half("exports/express.xls")) + ending},
        {"an error page instead of a workbook", {}, R::page(page),
         all + QStringLiteral(" 수강편람 파일(express.txt)을 읽을 수 없습니다: ") + unreadable(page) + ending},
        {"an area cut in half", QStringLiteral("40"), R::page(half("exports/area.xls"), "application/vnd.ms-excel"),
         area + QStringLiteral(" 수강편람 파일(5data.txt)을 읽을 수 없습니다: ") + unreadable(half("exports/area.xls")) + ending},
        {"404", {}, R::withStatus(404),
         all + notFetched + QStringLiteral("서버에 해당 페이지가 없습니다(404). 주소를 확인해 주세요.") + ending},
        {"500", QStringLiteral("40"), R::withStatus(500),
         area + notFetched + QStringLiteral("서버가 오류 상태(500)로 응답했습니다.") + ending},
        // A body cut short says so, with what was announced and what came.
        {"connection cut mid-body", {}, R::closeMidBody(half("exports/express.xls"), 500),
         all + QStringLiteral(" 수강편람을 다운로드받지 못했습니다: 서버가 알린 %1 바이트 중 500 바이트만 보내고 연결을 끊어 받기를 "
                              "멈췄습니다.")
                   .arg(half("exports/express.xls").size())
             + ending},
        {"a server that stalls", {}, R::silent(),
         all + notFetched + QStringLiteral("서버가 1초 동안 응답하지 않아 기다리기를 멈췄습니다.") + ending},
        // Past the helper's bounds (set below): it stops, says why, and the run ends as above.
        {"an export without end", {}, R::endless(QByteArray(64 * 1024, 'x')),
         all + QStringLiteral(" 수강편람을 다운로드받지 못했습니다: 서버가 보낸 내용이 1 MB를 넘어 받기를 멈췄습니다.")
             + ending},
        {"an area export that trickles past the deadline", QStringLiteral("40"), R::trickle(QByteArray(100000, 'x'), 1, 20),
         area + QStringLiteral(" 수강편람을 다운로드받지 못했습니다: 2초 안에 다 받지 못해 받기를 멈췄습니다.") + ending},
        {"a redirect to another port", {}, redirectAway,
         all + QStringLiteral(" 수강편람을 다운로드받지 못했습니다: 서버가 설정된 서버 밖의 주소(") + elsewhere.baseUrl()
             + QStringLiteral(")로 보내려 해서 받기를 멈췄습니다.") + ending},
        {"a server that is down", {}, R::silent(),
         QStringLiteral("온새미대학교 수강신청 서버에 접속이 되지 않습니다.\r\n\r\n일시적인 오류 혹은 서버에 접속할 수 없는 "
                        "환경이거나 서버가 닫혀있습니다. 나중에 다시 시도해 주세요."),
         true},
    };
    // The wait's own limit lies past the hang limit; the helper gives a silent server one second.
    options.waitTimeoutMs = waits::kBeyondHangMs;
    options.waitPauseMs = 20;
    qputenv("TAVOLIN_DOWNLOAD_SILENCE_MS", "1000");
    qputenv("TAVOLIN_DOWNLOAD_MAX_BYTES", "1048576");
    qputenv("TAVOLIN_DOWNLOAD_DEADLINE_MS", "2000");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FixtureServer local;
        local.serve(QStringLiteral("/sugang/cc/cc100.action"), R::page("<html><title>Vyr CRS 수강신청</title></html>"));
        const QString code = c.code;
        const R fault = c.response;
        local.handle([=](const FixtureServer::Request &r) -> std::optional<R> {
            if (r.path != QLatin1String("/sugang/cc/cc100excel.action"))
                return std::nullopt;
            const QString asked = QUrlQuery(r.query).queryItemValue(QStringLiteral("srchOpenSbjtFldCd"));
            if (asked == code)
                return fault;
            if (asked.isEmpty())
                return R::file(fixturePath(QStringLiteral("exports/express.xls")));
            return R::file(fixturePath(asked == QLatin1String("40") ? QStringLiteral("exports/area.xls")
                                                                    : QStringLiteral("exports/headeronly.xls")));
        });
        qputenv("TAVOLIN_REGISTRATION_SERVER", c.down ? "http://127.0.0.1:1" : local.baseUrl().toUtf8());
        auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
        titles.clear();
        person.answer(platform::vbOK);
        const std::size_t shown = person.calls().size();
        QElapsedTimer clock;
        clock.start();

        w->ButtonPlus7->click();

        const qint64 took = clock.elapsed();
        ASSERT_EQ(person.calls().size(), shown + 1);
        const DialogCall &m = person.calls().back();
        EXPECT_EQ(m.title, kStopTitle);
        EXPECT_EQ(m.icon, MsgIcon::Exclamation);
        QString reason; // the web layer's reason for a server test that could not read the page
        if (c.down)
            platform::urlpeek(QStringLiteral("http://127.0.0.1:1/sugang/cc/cc100.action"), catalogue::serverTestBytes,
                              platform::peekTimeLimitMs(), &reason);
        EXPECT_EQ(m.text, common::withWebReason(c.text, reason));
        EXPECT_EQ(kept(), before);
        EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang")), rows);
        EXPECT_TRUE(titles.isEmpty());
        expectOpenAndUsable(*w);
        // Known at once (or after the helper's one silent second), not at the wait's limit.
        EXPECT_LT(took, waits::kHangMs) << took;
        EXPECT_TRUE(elsewhere.requests().isEmpty());
    }
    qunsetenv("TAVOLIN_DOWNLOAD_SILENCE_MS");
    qunsetenv("TAVOLIN_DOWNLOAD_MAX_BYTES");
    qunsetenv("TAVOLIN_DOWNLOAD_DEADLINE_MS");
}

// The server test waits with the window still enabled: a second click on the start button
// served there starts no second run inside the first.
TEST_F(Run, SecondClickDuringTheServerTestStartsNothing)
{
    options.waitTimeoutMs = 5000;
    options.waitPauseMs = 20;
    serveRegistration({}, QString()); // the all-courses export answers 404: the run stops
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    person.answer(platform::vbOK);
    // Served by the first pump of the run: the wait for the server test page.
    QTimer::singleShot(0, w.get(), [&w] { w->ButtonPlus7->click(); });

    w->ButtonPlus7->click();

    int tests = 0;
    for (const FixtureServer::Request &r : server.requests())
        tests += r.path == QLatin1String("/sugang/cc/cc100.action");
    EXPECT_EQ(tests, 1);
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, kStopTitle);
    expectOpenAndUsable(*w);
}

// The wizard goes out of sight while its server test waits on a server that never answers (the
// test is made for the wizard, as the update check is made for the main window): the test ends
// at once, and nothing is told or run for a wizard nobody sees.
TEST_F(Run, TheServerTestEndsAtOnceWhenTheWizardGoesOutOfSight)
{
    server.serve(QStringLiteral("/sugang/cc/cc100.action"), FixtureServer::Response::silent());
    const platform::ScopedWebTimeLimits limits(waits::kBeyondHangMs, platform::downloadTimeLimitMs());
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    w->show();
    QObject::connect(&server, &FixtureServer::requestReceived, w.get(), [&w] { w->hide(); });
    bool returnedInTime = false;
    {
        const Watchdog watchdog;
        w->ButtonPlus7->click();
        returnedInTime = !watchdog.fired();
    }
    EXPECT_TRUE(returnedInTime);
    EXPECT_TRUE(person.calls().empty());
    // The server test, and nothing after it (the notice page is the wizard's opening read).
    QStringList asked;
    for (const FixtureServer::Request &r : server.requests())
        if (r.path.startsWith(QLatin1String("/sugang/")))
            asked << r.path;
    EXPECT_EQ(asked, QStringList{QStringLiteral("/sugang/cc/cc100.action")});
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->ButtonPlus7->isEnabled());
}

// The wizard as the main window opens it, modal, closed by the person while its run changes the
// catalogue (during a fetch). The close is refused; the window stays in sight, and the run ends
// there with its message.
TEST_F(Run, ClosingTheWizardWhileItsRunGoesIsRefusedAndTheRunEndsInSight)
{
    server.serve(QStringLiteral("/sugang/cc/cc100.action"),
                 FixtureServer::Response::page("<html><title>Vyr CRS 수강신청</title></html>"));
    serveRegistration({{"41", "exports/area.xls"}}, QStringLiteral("exports/express.xls"));
    serveWebSpace();
    // The person, who also notes whether the wizard is in sight at each message.
    class Person : public ScriptedDialogs
    {
    public:
        platform::MsgResult messageBox(QWidget *owner, const QString &text, const QString &title,
                                       platform::MsgButtons buttons, MsgIcon icon) override
        {
            inSight << (owner && owner->isVisible());
            return ScriptedDialogs::messageBox(owner, text, title, buttons, icon);
        }
        QList<bool> inSight;
    } person;
    person.answer(platform::vbOK);

    QPointer<wizard> shown;
    struct Attempt {
        const char *how;
        bool closed;
        bool inSight;
    };
    QList<Attempt> attempts;
    auto tryToClose = [&](const char *how, const std::function<bool()> &close) {
        QTimer::singleShot(0, [&, how, close] {
            if (!shown)
                return;
            const bool closed = close();
            attempts.append({how, closed, shown->isVisible()});
        });
    };
    bool fetching = false;
    QObject::connect(&server, &FixtureServer::requestReceived, [&](const FixtureServer::Request &r) {
        if (r.path == QLatin1String("/sugang/cc/cc100excel.action") && !fetching) {
            fetching = true;
            tryToClose("close button during a fetch", [&] { return shown->close(); });
        }
    });
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        auto *modal = qobject_cast<wizard *>(QApplication::activeModalWidget());
        if (shown || !modal)
            return;
        shown = modal;
        modal->ButtonPlus7->click();
    });
    presser.start(20);
    QWidget mainWindow;
    mainWindow.show();

    const int result = catalogue::openCatalogueWizard(&mainWindow, options);

    presser.stop();
    ASSERT_EQ(attempts.size(), 1);
    for (const Attempt &a : attempts) {
        SCOPED_TRACE(a.how);
        EXPECT_FALSE(a.closed);
        EXPECT_TRUE(a.inSight);
    }
    EXPECT_EQ(result, int(QDialog::Accepted));
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_EQ(person.inSight, QList<bool>{true});
    EXPECT_EQ(field(QStringLiteral("SELECT * FROM log"), QStringLiteral("log")).left(4), QStringLiteral("2014"));

    // Once no run goes, the close button ends the window as before.
    wizard idle(&mainWindow);
    idle.show();
    EXPECT_TRUE(idle.close());
    EXPECT_FALSE(idle.isVisible());
}

// Nothing has changed while the server test waits, with or without a proxy script in the way: the
// wizard as the main window opens it, modal, can then be closed by its close button or Escape,
// and the close ends the test at once, long before its limit; nothing is told, fetched or
// changed.
TEST_F(Run, ClosingTheWizardDuringItsServerTestEndsItAtOnce)
{
    server.serve(QStringLiteral("/sugang/cc/cc100.action"), FixtureServer::Response::silent());
    const platform::ScopedWebTimeLimits limits(waits::kBeyondHangMs, platform::downloadTimeLimitMs());
    const QByteArray before = digest(common::catalogPath());
    const struct {
        const char *how;
        bool proxyScript;
        std::function<void(wizard &)> close;
    } cases[] = {
        {"close button", false, [](wizard &w) { w.close(); }},
        {"Escape", false, [](wizard &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close button, the proxy script silent", true, [](wizard &w) { w.close(); }},
        {"Escape, the proxy script silent", true, [](wizard &w) { QTest::keyClick(&w, Qt::Key_Escape); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        server.clearLog();
        // The script server takes the connection and never answers.
        const ScriptServer script;
        ASSERT_TRUE(script.isListening());
        // Under the script, the registration server is a name of its own (this machine itself is
        // always reached directly), which the script's silence keeps the request from reaching.
        const ProxyEnvironment proxy(c.proxyScript
                                         ? std::map<QByteArray, QString>{{"http_proxy", "pac+" + script.address()}}
                                         : std::map<QByteArray, QString>{});
        qputenv("TAVOLIN_REGISTRATION_SERVER",
                c.proxyScript ? QByteArray("http://registration.tavolin.test") : server.baseUrl().toUtf8());
        QElapsedTimer sinceClick;
        auto waiting = [&] {
            // The script's reading may still queue behind the last case's, which was left to end
            // on its own: a second into the test, it waits either way.
            if (c.proxyScript)
                return script.accepted() > 0 || (sinceClick.isValid() && sinceClick.elapsed() > 1000);
            for (const FixtureServer::Request &r : server.requests())
                if (r.path == QLatin1String("/sugang/cc/cc100.action"))
                    return true;
            return false;
        };
        QPointer<wizard> shown;
        bool closeTried = false;
        QTimer presser;
        QObject::connect(&presser, &QTimer::timeout, [&] {
            if (!shown) {
                shown = qobject_cast<wizard *>(QApplication::activeModalWidget());
                if (shown)
                    QTimer::singleShot(0, shown, [&] {
                        sinceClick.start();
                        shown->ButtonPlus7->click();
                    });
            } else if (!closeTried && waiting()) {
                closeTried = true;
                c.close(*shown);
            } else if (closeTried && shown->isVisible() && !shown->working()) {
                // A close that was refused left the window open once the run ended: the test
                // has failed, and the window is put away so that it ends.
                shown->reject();
            }
        });
        presser.start(10);
        QWidget mainWindow;
        mainWindow.show();
        int result = -1;
        bool endedInTime = false;
        {
            const Watchdog watchdog;
            result = catalogue::openCatalogueWizard(&mainWindow, options);
            endedInTime = !watchdog.fired();
        }
        presser.stop();
        EXPECT_TRUE(closeTried);
        EXPECT_TRUE(endedInTime);
        EXPECT_EQ(result, int(QDialog::Rejected));
        EXPECT_TRUE(person.calls().empty());
        for (const FixtureServer::Request &r : server.requests())
            EXPECT_FALSE(r.path.startsWith(QLatin1String("/sugang/cc/cc100excel"))) << r.path.toStdString();
        EXPECT_EQ(digest(common::catalogPath()), before);
    }
}

TEST_F(Run, ExportsWithoutCoursesAreRefusedAndTheOldCatalogueStays)
{
    serveRegistration({}, QStringLiteral("exports/headeronly.xls"));
    serveWebSpace();
    writeBytes(common::dataFile(QStringLiteral("\\Tavolin.fav")), "favourites");
    const QByteArray before = digest(common::catalogPath());
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    int favouritesCleared = 0;
    options.clearFavourites = [&] { ++favouritesCleared; };
    person.answer(platform::vbOK);

    w->ButtonPlus7->click();

    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 실패"));
    EXPECT_EQ(person.calls()[0].text,
              QStringLiteral("아직 선택하신 학기의 수강편람이 공개되어 있지 않거나 개설된 강의가 없습니다. "
                             "따라서 수강편람을 검색하실 수 없습니다."));
    EXPECT_EQ(person.calls()[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(w->result(), int(QDialog::Rejected));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_EQ(digest(common::catalogPath()), before);
    EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
    EXPECT_TRUE(QFile::exists(common::dataFile(QStringLiteral("\\Tavolin.fav"))));
    EXPECT_EQ(favouritesCleared, 0);
    EXPECT_EQ(downloadsLeft(), QStringList());
    EXPECT_TRUE(common::readArchiveList().entries.isEmpty());
}

// ---- two programs on one data folder, and a program killed on the way ----

const char *const kStepNames[] = {"Locked", "Created", "Fetched", "Imported", "TakenApplied", "Marked", "Swapped", "Archived"};

// The catalogue holds each section once: one run over the downloads stores no course twice.
int doubledSections()
{
    return count(QStringLiteral("SELECT * FROM sugang")) - count(QStringLiteral("SELECT DISTINCT Num, subnum FROM sugang"));
}

// The new catalogue of the full run's exports, with its pass/fail and popularity marks.
void expectNewCatalogueWithMarks()
{
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang WHERE Num='OLD.1'")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT * FROM sugang")), 8);
    EXPECT_EQ(doubledSections(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM log WHERE log='2014 1학기 수강편람'")), 3);
    EXPECT_TRUE(field(QStringLiteral("SELECT * FROM sugang WHERE Num='L0441.000100'"), QStringLiteral("infobigo"))
                    .startsWith(QStringLiteral("S/U ")));
    EXPECT_EQ(field(QStringLiteral("SELECT * FROM sugang WHERE Num='L0441.000200'"), QStringLiteral("section")),
              QStringLiteral("3.5"));
    EXPECT_EQ(field(QStringLiteral("PRAGMA integrity_check"), QStringLiteral("integrity_check")), QStringLiteral("ok"));
}

// The second program of the tests below: a catalogue run of 2014 term 1 that the parent can stop
// as a crash would (TAVOLIN_CHILD_STOP names the step), or hold at a step until it says go
// (TAVOLIN_CHILD_PAUSE, with the files "paused" and "go" in TAVOLIN_CHILD_SIGNALS).
TEST_F(Run, DISABLED_ChildCatalogueRun)
{
    ASSERT_TRUE(childprocess::isChild());
    const QString stopAt = qEnvironmentVariable("TAVOLIN_CHILD_STOP");
    const QString pauseAt = qEnvironmentVariable("TAVOLIN_CHILD_PAUSE");
    const QDir signalsDir(qEnvironmentVariable("TAVOLIN_CHILD_SIGNALS"));
    catalogue::setRunStepHook([&](catalogue::RunStep step) {
        const QString name = QString::fromLatin1(kStepNames[int(step)]);
        if (name == stopAt)
            ::kill(::getpid(), SIGKILL);
        if (name == pauseAt) {
            childprocess::touch(signalsDir.filePath(QStringLiteral("paused")));
            childprocess::waitForParent(signalsDir.filePath(QStringLiteral("go")));
        }
    });
    auto w = runOverTheFullExports();
    catalogue::setRunStepHook({});
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_EQ(person.calls()[0].text, kSuccess);
}

// Two copies in the wizard at once: the second waits a moment for the first, says so and
// changes nothing; the first builds one catalogue, each course once, and archives that.
TEST_F(Run, SecondCopysRunWhileTheFirstBuildsChangesNothing)
{
    QTemporaryDir signalsDir;
    auto first = childprocess::start(QStringLiteral("Run.DISABLED_ChildCatalogueRun"),
                                     {{QStringLiteral("TAVOLIN_CHILD_PAUSE"), QStringLiteral("Imported")},
                                      {QStringLiteral("TAVOLIN_CHILD_SIGNALS"), signalsDir.path()}});
    ASSERT_TRUE(childprocess::waitForFile(*first, signalsDir.filePath(QStringLiteral("paused"))))
        << childprocess::finish(*first).toStdString();
    const QByteArray firstsStaging = digest(catalogue::stagingCatalogPath());

    auto w = runOverTheFullExports();

    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, kStopTitle);
    EXPECT_EQ(person.calls()[0].text, common::catalogueUpdatingText());
    EXPECT_EQ(person.calls()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(exportRequests.isEmpty());
    expectWindowReady(*w);
    // The first copy's staging catalogue and downloads are its own: this copy took none of them.
    EXPECT_EQ(digest(catalogue::stagingCatalogPath()), firstsStaging);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang WHERE Num='OLD.1'")), 1);

    childprocess::touch(signalsDir.filePath(QStringLiteral("go")));
    const QString output = childprocess::finish(*first);
    EXPECT_EQ(first->exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(first->exitCode(), 0) << output.toStdString();
    expectNewCatalogueWithMarks();
    EXPECT_EQ(digest(common::dataFile(QStringLiteral("\\20141.mdb"))), digest(common::catalogPath()));
    EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
}

// A run killed at any step leaves the old catalogue with its marks or the new one with its
// marks, never one without; and the next run takes over the lock the killed one left.
TEST_F(Run, RunKilledAtAnyStepLeavesTheOldOrTheNewCatalogueEachWithItsMarks)
{
    common::openCatalog().execute(QStringLiteral("UPDATE sugang SET infobigo = 'S/U 옛 비고', section = 2.5"));
    const QString oldCopy = scoreDir.filePath(QStringLiteral("old.mdb"));
    ASSERT_TRUE(QFile::copy(common::catalogPath(), oldCopy));
    const QByteArray old = digest(common::catalogPath());
    bool swapped = false;
    for (const char *step : kStepNames) {
        SCOPED_TRACE(step);
        QFile::remove(common::catalogPath());
        ASSERT_TRUE(QFile::copy(oldCopy, common::catalogPath()));
        auto child = childprocess::start(QStringLiteral("Run.DISABLED_ChildCatalogueRun"),
                                         {{QStringLiteral("TAVOLIN_CHILD_STOP"), QString::fromLatin1(step)}});
        const QString output = childprocess::finish(*child);
        EXPECT_EQ(child->exitStatus(), QProcess::CrashExit) << output.toStdString();
        swapped = swapped || QLatin1String(step) == QLatin1String("Swapped");
        if (!swapped) {
            EXPECT_EQ(digest(common::catalogPath()), old);
        } else {
            expectNewCatalogueWithMarks();
        }
        EXPECT_TRUE(QFile::exists(common::catalogueLockPath())); // left by the killed run
    }

    // The lock of a program that is gone is taken over: the next run completes.
    QFile::remove(common::catalogPath());
    ASSERT_TRUE(QFile::copy(oldCopy, common::catalogPath()));
    auto w = runOverTheFullExports();
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    expectNewCatalogueWithMarks();
    EXPECT_FALSE(QFile::exists(catalogue::stagingCatalogPath()));
}

// The second program below: a writer of the catalogue (as Pellund's write-back is) killed in the
// middle of a transaction whose pages already went to the file, so that its journal is hot.
TEST_F(Run, DISABLED_ChildWriterKilledMidTransaction)
{
    ASSERT_TRUE(childprocess::isChild());
    const common::CatalogueLock writing;
    ASSERT_TRUE(writing);
    platform::Database db = common::openCatalog();
    db.execute(QStringLiteral("PRAGMA cache_size = 2"));
    platform::Transaction tx(db);
    db.execute(QStringLiteral("UPDATE sugang SET Name = Name & ' 바뀐 이름', infobigo = 'x'"));
    ::kill(::getpid(), SIGKILL);
}

// Another program's writer killed on the way leaves its journal beside the catalogue: the run
// swaps its new catalogue in, and the old journal is never applied to it.
TEST_F(Run, JournalOfAKilledWriterNeverReachesTheNewCatalogue)
{
    {
        platform::Database db = common::openCatalog();
        platform::Transaction tx(db);
        for (int i = 0; i < 3000; ++i)
            db.execute(QStringLiteral("INSERT INTO sugang (Num, subnum, Name, infobigo) VALUES ('OLD.%1', '1', "
                                      "'옛 강좌 %1', '옛 강좌의 비고가 조금 깁니다 %1')")
                           .arg(i + 2));
        tx.commit();
    }
    auto writer = childprocess::start(QStringLiteral("Run.DISABLED_ChildWriterKilledMidTransaction"));
    const QString output = childprocess::finish(*writer);
    ASSERT_EQ(writer->exitStatus(), QProcess::CrashExit) << output.toStdString();
    ASSERT_GT(QFileInfo(common::catalogPath() + QStringLiteral("-journal")).size(), 0);

    auto w = runOverTheFullExports();

    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    EXPECT_EQ(person.calls()[0].text, kSuccess);
    EXPECT_FALSE(QFile::exists(common::catalogPath() + QStringLiteral("-journal")));
    expectNewCatalogueWithMarks();
    EXPECT_EQ(digest(common::dataFile(QStringLiteral("\\20141.mdb"))), digest(common::catalogPath()));
}

// A restore while another program holds the lock waits a moment, says so and changes nothing.
TEST_F(Run, RestoreWhileAnotherProgramWritesChangesNothing)
{
    ASSERT_TRUE(QFile::copy(common::catalogPath(), common::dataFile(QStringLiteral("\\20132.mdb"))));
    common::writeArchiveList({QStringLiteral("2013년 2학기 수강편람 - 2013-08-01 오후 3:00:00에 저장")});
    common::openCatalog().execute(QStringLiteral("DELETE FROM sugang"));
    const QByteArray before = digest(common::catalogPath());
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    w->Check6->setChecked(true);
    w->List1->setCurrentRow(0);
    const common::CatalogueLock other;
    ASSERT_TRUE(other);
    person.answer(platform::vbOK);
    w->ButtonPlus6->click();
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].text, common::catalogueUpdatingText());
    EXPECT_EQ(person.calls()[0].title, QString::fromUtf8(common::catalogueUpdatingTitle));
    EXPECT_EQ(digest(common::catalogPath()), before);
    EXPECT_EQ(w->result(), 0);
    EXPECT_TRUE(titles.isEmpty());
}

// A data folder that cannot be written (here its home is a file: even root cannot write there) is
// no other program's work: the run and the restore each say so, with the folder and the cause,
// at once; the run fetches nothing and the wizard stays ready.
TEST_F(Run, DataFolderThatCannotBeWrittenIsToldByTheRunAndTheRestore)
{
    const QString home = scoreDir.filePath(QStringLiteral("home"));
    {
        QFile file(home);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QByteArray appdata = qgetenv("APPDATA");
    qputenv("APPDATA", QFile::encodeName(home));
    const QString refusal = QStringLiteral("Tavolin 데이터 폴더에 파일을 만들 수 없습니다.\r\n\r\n") + home
                            + QStringLiteral("/Tavolin/Data\r\n파일을 저장할 폴더가 없습니다.\r\n\r\n아무것도 바꾸지 "
                                             "않았습니다. 데이터 폴더에 쓸 수 있게 한 뒤에 다시 시도해 주세요.");
    auto w = runOverTheFullExports();
    w->Check6->setChecked(true);
    person.answer(platform::vbOK);
    w->ButtonPlus6->click();
    qputenv("APPDATA", appdata);

    ASSERT_EQ(person.calls().size(), 2u);
    expectMessage(person.calls()[0], refusal, kStopTitle, MsgButtons::OK, MsgIcon::Exclamation);
    expectMessage(person.calls()[1], refusal, QStringLiteral("파일 오류"), MsgButtons::OK, MsgIcon::Exclamation);
    EXPECT_TRUE(exportRequests.isEmpty());
    expectWindowReady(*w);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM sugang WHERE Num='OLD.1'")), 1);
}

TEST_F(Run, DemoServerCarriesAWholeRunWithItsWebSpace)
{
    DemoSite site(QStringLiteral("exports/area.xls"));
    ASSERT_TRUE(site.isListening());
    auto w = window(QStringLiteral("2014"), QStringLiteral("1"));
    // The demo's schedule notice is one the window shows.
    EXPECT_TRUE(w->Text2->toPlainText().contains(QStringLiteral("수강신청 일정")));
    person.answer(platform::vbOK);

    w->ButtonPlus7->click();

    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].title, QStringLiteral("수강편람 작성 완료"));
    // The web space answered for the pass/fail list and the popularity: no warning.
    EXPECT_EQ(person.calls()[0].text, kSuccess);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM log")), 2);
    const double popularity =
        field(QStringLiteral("SELECT * FROM sugang WHERE Num='4190.101'"), QStringLiteral("section")).toDouble();
    EXPECT_GE(popularity, 0.5);
    EXPECT_LE(popularity, 5.0);
}

} // namespace
