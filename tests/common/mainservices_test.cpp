/*
 * Exercises the catalogue title, the term codes, the Windows version lookup and the quit time
 * against fixed inputs. A log text is turned into a year and term code, and from these come the
 * digit and the window caption. The tests on a stored catalogue go through one file at
 * catalogPath(), so the fixture clears it around each of them. The registry and clock tests
 * install a replacement through a setter and must hand back an empty one at the end, since it
 * would otherwise outlast the test.
 */
#include "common/core/MainServices.h"

#include "platform/core/Runtime.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace common;

namespace {

struct CatalogueFile : ::testing::Test {
    void SetUp() override { QFile::remove(catalogPath()); }
    void TearDown() override { QFile::remove(catalogPath()); }
    void addLog(const QString &text)
    {
        // The text is pasted into the SQL between single quotes, so it must not contain one
        // itself. Every row gets the same logtime, so the time cannot tell which row is last.
        openCatalog().execute("INSERT  INTO  log (log,logtime)  VALUES('" + text + "', '2014-06-03 오전 9:05:07')");
    }
};

} // namespace

TEST(MainServices, Valht2IsExact)
{
    // The match is on the whole text and its case: "S" gives "3", while "s" and "S " give an empty
    // string.
    const std::pair<const char *, const char *> cases[] = {
        {"1", "1"}, {"2", "2"}, {"S", "3"}, {"W", "4"}, {"s", ""}, {"w", ""}, {"", ""}, {"3", ""}, {"여", ""}, {"S ", ""}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(valht2(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST(MainServices, TermAndCaptionFromTheLogText)
{
    struct Case { const char *log, *year, *term, *digit, *caption; } cases[] = {
        {"2014 여름학기 수강편람", "2014", "S", "3", "Tavolin 1.6B - [2014년 여름학기]"},
        {"2013 겨울학기 수강편람", "2013", "W", "4", "Tavolin 1.6B - [2013년 겨울학기]"},
        {"2012 1학기 수강편람", "2012", "1", "1", "Tavolin 1.6B - [2012년 1학기]"},
        {"2011 2학기 수강편람", "2011", "2", "2", "Tavolin 1.6B - [2011년 2학기]"},
    };
    for (const Case &c : cases) {
        const CatalogTerm t = termFromLog(QString::fromUtf8(c.log));
        EXPECT_EQ(t.year, c.year);
        EXPECT_EQ(t.code, c.term);
        EXPECT_EQ(valht2(t.code), c.digit);
        EXPECT_EQ(catalogCaption(t), QString::fromUtf8(c.caption));
    }
}

TEST_F(CatalogueFile, TitleComesFromTheLastLogRow)
{
    EXPECT_FALSE(titlereloader().has_value()); // no file
    createCatalog();
    EXPECT_FALSE(titlereloader().has_value()); // empty log: the design caption stays
    addLog("2013 1학기 수강편람");
    addLog("2014 여름학기 수강편람");
    const std::optional<CatalogTitle> title = titlereloader();
    ASSERT_TRUE(title.has_value());
    // The extra parentheses stop the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(title->term, (CatalogTerm{"2014", "S"}));
    EXPECT_EQ(title->caption, QStringLiteral("Tavolin 1.6B - [2014년 여름학기]"));
}

TEST_F(CatalogueFile, UnreadableCatalogueLeavesTheTitleAlone)
{
    createCatalog();
    addLog("2014 여름학기 수강편람");
    // Written out here because addLog quotes its text and cannot store NULL. The valid row before
    // it must not be used instead.
    openCatalog().execute("INSERT INTO log (log, logtime) VALUES (NULL, '2014-06-03 오전 9:05:07')");
    EXPECT_FALSE(titlereloader().has_value()); // a last row without its text names no term
    QFile::remove(catalogPath());

    QFile f(catalogPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    EXPECT_FALSE(titlereloader().has_value());
}

TEST_F(CatalogueFile, DropperRemovesBothTables)
{
    createCatalog();
    DBdropper();
    // What is left is a keyed file without tables: no catalogue any more.
    EXPECT_TRUE(platform::Database::open(catalogPath(), QString::fromLatin1(catalogPassword)).tables().isEmpty());
    EXPECT_THROW(openCatalog(), platform::DbError);
    EXPECT_THROW(DBdropper(), platform::DbError);
}

TEST(MainServices, WindowsVersionFromTheRegistry)
{
    QString osversion = "unchanged";
    identifyOS(osversion); // no registry on this platform: the key does not open
    EXPECT_EQ(osversion, "unchanged");

    struct Case {
        bool keyOpened;
        bool readFails; // the key opens, the value cannot be read
        QByteArray value;
        QString want;
    } cases[] = {
        {false, false, QByteArray("6.1"), "unchanged"},
        {true, false, QByteArray("6.1"), "6.1"},
        {true, true, QByteArray(), "<Error>"},
        {true, false, QByteArray(255, 'v'), QString(255, u'v')},
        {true, false, QByteArray(256, 'v'), "<Error>"},
    };
    for (const Case &c : cases) {
        setRegistryReader([&](const QString &key, const QString &name) {
            EXPECT_EQ(key, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion");
            EXPECT_EQ(name, "CurrentVersion");
            RegistryRead read;
            read.keyOpened = c.keyOpened;
            // Left unset, the value stands for a failed read, which gives "<Error>" just as a
            // 256-character value does; 255 characters still fit.
            if (!c.readFails)
                read.value = c.value;
            return read;
        });
        // Reset because the previous case may have overwritten it, which would hide a call that
        // leaves it alone.
        osversion = "unchanged";
        identifyOS(osversion);
        EXPECT_EQ(osversion, c.want);
    }
    // The installed reader refers to the loop's case, which no longer exists here.
    setRegistryReader({});
}

TEST(MainServices, TimeToQuitRoundsHalvesToEven)
{
    // 10.5 s rounds down to 10 and 11.5 s up to 12. 13:05:09.499 is 46800 + 300 + 9 = 47109 s, and
    // the argument 2 is added after rounding.
    const std::pair<QTime, int> cases[] = {
        {QTime(0, 0, 10, 500), 10 + 2}, {QTime(0, 0, 11, 500), 12 + 2}, {QTime(13, 5, 9, 499), 47109 + 2}};
    for (const auto &[time, want] : cases) {
        platform::setClock([&] { return QDateTime(QDate(2014, 6, 3), time); });
        EXPECT_EQ(TimeToQuit(2), want) << time.toString().toStdString();
    }
    platform::setClock({});
}
