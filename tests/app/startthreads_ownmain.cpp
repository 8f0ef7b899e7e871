// The threads Tavolin's start makes before its application object (app/StartThreads.h) make no
// object of the toolkit: an application object made while they are alive and past their first
// work is made in the toolkit's main thread, and an application-wide event filter sees the events
// of a window it shows. A program of its own, whose main() makes nothing of the toolkit before the
// test does, as Tavolin's main() makes nothing before its threads (the other tests' main() makes
// its application object first).
#include "app/StartThreads.h"
#include "common/core/CatalogDb.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// What the toolkit says while the test runs.
QStringList said;

void record(QtMsgType, const QMessageLogContext &, const QString &message) { said.append(message); }

// The events an application-wide filter is shown for one object.
class EventsOf : public QObject
{
public:
    explicit EventsOf(const QObject *watched) : m_watched(watched) {}
    QList<QEvent::Type> seen;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (receiver == m_watched)
            seen.append(event->type());
        return false;
    }

private:
    const QObject *m_watched;
};

} // namespace

TEST(StartThreads, TheApplicationIsTheMainThreadsAndItsFiltersSeeTheWindow)
{
    // A catalogue with its salt, as a start finds one: the key thread reads it and derives.
    {
        std::ofstream catalogue(common::catalogPath().toStdString(), std::ios::binary);
        catalogue << std::string(4096, '\x5a');
        ASSERT_TRUE(catalogue.good());
    }
    app::StartThreads ahead(true);
    ahead.waitForFirstWork();
    int argc = 1;
    char name[] = "app_startthreads_ownmain_test";
    char *argv[] = {name, nullptr};
    // The application object's own thread is the one that makes it, whichever the toolkit took
    // for its main thread; the toolkit tells which it took as the object is made.
    qInstallMessageHandler(record);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    ahead.release();
    EXPECT_FALSE(said.join(u'\n').contains(QLatin1String("not created in the main() thread"))) << said.join(u'\n').toStdString();
    QLineEdit field;
    EventsOf filter(&field);
    app.installEventFilter(&filter);
    field.show();
    QTest::keyClick(&field, Qt::Key_A);
    EXPECT_TRUE(filter.seen.contains(QEvent::Show)) << filter.seen.size() << " events seen";
    EXPECT_TRUE(filter.seen.contains(QEvent::KeyPress)) << filter.seen.size() << " events seen";
    EXPECT_EQ(field.text(), QStringLiteral("a"));
    ahead.waitForFonts();
}

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A data folder of the test's own, made without the toolkit.
    char folder[] = "/tmp/tavolin-startthreads-XXXXXX";
    if (!::mkdtemp(folder))
        return 2;
    ::setenv("APPDATA", folder, 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(folder);
    return result;
}
