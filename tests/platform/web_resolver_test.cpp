// A name server that never answers. The system's resolver of this program is pointed, for names
// under silent.test alone, at a UDP socket of the test's own on 127.0.0.1 that reads nothing and
// answers nothing; the resolver then waits for it as for any dead name server. (libcurl here
// resolves through the system's getaddrinfo on a thread of its own, so CURLOPT_DNS_SERVERS is no
// way in, and /etc/resolv.conf is the machine's.)
#include "platform/core/Web.h"

#include "support/QStringPrinting.h"
#include "support/Watchdog.h"
#include "support/Waits.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <resolv.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

namespace {

// The port of the silent name server, while a test runs one.
std::atomic<int> silentNameServerPort{0};
// How long the resolver waits for it: past the hang limit, so that a request that comes back
// within it did not wait for the resolver.
constexpr int resolverWaitSeconds = waits::kBeyondHangMs / 1000;

bool underSilentTest(const char *node)
{
    const QByteArray name(node ? node : "");
    return name.endsWith(".silent.test");
}

// A UDP socket on 127.0.0.1 that never answers.
class SilentNameServer
{
public:
    SilentNameServer()
    {
        m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (m_socket >= 0 && ::bind(m_socket, reinterpret_cast<sockaddr *>(&at), sizeof at) == 0
            && ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&at), &length) == 0)
            silentNameServerPort = ntohs(at.sin_port);
    }
    ~SilentNameServer()
    {
        silentNameServerPort = 0;
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool isListening() const { return silentNameServerPort != 0; }
    // Whether a question came (it stays unread, so it can be seen).
    bool asked() const
    {
        char byte = 0;
        return ::recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) >= 0;
    }

private:
    int m_socket = -1;
};

} // namespace

// The system's getaddrinfo for every other name; for a name under silent.test, the system's
// resolver asks the silent name server, with the wait set above, and finds nothing.
extern "C" int getaddrinfo(const char *node, const char *service, const addrinfo *hints, addrinfo **result)
{
    using Real = int (*)(const char *, const char *, const addrinfo *, addrinfo **);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    const int port = silentNameServerPort;
    if (!underSilentTest(node) || port == 0)
        return real(node, service, hints, result);
    struct __res_state state {};
    if (::res_ninit(&state) != 0)
        return EAI_FAIL;
    state.nscount = 1;
    state.nsaddr_list[0].sin_family = AF_INET;
    state.nsaddr_list[0].sin_port = htons(quint16(port));
    state.nsaddr_list[0].sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    state.retrans = resolverWaitSeconds;
    state.retry = 1;
    unsigned char answer[512];
    const int got = ::res_nquery(&state, node, ns_c_in, ns_t_a, answer, sizeof answer);
    ::res_nclose(&state);
    return got < 0 ? EAI_AGAIN : EAI_FAIL;
}

// A peek or a download whose server's name is never resolved gives up at its own limit, however
// long the resolver would go on waiting, and says so with that limit.
TEST(NameServer, ASilentNameServerHoldsNoRequestPastItsLimit)
{
    SilentNameServer dns;
    ASSERT_TRUE(dns.isListening());
    const QString url = QStringLiteral("http://campus.silent.test/version.html");
    const QString noAnswer = QStringLiteral("서버가 1초 동안 응답하지 않아 기다리기를 멈췄습니다.");
    for (const bool peek : {true, false}) {
        SCOPED_TRACE(peek ? "peek" : "download");
        QTemporaryDir dir;
        QString reason;
        bool returnedInTime = false;
        {
            const Watchdog watchdog;
            if (peek)
                EXPECT_EQ(platform::urlpeek(url, 50, 1000, &reason), QString());
            else
                EXPECT_FALSE(platform::downloadFile(url, dir.filePath("v.html"), 1000, {}, &reason));
            returnedInTime = !watchdog.fired();
        }
        EXPECT_TRUE(returnedInTime);
        EXPECT_EQ(reason, noAnswer);
        EXPECT_TRUE(dns.asked());
        EXPECT_TRUE(QDir(dir.path()).isEmpty());
    }
}
