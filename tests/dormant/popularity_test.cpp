// The popularity list of the web space: Command1 builds its own database from it, scoretextadd
// writes it onto the catalogue. A loopback web space serves the list.
#include "dormant/DormantWizard.h"

#include "catalogue/core/Marks.h"
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "dormant/core/Popularity.h"
#include "platform/ButtonPlus.h"
#include "platform/Widgets.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "support/FixtureServer.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

using dormant::DormantWizard;

// Gives each test an empty data folder, a fixed clock and an open wizard whose web space is the
// loopback server. A test sets list to choose what the server answers, runs Command1 or
// scoretextadd, then looks at the requests, the warnings, the dialogs and the database files.
class Popularity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(common::dataFolder()).removeRecursively();
        QDir().mkpath(common::dataFolder());
        // Set before the wizard is made, since it already reads a page from the web space while it
        // opens.
        qputenv("TAVOLIN_WEB_SPACE", server.url(QStringLiteral("/space")).toUtf8());
        platform::setClock([] { return QDateTime(QDate(2014, 3, 1), QTime(4, 9, 5)); });
        // Looks at list when a request arrives, not now, so a test can set it after SetUp. Other
        // paths are left unanswered by this handler.
        server.handle([this](const FixtureServer::Request &r) -> std::optional<FixtureServer::Response> {
            if (r.path != QLatin1String("/space/score1.txt"))
                return std::nullopt;
            return list ? FixtureServer::Response::page(*list, "text/plain") : FixtureServer::Response::withStatus(404);
        });
        // The callback binds a DormantWizard to the wizard being built; of() then finds it again.
        // dw is only borrowed and is not to be used once w is reset.
        w = std::make_unique<wizard>(nullptr, [](wizard &x) { new DormantWizard(x); });
        dw = DormantWizard::of(*w);
    }
    void TearDown() override
    {
        // The wizard goes first, while its web space and clock are still in place.
        w.reset();
        qunsetenv("TAVOLIN_WEB_SPACE");
        platform::setClock({});
    }
    // The wizard reads its notice page from the web space as it opens; these are the list's.
    QList<FixtureServer::Request> listRequests() const
    {
        QList<FixtureServer::Request> out;
        for (const FixtureServer::Request &r : server.requests())
            if (r.path == QLatin1String("/space/score1.txt"))
                out << r;
        return out;
    }
    static QString database() { return common::dataFile(QString::fromLatin1(dormant::popularityDbFile)); }
    // The popularity database holds no courses: it is read as the plain keyed file it is.
    static QStringList rows(const QString &path, const QString &sql)
    {
        platform::Database db = platform::Database::open(path, QString::fromLatin1(common::catalogPassword));
        QStringList out;
        for (platform::RecordSet rs = db.openRecordset(sql); !rs.eof(); rs.moveNext())
            out << rs.text("Name") + '|' + rs.text("prof") + '|' + rs.text("section");
        return out;
    }
    // Replaces the file's whole content. The ASSERT leaves only this helper, so a failed open is
    // recorded but the calling test runs on.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened reads as empty, the same as an empty file.
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    FixtureServer server;
    ScriptedDialogs person;
    std::unique_ptr<wizard> w;
    DormantWizard *dw = nullptr;
    // The body of score1.txt; while it is unset the server answers 404.
    std::optional<QByteArray> list;
};

TEST_F(Popularity, Command1BuildsTheDatabaseOverAnOldOneAndSaysDone)
{
    // The button as designed, hidden: nothing shows it.
    EXPECT_EQ(w->Command1->caption(), "Command1");
    EXPECT_EQ(w->Command1->geometry(), platform::twipsRect(6960, 1320, 495, 855));
    EXPECT_TRUE(w->Command1->isHidden());
    // Plain text, not a database, so the build has to replace the file and can't add to it.
    write(database(), "an older build");
    // The first line has a fourth field, which is ignored. Neither "abc" nor "only two" becomes a
    // row, yet the message counts 1, so not every line without a row is counted.
    list = QByteArray("대학 글쓰기\t김하늘\t3.5\textra\r\n"
                      "abc\r\n"
                      "O'Neil 강독\t이\t12\r\n"
                      "only\ttwo\r\n");
    // Queued before the click, because the message box opens while the click is still being
    // handled.
    person.answer(platform::vbOK);
    // A second click, served while the list downloads, starts nothing.
    QObject::connect(&server, &FixtureServer::requestReceived, w.get(), [this](const FixtureServer::Request &r) {
        if (r.path == QLatin1String("/space/score1.txt"))
            w->Command1->click();
    });
    w->Command1->click();

    ASSERT_EQ(listRequests().size(), 1);
    // The key is the clock's 2014, 3, 1, 4, 9 and 5 run together without leading zeros, which also
    // keeps it the same on every run.
    EXPECT_EQ(listRequests()[0].target, "/space/score1.txt?downtimekey=201431495");
    platform::Database db = platform::Database::open(database(), QString::fromLatin1(common::catalogPassword));
    QStringList columns;
    for (const platform::FieldDef &f : db.fields("score"))
        columns << f.name;
    EXPECT_EQ(columns, QStringList({"Name", "prof", "section"}));
    // 3.5 comes before 12, so section sorts as a number; as text "12" would be first. The
    // apostrophe in O'Neil must survive the insert.
    EXPECT_EQ(rows(database(), "SELECT * FROM score order by section"),
              QStringList({"대학 글쓰기|김하늘|3.5", "O'Neil 강독|이|12"}));
    ASSERT_EQ(person.calls().size(), 1u);
    expectMessage(person.calls()[0], "DONE\r\n\r\n형식이 맞지 않아 넣지 않은 줄: 1", QString(),
                  platform::MsgButtons::OK, platform::MsgIcon::None);
    // No side file with the ending .new may stay behind after a finished build.
    EXPECT_FALSE(QFile::exists(database() + ".new"));
    EXPECT_TRUE(w->runwarnings.isEmpty());
}

// Three tries without the list: the warning once in the run's warnings, no "DONE", and an
// earlier database as it was.
TEST_F(Popularity, AListThatNeverComesIsAWarningAndKeepsTheOldDatabase)
{
    write(database(), "an older build");
    w->Command1->click();
    // Every permitted attempt is used up before the failure is reported.
    EXPECT_EQ(listRequests().size(), catalogue::fetchAttempts);
    // The warning names why, as the web layer tells it.
    const QString missing = common::withWebReason(catalogue::scoreWarning(),
                                                  platform::webFailureText({platform::WebFailure::PageNotFound}));
    EXPECT_EQ(w->runwarnings, "\r\n\r\n" + missing);
    EXPECT_TRUE(person.calls().empty());
    EXPECT_EQ(bytesOf(database()), QByteArray("an older build"));

    // Emptied so that the text compared below comes from scoretextadd alone.
    w->runwarnings.clear();
    // scoretextadd works on the catalogue, which SetUp doesn't create. With it in place, the 0
    // returned below comes from the absent list.
    common::createCatalog();
    EXPECT_EQ(dw->scoretextadd(), 0);
    EXPECT_EQ(w->runwarnings, "\r\n\r\n" + missing);
}

TEST_F(Popularity, ScoreTextAddKeepsTheLaterRecordAndQuotedTitlesWhole)
{
    common::createCatalog();
    {
        // Lives in its own block so that this connection is closed before scoretextadd works on
        // the same file.
        platform::Database db = common::openCatalog();
        db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('1', '대학 글쓰기', '김하늘')");
        db.execute("INSERT INTO sugang (Num, Name, prof) VALUES ('2', 'O''Neil 강독', '이')");
        // Same title as course 1 but another professor. Its section must stay 1, which shows that
        // title and professor have to match together.
        db.execute("INSERT INTO sugang (Num, Name, prof, section) VALUES ('3', '대학 글쓰기', '박', 1)");
    }
    // 대학 글쓰기 by 김하늘 is listed three times: 2.5 is replaced by 4, and "many", being no number,
    // leaves the 4 standing.
    list = QByteArray("대학 글쓰기\t김하늘\t2.5\r\n대학 글쓰기\t김하늘\t4\r\nO'Neil 강독\t이\t1.5\r\n"
                      "대학 글쓰기\t김하늘\tmany\r\n");
    EXPECT_EQ(dw->scoretextadd(), 1);
    EXPECT_EQ(rows(common::catalogPath(), "SELECT * FROM sugang order by Num"),
              QStringList({"대학 글쓰기|김하늘|4", "O'Neil 강독|이|1.5", "대학 글쓰기|박|1"}));
    EXPECT_TRUE(w->runwarnings.isEmpty());
    EXPECT_TRUE(person.calls().empty());
}

} // namespace
