// The course links' rules without a window: the course pages' addresses, the community
// searches' texts and the search a caption names, the link menu's items and addresses, and the
// link hosts as settings.
#include "map/core/CourseAddresses.h"

#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "support/LoadedWindow.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using map::CoursePage;

namespace {

// Merely the front part of the expected addresses; they are compared as text and nothing is
// opened.
const QString kServer = QStringLiteral("http://127.0.0.1:8080");

TEST(CourseAddresses, PagesCarryYearTermFlagsCourseAndSectionAsQueryValues)
{
    // The expected text leaves out the server, which the loop puts in front. The strings are plain
    // UTF-8 and are converted with fromUtf8 when used.
    struct Case {
        CoursePage page;
        const char *term, *num, *sub, *expected;
    };
    // Information uses cc101 and the syllabus cc103. Of the two flags, the first groups the terms
    // 1 and S (U000200001) against 2 and W (U000200002); the second groups 1 and 2 (U000300001)
    // against S and W (U000300002). So S gives U000200001 with U000300002.
    const Case cases[] = {
        {CoursePage::Information, "S", "COSE213", "02",
         "/sugang/cc/cc101.action?openSchyy=2014&openShtmFg=U000200001&openDetaShtmFg=U000300002&sbjtCd=COSE213&ltNo=02"},
        {CoursePage::Syllabus, "S", "COSE213", "02",
         "/sugang/cc/cc103.action?openSchyy=2014&openShtmFg=U000200001&openDetaShtmFg=U000300002&sbjtCd=COSE213&ltNo=02"},
        {CoursePage::Information, "1", "COSE213", "02",
         "/sugang/cc/cc101.action?openSchyy=2014&openShtmFg=U000200001&openDetaShtmFg=U000300001&sbjtCd=COSE213&ltNo=02"},
        {CoursePage::Information, "2", "COSE213", "02",
         "/sugang/cc/cc101.action?openSchyy=2014&openShtmFg=U000200002&openDetaShtmFg=U000300001&sbjtCd=COSE213&ltNo=02"},
        {CoursePage::Syllabus, "W", "COSE213", "02",
         "/sugang/cc/cc103.action?openSchyy=2014&openShtmFg=U000200002&openDetaShtmFg=U000300002&sbjtCd=COSE213&ltNo=02"},
        // Any other term: no flags at all, lower case and the digit 3 included.
        {CoursePage::Information, "s", "COSE213", "02", "/sugang/cc/cc101.action?openSchyy=2014&sbjtCd=COSE213&ltNo=02"},
        {CoursePage::Information, "3", "COSE213", "02", "/sugang/cc/cc101.action?openSchyy=2014&sbjtCd=COSE213&ltNo=02"},
        {CoursePage::Information, "", "COSE213", "02", "/sugang/cc/cc101.action?openSchyy=2014&sbjtCd=COSE213&ltNo=02"},
        // Blanks leave the section wherever they are; the course number keeps its blanks, encoded.
        {CoursePage::Information, "x", "COSE213", " 0 2", "/sugang/cc/cc101.action?openSchyy=2014&sbjtCd=COSE213&ltNo=02"},
        {CoursePage::Information, "x", "COSE213", " ", "/sugang/cc/cc101.action?openSchyy=2014&sbjtCd=COSE213&ltNo="},
        {CoursePage::Information, "x", "COSE 213 ", "02",
         "/sugang/cc/cc101.action?openSchyy=2014&sbjtCd=COSE%20213%20&ltNo=02"},
        // A course number or section holding "&", "=" or "#" cannot add, override or cut off a key.
        {CoursePage::Syllabus, "x", "경영&원론", "0#1",
         "/sugang/cc/cc103.action?openSchyy=2014&sbjtCd=%EA%B2%BD%EC%98%81%26%EC%9B%90%EB%A1%A0&ltNo=0%231"},
        {CoursePage::Information, "1", "0001.001&openSchyy=1999", "01=2",
         "/sugang/cc/cc101.action?openSchyy=2014&openShtmFg=U000200001&openDetaShtmFg=U000300001"
         "&sbjtCd=0001.001%26openSchyy%3D1999&ltNo=01%3D2"},
    };
    for (const Case &c : cases) {
        // Korean text is expected as its percent-encoded UTF-8 bytes, three to a syllable, so 경
        // becomes %EA%B2%BD. An "&" inside a value becomes %26 and so cannot start a new key.
        EXPECT_EQ(map::coursePageAddress(kServer, c.page, QStringLiteral("2014"), QString::fromUtf8(c.term),
                                         QString::fromUtf8(c.num), QString::fromUtf8(c.sub)),
                  kServer + QString::fromUtf8(c.expected))
            << c.term << " " << c.num << " " << c.sub;
    }
}

TEST(CourseAddresses, CommunitySearchesAndTheirCaptions)
{
    struct Case {
        int item;
        const char *caption, *tooltip, *menu;
    };
    // Items 1 and 2 share one menu caption, and so do 3 and 4: the list menus name the site alone,
    // while the button's caption also tells course name from professor.
    const Case cases[] = {
        {1, "비르라이프 검색 (강좌명)", "비르라이프에서 이 교과목에 관한 글을 검색합니다.", "비르라이프 검색"},
        {2, "비르라이프 검색 (교수명)", "비르라이프에서 이 담당교수에 관한 글을 검색합니다.", "비르라이프 검색"},
        {3, "강의평가 검색 (강좌명)", "강의평가에서 이 교과목에 관해 검색합니다.", "강의평가 검색"},
        {4, "강의평가 검색 (교수명)", "강의평가에서 이 담당교수에 관해 검색합니다.", "강의평가 검색"},
    };
    // Collected in item order, so the comparison after the loop also fixes the order of the
    // drop-down's entries.
    QStringList captions;
    for (const Case &c : cases) {
        const map::CommunitySearch s = map::communitySearch(c.item);
        EXPECT_EQ(s.caption, QString::fromUtf8(c.caption)) << c.item;
        EXPECT_EQ(s.tooltip, QString::fromUtf8(c.tooltip)) << c.item;
        EXPECT_EQ(s.menuCaption, QString::fromUtf8(c.menu)) << c.item;
        captions << s.caption;
    }
    EXPECT_EQ(map::communityEntries(), captions);
    // Item numbers run from 1 to 4; a number on either side gives an empty search instead of
    // failing.
    EXPECT_TRUE(map::communitySearch(0).caption.isEmpty());
    EXPECT_TRUE(map::communitySearch(5).caption.isEmpty());
    // The sites are told apart by four characters, and no name holds a kind.
    EXPECT_NE(map::communitySiteName().left(4), map::evaluationSiteName().left(4));
}

TEST(CourseAddresses, CaptionNamesSiteByFourCharactersAndKindByItsWord)
{
    struct Case {
        const char *caption;
        map::Site site;
        const char *word;
        bool professor;
    };
    // For the community site both kinds share one word and differ only in the professor flag; for
    // the evaluation site the word changes too. A site without a kind, as in "강의평가", has an empty
    // word.
    const Case cases[] = {
        {"비르라이프 검색 (강좌명)", map::Site::Community, "divizuv", false},
        {"비르라이프 검색 (교수명)", map::Site::Community, "divizuv", true},
        {"강의평가 검색 (강좌명)", map::Site::Evaluation, "vyrev", false},
        {"강의평가 검색 (교수명)", map::Site::Evaluation, "vyrevp", true},
        // Four characters are enough for the site; the kind may stand anywhere.
        {"비르라이프교수명", map::Site::Community, "divizuv", true},
        {"강의평가", map::Site::Evaluation, "", false},
        {"비르라", map::Site::None, "", false},
        {"", map::Site::None, "", false},
        {"다른 사이트 (강좌명)", map::Site::None, "", false},
    };
    for (const Case &c : cases) {
        // The caption is the sole input, so the text shown on the button is what decides the
        // search. "비르라" has three characters, one too few, and gives no site.
        const map::ChosenSearch s = map::chosenSearch(QString::fromUtf8(c.caption));
        EXPECT_EQ(s.site, c.site) << c.caption;
        EXPECT_EQ(s.word, QString::fromUtf8(c.word)) << c.caption;
        EXPECT_EQ(s.byProfessor, c.professor) << c.caption;
    }
}

TEST(CourseAddresses, LinkMenuItemsAndAddresses)
{
    // The hosts are filled in by position. Since no two are alike, a swapped member shows up as a
    // wrong address below.
    const map::LinkHosts hosts{QStringLiteral("http://reg.test"),  QStringLiteral("http://uni.test"),
                               QStringLiteral("http://portal.test"), QStringLiteral("http://map.test"),
                               QStringLiteral("http://blog.test"), QStringLiteral("http://community.test"),
                               QStringLiteral("http://evaluation.test")};
    struct Case {
        int index;
        const char *caption, *shortcut, *address;
    };
    // Items 4 and 6 are separators, with neither shortcut nor address. Item 5 adds a query to its
    // host and item 7 a path; the other links are the bare host.
    const Case cases[] = {
        {1, "수강신청 사이트", "Ctrl+G", "http://reg.test"},
        {2, "온새미대학교", "", "http://uni.test"},
        {3, "온새미대포털 마이비르", "", "http://portal.test"},
        {4, "-", "", ""},
        {5, "캠퍼스 지도 보기 (네이버)", "Ctrl+M",
         "http://map.test/?menu=location&mapMode=0&lat=MzcuNTg5NDAw&lng=MTI3LjAzMjMw&dlevel=11&enc=b64"},
        {6, "-", "", ""},
        {7, "Tavolin 홈페이지", "", "http://blog.test/tag/Tavolin"},
        {8, "비르라이프", "", "http://community.test"},
        {9, "강의평가", "", "http://evaluation.test"},
    };
    const QList<map::LinkItem> items = map::linkItems();
    ASSERT_EQ(items.size(), 9);
    for (const Case &c : cases) {
        // Items are numbered from 1 and the list from 0, so item 5 stands at position 4.
        const map::LinkItem &item = items.at(c.index - 1);
        EXPECT_EQ(item.index, c.index);
        EXPECT_EQ(item.caption, QString::fromUtf8(c.caption)) << c.index;
        EXPECT_EQ(item.shortcut, QString::fromUtf8(c.shortcut)) << c.index;
        EXPECT_EQ(map::linkAddress(c.index, hosts), QString::fromUtf8(c.address)) << c.index;
    }
    // Numbers outside 1 to 9 must give an empty address rather than read past the list.
    for (int index : {-1, 0, 10})
        EXPECT_TRUE(map::linkAddress(index, hosts).isEmpty()) << index;
}

// The link hosts are looked up as the servers are: the environment, then "hosts.ini", then a
// placeholder that never resolves.
class LinkHostsTest : public DataFolderTest
{
protected:
    void TearDown() override
    {
        // Environment variables belong to the whole process, so a value left here would reach the
        // tests that run after this one. TearDown also runs when an ASSERT has ended the test
        // early.
        for (const char *v : kVariables)
            qunsetenv(v);
        DataFolderTest::TearDown();
    }
    // The registration host is not in this list because it has a lookup of its own,
    // common::registrationServer(), which the last check compares with.
    static constexpr const char *kVariables[] = {"TAVOLIN_UNIVERSITY_HOME", "TAVOLIN_UNIVERSITY_PORTAL",
                                                 "TAVOLIN_WEB_MAP",         "TAVOLIN_MAKER_BLOG",
                                                 "TAVOLIN_COMMUNITY_SITE",  "TAVOLIN_EVALUATION_SITE"};
};

TEST_F(LinkHostsTest, EnvironmentThenHostsFileThenPlaceholders)
{
    // Values from the environment the tests were started in would win over the file and the
    // placeholders, so they are removed first.
    for (const char *v : kVariables)
        qunsetenv(v);
    // This lookup must come before hosts.ini is written, as it shows what is left when neither
    // source names a host.
    const map::LinkHosts placeholders = map::configuredLinkHosts();
    for (const QString &host : {placeholders.university, placeholders.portal, placeholders.webMap, placeholders.blog,
                                placeholders.community, placeholders.evaluation})
        EXPECT_TRUE(host.startsWith(QLatin1String("http://")) && host.endsWith(QLatin1String(".invalid")))
            << host.toStdString();

    // The data folder may not exist yet, and opening the file for writing would not create it.
    ASSERT_TRUE(QDir().mkpath(common::dataFolder()));
    QFile file(common::dataFile(QStringLiteral("hosts.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("university_home=http://uni.file/\r\nuniversity_portal=http://portal.file\r\nweb_map=http://map.file\r\n"
               "maker_blog=http://blog.file\r\ncommunity_site=http://community.file\r\n"
               "evaluation_site=http://evaluation.file\r\n");
    // Closing writes out the buffered text; without it the lookup below could read an incomplete
    // file.
    file.close();
    // The web map is now named in both places, so the environment must win for it, again without
    // the slash. The other five still come from the file, which shows that each host is looked up
    // by itself.
    qputenv("TAVOLIN_WEB_MAP", "http://map.env/");
    // Asked a second time in the same process, the lookup must see the new sources and not repeat
    // the placeholders.
    const map::LinkHosts hosts = map::configuredLinkHosts();
    EXPECT_EQ(hosts.university, QStringLiteral("http://uni.file"));
    EXPECT_EQ(hosts.portal, QStringLiteral("http://portal.file"));
    EXPECT_EQ(hosts.webMap, QStringLiteral("http://map.env"));
    EXPECT_EQ(hosts.blog, QStringLiteral("http://blog.file"));
    EXPECT_EQ(hosts.community, QStringLiteral("http://community.file"));
    EXPECT_EQ(hosts.evaluation, QStringLiteral("http://evaluation.file"));
    EXPECT_EQ(hosts.registration, common::registrationServer());
}

} // namespace
