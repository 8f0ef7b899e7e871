// Requests under the desktop's own proxy setting, as GNOME's and KDE's programs read it: GNOME's
// through GIO's settings (here its key-file store in the test's private configuration folder),
// KDE's from kioslaverc there. The proxies the settings name, the script servers and the target
// are the test's own on 127.0.0.1, under names of their own; what passed through the proxy and
// what reached the server tell which way each request went.
#pragma push_macro("signals")
#undef signals
#include <gio/gio.h>
#pragma pop_macro("signals")

#include "platform/core/Web.h"

#include "support/CampusBehindProxy.h"
#include "support/FixtureServer.h"
#include "support/ProgramRun.h"
#include "support/ProxyEnvironment.h"
#include "support/QStringPrinting.h"
#include "support/ScriptServer.h"
#include "support/TestProxy.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using Response = FixtureServer::Response;

namespace {

const QByteArray page = "1629 Tavolin http://127.0.0.1/setup.exe ";

class ResolvedHere
{
public:
    explicit ResolvedHere(const QStringList &entries) { platform::setWebResolveForTests(entries); }
    ~ResolvedHere() { platform::setWebResolveForTests({}); }
};

// The desktop named in XDG_CURRENT_DESKTOP for the length of a test; the one before is put back.
class CurrentDesktop
{
public:
    explicit CurrentDesktop(const QByteArray &name) : m_before(qgetenv("XDG_CURRENT_DESKTOP"))
    {
        qputenv("XDG_CURRENT_DESKTOP", name);
    }
    ~CurrentDesktop()
    {
        if (m_before.isEmpty())
            qunsetenv("XDG_CURRENT_DESKTOP");
        else
            qputenv("XDG_CURRENT_DESKTOP", m_before);
    }

private:
    QByteArray m_before;
};

QString configFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// GNOME's proxy setting, written into GIO's key-file store as gsettings would keep it. The store
// reads its file again when it changes; the setting is in force once GIO's own reading of it
// (here the mode, which each case sets apart from the one before) says so.
// Whether every key the keyfile writes reads back as written: GSettings' keyfile backend learns
// of a new file from a file monitor, so a reading right after the write may still see the last
// one (two "manual" settings in a row look alike by their mode alone).
bool settingsRead(const QByteArray &keyfile)
{
    QByteArray schema;
    for (const QByteArray &raw : keyfile.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            schema = "org.gnome." + line.mid(1, line.size() - 2).replace('/', '.');
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (eq < 0 || schema.isEmpty())
            continue;
        GSettings *settings = g_settings_new(schema.constData());
        GVariant *value = g_settings_get_value(settings, line.left(eq).constData());
        gchar *printed = g_variant_print(value, FALSE);
        const bool same = QByteArray(printed) == line.mid(eq + 1);
        g_free(printed);
        g_variant_unref(value);
        g_object_unref(settings);
        if (!same)
            return false;
    }
    return true;
}

void setGnomeProxy(const QByteArray &keyfile, const QByteArray &mode)
{
    ASSERT_TRUE(writeFile(configFolder() + QStringLiteral("/glib-2.0/settings/keyfile"), keyfile));
    ASSERT_TRUE(waits::until([&keyfile] { return settingsRead(keyfile); }))
        << "the keyfile of mode " << mode.constData() << " never read back as written";
}

// A script whose FindProxyForURL answers `answer` for every address.
QByteArray answering(const QString &answer)
{
    return "function FindProxyForURL(url, host) {\n    return \"" + answer.toLatin1() + "\";\n}\n";
}

struct Way {
    bool viaProxy;    // the request went through the proxy (else directly to the server)
    bool viaLoggedIn; // through the proxy that asks for a login
};

} // namespace

// GNOME: a proxy named by hand (with its login or without), the hosts it is not used for, a
// script named for automatic configuration (and the hosts it is not asked for), and no setting,
// where the environment holds.
TEST(DesktopProxy, GnomesSettingIsFollowed)
{
    FixtureServer server;
    server.serve("/version.html", Response::page(page));
    TestProxy proxy;
    TestProxy loggedIn(TestProxy::Mode::Basic, "student", "pa ss@word");
    const ResolvedHere names({QStringLiteral("campus.tavolin.test:%1:127.0.0.1").arg(server.port()),
                              QStringLiteral("good.tavolin.test:%1:127.0.0.1").arg(proxy.port()),
                              QStringLiteral("login.tavolin.test:%1:127.0.0.1").arg(loggedIn.port())});
    const QString url = QStringLiteral("http://campus.tavolin.test:%1/version.html").arg(server.port());
    const QString line = QStringLiteral("GET %1 HTTP/1.1").arg(url);
    const ScriptServer script(answering(QStringLiteral("PROXY good.tavolin.test:%1").arg(proxy.port())));
    ASSERT_TRUE(script.isListening());
    const QByteArray manual = "[system/proxy]\nmode='manual'\n[system/proxy/http]\nhost='good.tavolin.test'\nport="
                              + QByteArray::number(proxy.port()) + "\n";
    const QByteArray automatic =
        "[system/proxy]\nmode='auto'\nautoconfig-url='" + script.address().toUtf8() + "'\n";
    const struct {
        const char *name;
        QByteArray keyfile;
        QByteArray mode;
        QByteArray environment; // http_proxy
        Way way;
        int scriptRuns;
    } cases[] = {
        {"a proxy by hand", manual, "manual", {}, {true, false}, 0},
        {"a proxy by hand with its login",
         "[system/proxy]\nmode='manual'\n[system/proxy/http]\nhost='login.tavolin.test'\nport="
             + QByteArray::number(loggedIn.port())
             + "\nuse-authentication=true\nauthentication-user='student'\nauthentication-password='pa ss@word'\n",
         "manual",
         {},
         {false, true},
         0},
        {"a host the proxy is not for",
         "[system/proxy]\nmode='manual'\nignore-hosts=['localhost', '*.tavolin.test']\n[system/proxy/http]\n"
         "host='good.tavolin.test'\nport="
             + QByteArray::number(proxy.port()) + "\n",
         "manual",
         {},
         {false, false},
         0},
        {"a script", automatic, "auto", {}, {true, false}, 1},
        {"a host the script is not asked for",
         "[system/proxy]\nmode='auto'\nignore-hosts=['campus.tavolin.test']\nautoconfig-url='"
             + script.address().toUtf8() + "'\n",
         "auto",
         {},
         {false, false},
         0},
        {"no setting: the environment's proxy",
         "[system/proxy]\nmode='none'\n[system/proxy/http]\nhost='login.tavolin.test'\nport=1\n",
         "none",
         "http://good.tavolin.test:" + QByteArray::number(proxy.port()),
         {true, false},
         0},
    };
    const CurrentDesktop desktop("ubuntu:GNOME");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setGnomeProxy(c.keyfile, c.mode);
        const ProxyEnvironment environment(
            c.environment.isEmpty() ? std::map<QByteArray, QString>{}
                                    : std::map<QByteArray, QString>{{"http_proxy", QString::fromLatin1(c.environment)}});
        const qsizetype before = proxy.passedOn().size();
        const qsizetype beforeLoggedIn = loggedIn.passedOn().size();
        const int runsBefore = script.accepted();
        server.clearLog();
        QString reason;
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), QString::fromLatin1(page)) << reason.toStdString();
        EXPECT_EQ(proxy.passedOn().mid(before), c.way.viaProxy ? QStringList{line} : QStringList());
        EXPECT_EQ(loggedIn.passedOn().mid(beforeLoggedIn), c.way.viaLoggedIn ? QStringList{line} : QStringList());
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_EQ(script.accepted() - runsBefore, c.scriptRuns);
    }
}

// KDE: a proxy named by hand (its port after a blank, as KDE's settings write it), the hosts it
// is not used for, the same list reversed (the proxy only for those hosts), and a script.
TEST(DesktopProxy, KdesSettingIsFollowed)
{
    CampusBehindProxy campus(page);
    FixtureServer &server = campus.server;
    TestProxy &proxy = campus.proxy;
    const QString &url = campus.url;
    const QString &line = campus.line;
    const ScriptServer script(answering(QStringLiteral("PROXY good.tavolin.test:%1").arg(proxy.port())));
    ASSERT_TRUE(script.isListening());
    const QByteArray byHand = "[Proxy Settings]\nProxyType=1\nhttpProxy=http://good.tavolin.test "
                              + QByteArray::number(proxy.port()) + "\n";
    const struct {
        const char *name;
        QByteArray kioslaverc;
        bool viaProxy;
        int scriptRuns;
    } cases[] = {
        {"a proxy by hand", "[General]\nReadTimeout=15\n\n" + byHand + "NoProxyFor=localhost,127.0.0.1\n", true, 0},
        {"a host the proxy is not for", byHand + "NoProxyFor=localhost, tavolin.test\n", false, 0},
        {"only the hosts listed", byHand + "NoProxyFor=campus.tavolin.test\nReversedException=true\n", true, 0},
        {"a host not listed", byHand + "NoProxyFor=elsewhere.test\nReversedException=true\n", false, 0},
        {"a script",
         "[Proxy Settings]\nProxyType=2\nProxy Config Script=" + script.address().toUtf8()
             + "\nhttpProxy=http://nowhere.tavolin.test 1\n",
         true, 1},
        {"no proxy", "[Proxy Settings]\nProxyType=0\nhttpProxy=http://nowhere.tavolin.test 1\n", false, 0},
    };
    const CurrentDesktop desktop("KDE");
    const ProxyEnvironment environment({});
    const QString file = configFolder() + QStringLiteral("/kioslaverc");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeFile(file, c.kioslaverc));
        const qsizetype before = proxy.passedOn().size();
        const int runsBefore = script.accepted();
        server.clearLog();
        QString reason;
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), QString::fromLatin1(page)) << reason.toStdString();
        EXPECT_EQ(proxy.passedOn().mid(before), c.viaProxy ? QStringList{line} : QStringList());
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_EQ(script.accepted() - runsBefore, c.scriptRuns);
    }
    QFile::remove(file);
}

// KDE as an administrator sets it up: the system's kioslaverc in the configuration folders of
// XDG_CONFIG_DIRS (the first over the next) beneath the user's own, a group, a key or a whole
// file locked ("[$i]") against the layers above it, and values with the environment's variables
// in them ("[$e]"), whose commands are never run.
TEST(DesktopProxy, KdesLockedAndExpandedSettingsAreFollowed)
{
    CampusBehindProxy campus(page);
    FixtureServer &server = campus.server;
    TestProxy &proxy = campus.proxy;
    const QString &url = campus.url;
    const QString &line = campus.line;
    const QByteArray port = QByteArray::number(proxy.port());
    const QByteArray byHand = "ProxyType=1\nhttpProxy=http://good.tavolin.test " + port + "\n";
    const QByteArray none = "[Proxy Settings]\nProxyType=0\n";
    QTemporaryDir first;
    QTemporaryDir next;
    QTemporaryDir ran; // what a command, were it run, would leave
    const QString ranFile = ran.filePath(QStringLiteral("ran"));
    const struct {
        const char *name;
        QByteArray first; // kioslaverc in XDG_CONFIG_DIRS' first folder
        QByteArray next;  // in its next one
        QByteArray user;  // in the user's own
        bool viaProxy;
    } cases[] = {
        {"the user's over the system's", "[Proxy Settings]\n" + byHand, {}, none, false},
        {"a locked group over the user's", "[Proxy Settings][$i]\n" + byHand, {}, none, true},
        {"a locked group keeps the keys it leaves out", "[Proxy Settings][$i]\nProxyType=0\n", {},
         "[Proxy Settings]\n" + byHand, false},
        {"a locked key over the user's",
         "[Proxy Settings]\nProxyType[$i]=1\nhttpProxy=http://good.tavolin.test " + port + "\n", {}, none, true},
        {"a locked key beside the user's others",
         "[Proxy Settings]\nProxyType[$i]=1\n", {}, "[Proxy Settings]\nProxyType=0\nhttpProxy=http://good.tavolin.test " + port + "\n", true},
        {"a file locked whole", "[$i]\n[General]\nReadTimeout=15\n[Proxy Settings]\n" + byHand, {}, none, true},
        {"the first system folder over the next", "[Proxy Settings]\n" + byHand, none, {}, true},
        {"a lock in the next folder over the first", "[Proxy Settings]\n" + byHand, "[Proxy Settings]\nProxyType[$i]=0\n", {}, false},
        {"variables filled in", {}, {},
         "[Proxy Settings]\nProxyType=1\nhttpProxy[$e]=http://${TAVOLIN_TEST_PROXY_HOST} $TAVOLIN_TEST_PROXY_PORT\n", true},
        {"a locked value with its variables filled in",
         "[Proxy Settings]\nProxyType=1\nhttpProxy[$ie]=$TAVOLIN_TEST_PROXY_SCHEME://good.tavolin.test ${TAVOLIN_TEST_PROXY_PORT}\n", {},
         "[Proxy Settings]\nhttpProxy=http://elsewhere.tavolin.test 1\n", true},
        {"variables without [$e] stay as they are", {}, {},
         "[Proxy Settings]\nProxyType=1\nhttpProxy=http://${TAVOLIN_TEST_PROXY_HOST} $TAVOLIN_TEST_PROXY_PORT\n", false},
        {"a command is never run", {}, {},
         "[Proxy Settings]\nProxyType=1\nhttpProxy[$e]=http://good.tavolin.test $(touch " + QFile::encodeName(ranFile)
             + "; echo " + port + ")\n",
         false},
    };
    const CurrentDesktop desktop("KDE");
    const ProxyEnvironment environment({});
    const QByteArray dirsBefore = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(first.path() + QLatin1Char(':') + next.path()));
    qputenv("TAVOLIN_TEST_PROXY_HOST", "good.tavolin.test");
    qputenv("TAVOLIN_TEST_PROXY_PORT", port);
    qputenv("TAVOLIN_TEST_PROXY_SCHEME", "http");
    const QString user = configFolder() + QStringLiteral("/kioslaverc");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &[path, bytes] : {std::pair{first.filePath(QStringLiteral("kioslaverc")), c.first},
                                          std::pair{next.filePath(QStringLiteral("kioslaverc")), c.next},
                                          std::pair{user, c.user}}) {
            QFile::remove(path);
            if (!bytes.isEmpty()) {
                ASSERT_TRUE(writeFile(path, bytes));
            }
        }
        const qsizetype before = proxy.passedOn().size();
        server.clearLog();
        QString reason;
        EXPECT_EQ(platform::urlpeek(url, 50, 5000, &reason), QString::fromLatin1(page)) << reason.toStdString();
        EXPECT_EQ(proxy.passedOn().mid(before), c.viaProxy ? QStringList{line} : QStringList());
        EXPECT_EQ(server.requests().size(), 1);
    }
    EXPECT_FALSE(QFile::exists(ranFile));
    QFile::remove(user);
    qunsetenv("TAVOLIN_TEST_PROXY_HOST");
    qunsetenv("TAVOLIN_TEST_PROXY_PORT");
    qunsetenv("TAVOLIN_TEST_PROXY_SCHEME");
    if (dirsBefore.isEmpty())
        qunsetenv("XDG_CONFIG_DIRS");
    else
        qputenv("XDG_CONFIG_DIRS", dirsBefore);
}

namespace {

// The program itself, started under env with its update check on campus.tavolin.test, until
// `proxy` receives that check (or the program ends, or the hang limit passes), and a moment more
// for a crash that would come just after it.
bool runsOnAfterTheCheck(const QProcessEnvironment &env, const FixtureServer &proxy, std::string *output)
{
    return programrun::runsOn(env, proxy, waits::kHangMs, 600, output);
}

// The environment the program is started in: its own data folder, the desktop named, the update
// check on campus.tavolin.test, and the environment's proxy for http `environmentProxy` alone.
QProcessEnvironment programEnvironment(const QString &appdata, const char *desktop, const QString &environmentProxy)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appdata);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QString::fromLatin1(desktop));
    env.insert(QStringLiteral("TAVOLIN_WEB_SPACE"), QStringLiteral("http://campus.tavolin.test/space"));
    for (const QString &name : {QStringLiteral("https_proxy"), QStringLiteral("all_proxy"), QStringLiteral("no_proxy"),
                                QStringLiteral("HTTP_PROXY"), QStringLiteral("HTTPS_PROXY"), QStringLiteral("ALL_PROXY"),
                                QStringLiteral("NO_PROXY")})
        env.remove(name);
    env.insert(QStringLiteral("http_proxy"), environmentProxy);
    return env;
}

const QString updateCheck = QStringLiteral("http://campus.tavolin.test/space/version.html");

} // namespace

// A desktop whose settings schemas are nowhere to be found (a session whose data folders leave out
// the system's): the program itself starts, its update check reads the proxy setting, and with no
// setting of the desktop's to be had, the environment's proxy carries the check. The process must
// still be running when the proxy receives it.
TEST(DesktopProxy, TheProgramStartsWhereTheDesktopsSchemasAreMissing)
{
    FixtureServer proxy; // answers the absolute-form request a proxy is sent
    proxy.serve(updateCheck, Response::page(page));
    QTemporaryDir appdata;
    QTemporaryDir nothing; // no schemas, no data of any desktop
    for (const char *desktop : {"GNOME", "XFCE", "ubuntu:GNOME"}) {
        SCOPED_TRACE(desktop);
        proxy.clearLog();
        QProcessEnvironment env = programEnvironment(appdata.path(), desktop, proxy.baseUrl());
        env.insert(QStringLiteral("XDG_DATA_DIRS"), nothing.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), nothing.path());
        env.insert(QStringLiteral("GSETTINGS_SCHEMA_DIR"), nothing.path());
        env.remove(QStringLiteral("GSETTINGS_BACKEND"));
        std::string output;
        EXPECT_TRUE(runsOnAfterTheCheck(env, proxy, &output)) << output;
        ASSERT_EQ(proxy.requests().size(), 1);
        EXPECT_EQ(proxy.requests().at(0).requestLine, "GET " + updateCheck.toUtf8() + " HTTP/1.1");
    }
}

// A GNOME session whose GIO cannot be loaded (a file by its name that is no library, found first
// on the loader's path): the program itself starts, and with no GNOME setting to be had, the
// environment's proxy carries its update check. The same session with GIO to be had sends the
// check through the proxy GNOME's setting names, the setting being there to read.
TEST(DesktopProxy, TheProgramStartsWhereGioCannotBeLoaded)
{
    FixtureServer environmentProxy;
    FixtureServer gnomeProxy;
    environmentProxy.serve(updateCheck, Response::page(page));
    gnomeProxy.serve(updateCheck, Response::page(page));
    QTemporaryDir appdata;
    QTemporaryDir config;
    ASSERT_TRUE(writeFile(config.filePath(QStringLiteral("glib-2.0/settings/keyfile")),
                          "[system/proxy]\nmode='manual'\n[system/proxy/http]\nhost='127.0.0.1'\nport="
                              + QByteArray::number(gnomeProxy.port()) + "\n"));
    QTemporaryDir libraries;
    ASSERT_TRUE(writeFile(libraries.filePath(QStringLiteral(TAVOLIN_GIO_SONAME)), "no library\n"));
    for (const bool gioLoads : {true, false}) {
        SCOPED_TRACE(gioLoads ? "GIO loads" : "GIO cannot be loaded");
        environmentProxy.clearLog();
        gnomeProxy.clearLog();
        QProcessEnvironment env = programEnvironment(appdata.path(), "GNOME", environmentProxy.baseUrl());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        if (!gioLoads)
            env.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
        const FixtureServer &carrier = gioLoads ? gnomeProxy : environmentProxy;
        std::string output;
        EXPECT_TRUE(runsOnAfterTheCheck(env, carrier, &output)) << output;
        EXPECT_EQ(carrier.requestLines(), QStringList{"GET " + updateCheck + " HTTP/1.1"});
        EXPECT_EQ((gioLoads ? environmentProxy : gnomeProxy).requests().size(), 0);
    }
}
