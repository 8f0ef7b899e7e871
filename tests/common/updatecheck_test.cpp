// The update check's decision from the update page, and where that page is looked for.
#include "common/core/UpdateCheck.h"

#include "common/core/DataFolder.h"
#include "common/core/Hosts.h"
#include "support/QStringPrinting.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

using namespace common;

namespace common {
void PrintTo(const UpdateNotice &n, std::ostream *os)
{
    *os << "{" << n.title.toStdString() << "; " << n.text.toStdString() << "; icon "
        << int(n.icon) << "; buttons " << int(n.buttons) << "; " << n.address.toStdString() << "}";
}
} // namespace common
using Icon = UpdateNotice::Icon;
using Buttons = UpdateNotice::Buttons;

namespace {

const UpdateNotice startUpUnreachable{
    "자동 업데이트 확인 불가",
    "Tavolin 웹페이지에 접속할 수 없어서 Tavolin의 새로운 버전이 있는지 확인하지 못했습니다.",
    Icon::Warning, Buttons::Ok, {}};
const UpdateNotice menuUnreachable{"접속 에러",
                                   "Tavolin 웹사이트에 접속이 되지 않습니다.\r\n\r\n작업을 중단합니다.",
                                   Icon::Warning, Buttons::Ok, {}};
const UpdateNotice startUpUnreadable{
    "자동 업데이트 확인 불가",
    "알 수 없는 문제로 인해 Tavolin의 새로운 버전이 있는지 확인하지 못했습니다.", Icon::Warning,
    Buttons::Ok, {}};
const UpdateNotice menuUnreadable{"접속 에러", "알 수 없는 에러가 발생했습니다. 다시 시도해 주세요.",
                                  Icon::Warning, Buttons::Ok, {}};
const UpdateNotice menuCurrent{"버전 확인", "현재 사용중이신 Tavolin은 최신 버전입니다.",
                               Icon::Information, Buttons::Ok, {}};

// A newer build whose address the read cut off: said so, nothing opened.
UpdateNotice addressCut(const char *newest)
{
    return {"업데이트 요청",
            QStringLiteral("새로운 버전의 Tavolin이 배포되었습니다. (현재 버전: 1628, 최신 버전: ")
                + QString::fromUtf8(newest)
                + ")\r\n\r\n그러나 Tavolin 웹페이지에서 새 버전의 다운로드 주소를 끝까지 읽지 못해서 웹페이지를 "
                  "열 수 없습니다. 나중에 다시 시도해 주세요.\r\n\r\n(현재 실행 중인 Tavolin은 종료하지 않습니다.)",
            Icon::Warning, Buttons::Ok, {}};
}

UpdateNotice offer(const char *newest, const char *address)
{
    return {"업데이트 요청",
            QStringLiteral("새로운 버전의 Tavolin이 배포되었습니다. (현재 버전: 1628, 최신 버전: ")
                + QString::fromUtf8(newest)
                + ")\r\n\r\n예(Y)를 누르시면 새 버전 다운로드를 위해 Tavolin 웹페이지를 엽니다. (권장)"
                  "\r\n\r\n(현재 실행 중인 Tavolin은 업데이트를 위해 종료합니다.)",
            Icon::None, Buttons::YesNo, QString::fromUtf8(address)};
}

} // namespace

TEST(UpdateCheck, PageTextToNotice)
{
    struct Case {
        const char *page; // the first line as read
        std::optional<UpdateNotice> startUp;
        std::optional<UpdateNotice> menu;
        bool whole = true; // read to a line break or the page's end, not cut at the bound
    };
    const Case cases[] = {
        // Nothing read: no network, a refused connection, an error status.
        {"", startUpUnreachable, menuUnreachable},
        {"1628 Tavolin http://example.invalid/Tavolin.exe ", std::nullopt, menuCurrent},
        {"1629 Tavolin http://example.invalid/new.exe ",
         offer("1629", "http://example.invalid/new.exe"), offer("1629", "http://example.invalid/new.exe")},
        // The address may run to the end of a line read whole.
        {"2000 Tavolin http://example.invalid/abcdefghijklmnopqrs",
         offer("2000", "http://example.invalid/abcdefghijklmnopqrs"),
         offer("2000", "http://example.invalid/abcdefghijklmnopqrs")},
        // Not to the end of a line the bound cut: what was read of it is never opened.
        {"2000 Tavolin http://example.invalid/abcdefghijklmnopqrs", addressCut("2000"), addressCut("2000"),
         false},
        // A cut line whose address ended before the cut still offers it.
        {"1700 Tavolin http://example.invalid/a.exe and more", offer("1700", "http://example.invalid/a.exe"),
         offer("1700", "http://example.invalid/a.exe"), false},
        {"1700 Tavolin http://example.invalid/a.exe\t<html>", offer("1700", "http://example.invalid/a.exe"),
         offer("1700", "http://example.invalid/a.exe"), false},
        // A current build needs no address, cut or not.
        {"1628 Tavolin http://example.invalid/cut", std::nullopt, menuCurrent, false},
        // Two blanks make an empty second token, so the product word stands where the address
        // should: that is no web address, and the page counts as unreadable.
        {"1629  Tavolin http://example.invalid/ ", startUpUnreadable, menuUnreadable},
        // Only http and https addresses are offered.
        {"1629 Tavolin file:///etc/passwd ", startUpUnreadable, menuUnreadable},
        {"1629 Tavolin https://example.invalid/new ", offer("1629", "https://example.invalid/new"),
         offer("1629", "https://example.invalid/new")},
        // The product word must begin at character 5 or later, case-sensitive.
        {"Tavolin 1629 http://example.invalid/ ", startUpUnreachable, menuUnreachable},
        {"162Tavolin http://example.invalid/ ", startUpUnreachable, menuUnreachable},
        {"1629 tavolin http://example.invalid/ ", startUpUnreachable, menuUnreachable},
        {"<html>404 Not Found</html>", startUpUnreachable, menuUnreachable},
        // Letters where the build should be read as 0, an older build as unreadable too.
        {"<htm Tavolin", startUpUnreadable, menuUnreadable},
        {"1627 Tavolin http://example.invalid/ ", startUpUnreadable, menuUnreadable},
        {"16.5 Tavolin http://example.invalid/ ", startUpUnreadable, menuUnreadable},
        // A newer build with no address to open: nothing to offer.
        {"1629 Tavolin", startUpUnreadable, menuUnreadable},
        {"1629 Tavolin  http://example.invalid/ ", startUpUnreadable, menuUnreadable},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const UpdatePage page{QString::fromUtf8(c.page), c.whole, QString()};
        EXPECT_EQ(updatenotice(page, UpdateVariant::StartUp), c.startUp);
        EXPECT_EQ(updatenotice(page, UpdateVariant::HelpMenu), c.menu);
    }
}

// A page that could not be read is reported with the web layer's reason on a line of its own after
// the variant's message, so that a certificate, a proxy or a wrong address is named; without a
// reason the message is as it always was.
TEST(UpdateCheck, AFailedReadNamesItsReason)
{
    const QString reason = QStringLiteral("서버의 인증서를 믿을 수 없어 연결하지 않았습니다.");
    UpdateNotice startUp = startUpUnreachable;
    startUp.text += QStringLiteral("\r\n") + reason;
    UpdateNotice menu = menuUnreachable;
    menu.text += QStringLiteral("\r\n") + reason;
    const UpdatePage failed{QString(), false, reason};
    EXPECT_EQ(updatenotice(failed, UpdateVariant::StartUp), startUp);
    EXPECT_EQ(updatenotice(failed, UpdateVariant::HelpMenu), menu);
    EXPECT_EQ(updatenotice(UpdatePage{QString(), false, QString()}, UpdateVariant::StartUp), startUpUnreachable);
}

TEST(UpdateCheck, PageTextHasTheLayoutTheCheckReads)
{
    const QString address = "http://127.0.0.1:8080/tavolin/" + QString(200, 'a') + "/setup.html";
    const QString text = updatepagetext(1629, address);
    EXPECT_EQ(text, "1629 Tavolin " + address + "\r\n");
    const UpdatePage page{text.chopped(2), true, QString()};
    EXPECT_EQ(updatenotice(page, UpdateVariant::HelpMenu), offer("1629", address.toUtf8().constData()));
}

TEST(UpdateCheck, TheStatusTextCountsAsReady)
{
    // The busy rule reads a status beginning with the product name as ready.
    EXPECT_EQ(updatecheckstatus(), "Tavolin의 최신 버전을 확인하고 있습니다. 잠시만 기다려 주세요.");
    EXPECT_TRUE(updatecheckstatus().startsWith("Tavolin"));
}

// The addresses come from the environment, then "hosts.ini" in the data folder, then the
// built-in placeholders.
TEST(Hosts, EnvironmentThenHostsFileThenDefault)
{
    const QString hostsFile = dataFile("hosts.ini");
    auto writeHosts = [&](const QByteArray &text) {
        QFile f(hostsFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    qunsetenv("TAVOLIN_REGISTRATION_SERVER");
    qunsetenv("TAVOLIN_WEB_SPACE");
    QFile::remove(hostsFile);

    // Placeholders that can never reach anyone's real host.
    EXPECT_TRUE(registrationServer().startsWith("http://"));
    EXPECT_TRUE(registrationServer().endsWith(".invalid"));
    EXPECT_TRUE(QUrl(webSpace()).host().endsWith(".invalid"));
    EXPECT_EQ(updatepageurl(), webSpace() + "/version.html");

    writeHosts("\xEF\xBB\xBF# local test servers\r\n"
               "registration_server = http://127.0.0.1:8080/\r\n"
               "web_space=http://127.0.0.1:9090/tavolin/\r\n");
    EXPECT_EQ(registrationServer(), "http://127.0.0.1:8080");
    EXPECT_EQ(webSpace(), "http://127.0.0.1:9090/tavolin");
    EXPECT_EQ(updatepageurl(), "http://127.0.0.1:9090/tavolin/version.html");
    EXPECT_EQ(webSpaceFile("\\score2.mdb"), "http://127.0.0.1:9090/tavolin/score2.mdb");

    qputenv("TAVOLIN_WEB_SPACE", "http://127.0.0.1:7070/space/");
    EXPECT_EQ(webSpace(), "http://127.0.0.1:7070/space");
    EXPECT_EQ(registrationServer(), "http://127.0.0.1:8080"); // still from the file
    qputenv("TAVOLIN_REGISTRATION_SERVER", "http://127.0.0.1:6060");
    EXPECT_EQ(registrationServer(), "http://127.0.0.1:6060");

    // An empty setting counts as none.
    qputenv("TAVOLIN_WEB_SPACE", "");
    writeHosts("web_space=\n");
    EXPECT_TRUE(QUrl(webSpace()).host().endsWith(".invalid"));

    qunsetenv("TAVOLIN_REGISTRATION_SERVER");
    qunsetenv("TAVOLIN_WEB_SPACE");
    QFile::remove(hostsFile);
}

// "hosts.ini" edited and saved on a Korean Windows, its one Korean value syllables whose code
// page 949 pair is also a two-byte UTF-8 letter, and one saved as UTF-8 whose one accented
// letter is such a pair ("é" and "챕"); bytes from Python and iconv
// (tests/fixtures/cp949/make_cp949.sh).
TEST(Hosts, FilesOfBothKindsReadAsTheirWritersWroteThem)
{
    qunsetenv("TAVOLIN_REGISTRATION_SERVER");
    qunsetenv("TAVOLIN_WEB_SPACE");
    const struct {
        const char *file;
        QString webSpace;
    } cases[] = {
        {"hosts.cp949.ini", QStringLiteral("http://127.0.0.1:8080/천체")},
        {"hosts-latin.utf8.ini", QStringLiteral("http://127.0.0.1:8080/café")},
        // UTF-8 without a mark or Hangul whose "°" the code page reads as a lone "째" between
        // a digit and a letter.
        {"hosts-signs.utf8.ini", QStringLiteral("http://127.0.0.1:8080/25°C")},
    };
    for (const auto &c : cases) {
        QFile fixture(QStringLiteral(TAVOLIN_FIXTURES "/cp949/") + QLatin1String(c.file));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        QFile hosts(dataFile("hosts.ini"));
        ASSERT_TRUE(hosts.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hosts.write(fixture.readAll());
        hosts.close();
        EXPECT_EQ(registrationServer(), "http://127.0.0.1:8080") << c.file;
        EXPECT_EQ(webSpace(), c.webSpace) << c.file;
        QFile::remove(hosts.fileName());
    }
}
