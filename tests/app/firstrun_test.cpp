// A new user's first start, end to end: an empty data folder, the start-up's offer of the
// catalogue wizard, the wizard's start button against the demo registration server and web
// space, and the main window named after the new catalogue's term.
#include "app/Startup.h"
#include "app/Wiring.h"
#include "app/core/Install.h"
#include "app/core/Shell.h"
#include "app/core/Startup.h"
#include "app/frmDemo.h"
#include "catalogue/core/Fetch.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"
#include "search/SearchPanel.h"
#include "support/DemoSite.h"
#include "support/Fixtures.h"
#include "support/RecordingDesktop.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << s.toStdString(); }

namespace {

class FirstRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = qgetenv("APPDATA");
        qputenv("APPDATA", m_data.path().toUtf8());

        // The demo site serves one area export, empty exports for the other areas, and the
        // all-courses export.
        m_site = std::make_unique<DemoSite>(QStringLiteral("exports/area.xls"));
        ASSERT_TRUE(m_site->isListening());
        // A Tuesday in early June: the wizard proposes the summer term of 2014.
        platform::setClock([] { return QDateTime(QDate(2014, 6, 3), QTime(14, 5, 7)); });
    }
    void TearDown() override
    {
        m_site.reset();
        platform::setClock({});
        qputenv("APPDATA", m_old);
    }

    QTemporaryDir m_data;
    std::unique_ptr<DemoSite> m_site;
    QByteArray m_old;
};

TEST_F(FirstRun, StartupOffersTheWizardWhoseRunGivesACatalogueAndTheTitle)
{
    // What main() does before the window: the installation step.
    ASSERT_TRUE(app::installDataFolder());
    ASSERT_TRUE(catalogue::installDownloadHelper(QStringLiteral(TAVOLIN_BINARY_DIR "/app/DV.exe")));

    ScriptedDialogs person;
    person.answer(platform::vbYes); // "Tavolin 시작하기": start the wizard now
    person.answer(platform::vbOK);  // the run's final message

    app::ScreenInfo screen;
    screen.widthPx = 1920;
    screen.heightPx = 1080;
    screen.twipsPerPixelX = screen.twipsPerPixelY = 15;
    app::frmDemo w(screen);

    // The wizard is modal: press its start button from inside its own loop, once.
    bool pressed = false;
    QString wizardTerm;
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (pressed || !modal || modal->objectName() != QStringLiteral("wizard"))
            return;
        pressed = true;
        auto *start = modal->findChild<platform::ButtonPlus *>(QStringLiteral("ButtonPlus7"));
        ASSERT_NE(start, nullptr);
        start->click();
    });
    presser.start(20);

    ASSERT_TRUE(w.Load());
    presser.stop();

    ASSERT_TRUE(pressed);
    ASSERT_EQ(person.calls().size(), 2u);
    EXPECT_EQ(person.calls()[0].title, app::startTitle());
    EXPECT_EQ(person.calls()[0].text, app::noCatalogueQuestion());
    EXPECT_EQ(person.calls()[1].title, QStringLiteral("수강편람 작성 완료"));

    // The catalogue holds the imported courses, and the window names its term.
    platform::Database db = common::openCatalog();
    EXPECT_GT(db.openRecordset(QStringLiteral("SELECT * FROM sugang")).recordCount(), 0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tavolin 1.6B - [2014년 여름학기]"));
    EXPECT_EQ(w.statustext(), app::readyText());

    // Then a course of the new catalogue, found by its number and chosen in the list: "정보"
    // and "계획" open its own pages on the same server.
    // One that meets once, so that its preview has no room to warn about.
    platform::RecordSet course = db.openRecordset(
        QStringLiteral("SELECT * FROM sugang WHERE fulltime LIKE '?*' AND fulltime NOT LIKE '* *' "
                       "AND wheredong NOT LIKE '*,*' order by num,subnum"));
    ASSERT_FALSE(course.eof());
    const QString num = course.text(QStringLiteral("Num")), sub = course.text(QStringLiteral("subnum"));
    const QString name = course.text(QStringLiteral("Name")), prof = course.text(QStringLiteral("prof"));
    db.close();
    w.wiring().search->chooseKind(2);
    w.Area->setText(num);
    QTest::keyClick(w.Area, Qt::Key_Return);
    ASSERT_EQ(person.calls().size(), 2u);
    int row = 0;
    for (int r = 1; r <= w.grdThis->rows() && !row; ++r)
        if (w.grdThis->cellText(r, 1) == num && w.grdThis->cellText(r, 2) == sub)
            row = r;
    ASSERT_GT(row, 0);
    QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, w.grdThis->cellRect(row, 1).center());

    RecordingDesktop browser;
    QTest::mouseClick(w.ButtonPlus1, Qt::LeftButton);
    QTest::mouseClick(w.ButtonPlus1, Qt::RightButton); // the syllabus button in its place
    QTest::mouseClick(w.ButtonPlus12, Qt::LeftButton);
    ASSERT_EQ(browser.requests().size(), 2u);
    const QString information = browser.requests()[0].target, syllabus = browser.requests()[1].target;
    EXPECT_TRUE(information.contains(QStringLiteral("/sugang/cc/cc101.action?openSchyy=2014"))) << information.toStdString();
    EXPECT_TRUE(syllabus.contains(QStringLiteral("/sugang/cc/cc103.action?openSchyy=2014"))) << syllabus.toStdString();
    for (const QString &page : {platform::urlpeek(information, 1 << 20), platform::urlpeek(syllabus, 1 << 20)}) {
        EXPECT_TRUE(page.contains(u'>' + name.toHtmlEscaped() + u'<')) << page.toStdString();
        if (!prof.trimmed().isEmpty()) {
            EXPECT_TRUE(page.contains(u'>' + prof.toHtmlEscaped() + u'<')) << page.toStdString();
        }
        EXPECT_TRUE(page.contains(QStringLiteral("2014학년도 여름학기"))) << page.toStdString();
    }
    EXPECT_TRUE(platform::urlpeek(syllabus, 1 << 20).contains(QStringLiteral("강의계획서")));
    // A section the catalogue does not hold has no page.
    EXPECT_EQ(platform::urlpeek(QString(information).replace(QStringLiteral("sbjtCd=") + num,
                                                             QStringLiteral("sbjtCd=0000.000")), 1 << 20),
              QString());
}

// The demo's update page reads as the check reads it: the address the demo publishes comes back
// whole, so a newer build announced there would open its page, not a piece of its address.
TEST_F(FirstRun, DemoUpdatePageGivesTheCheckItsWholeAddress)
{
    const common::UpdatePage page = app::readUpdatePage();
    EXPECT_TRUE(page.whole);
    EXPECT_EQ(common::updatenotice(page, common::UpdateVariant::HelpMenu)->title, QStringLiteral("버전 확인"));
    const std::optional<common::UpdateNotice> offer =
        common::updatenotice(page, common::UpdateVariant::HelpMenu, common::runningbuild - 1);
    ASSERT_TRUE(offer.has_value());
    EXPECT_EQ(offer->address, common::webSpaceFile(QStringLiteral("setup.html")));
}

} // namespace
