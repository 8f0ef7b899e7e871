#include "platform/core/WebProxyScript.h"

#include <pacparser.h>

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform::web {
namespace {

using Clock = std::chrono::steady_clock;

// What the child's exit status says of a script the engine refused or that failed while it ran.
constexpr int unreadableStatus = 3;
// The most of an answer that is read: a longer one is no list of proxies.
constexpr qsizetype maxAnswerBytes = 64 * 1024;
// The memory the script engine may take in the child beyond what it was born with: far more than
// any script needs, and a script that builds strings without end fails there rather than taking
// the machine's memory until the limit.
constexpr rlim_t scriptMemoryBytes = 256ULL * 1024 * 1024;

// The engine's English complaints go nowhere: the person reads the program's own reason.
int quiet(const char *, va_list) { return 0; }

// The address space the process holds now, from /proc/self/statm (its first field, in pages).
rlim_t addressSpaceNow()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray pages = statm.readAll().split(' ').value(0);
    return rlim_t(pages.toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
}

// In the child: run the script, write its answer, end. Nothing of the parent's is touched (its
// other threads are not here); the process ends without its exit handlers.
[[noreturn]] void evaluateHere(int out, const char *script, const char *url, const char *host, rlim_t memory)
{
    if (memory > 0) {
        const rlimit bound{memory, memory};
        ::setrlimit(RLIMIT_AS, &bound);
    }
    // Only the answer's pipe stays open: a connection of the parent's held by a script that
    // loops would not end before the child does.
    if (out != 3) {
        if (::dup2(out, 3) < 0)
            ::_exit(unreadableStatus);
        out = 3;
    }
    ::close_range(4, ~0U, 0);
    pacparser_set_error_printer(quiet);
    if (!pacparser_init() || !pacparser_parse_pac_string(script))
        ::_exit(unreadableStatus);
    const char *answer = pacparser_find_proxy(url, host);
    if (!answer)
        ::_exit(unreadableStatus);
    size_t left = std::strlen(answer);
    while (left > 0) {
        const ssize_t written = ::write(out, answer, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            ::_exit(unreadableStatus);
        answer += written;
        left -= size_t(written);
    }
    ::_exit(0);
}

// The address as the script is given it: encoded, and without the quote and backslash that the
// engine's call would take as the end of the text.
QByteArray scriptUrl(const QUrl &url)
{
    QByteArray encoded = url.toEncoded(QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    encoded.replace('\\', "%5C").replace('\'', "%27").replace('"', "%22");
    return encoded;
}

} // namespace

QList<ProxyChoice> proxyScriptChoices(const QByteArray &answer)
{
    QList<ProxyChoice> choices;
    for (const QByteArray &entry : answer.split(';')) {
        const QList<QByteArray> words = entry.simplified().split(' ');
        const QByteArray kind = words.value(0).toUpper();
        if (kind == "DIRECT" && words.size() == 1) {
            choices.append(ProxyChoice());
            continue;
        }
        if (words.size() != 2)
            continue;
        QByteArray scheme;
        int port = 80;
        if (kind == "PROXY" || kind == "HTTP") {
            scheme = "http";
        } else if (kind == "HTTPS") {
            scheme = "https";
            port = 443;
        } else if (kind == "SOCKS" || kind == "SOCKS4") {
            scheme = "socks4a";
            port = 1080;
        } else if (kind == "SOCKS5") {
            scheme = "socks5h";
            port = 1080;
        } else {
            continue;
        }
        const QUrl address = QUrl::fromEncoded("http://" + words.at(1), QUrl::StrictMode);
        if (!address.isValid() || address.host().isEmpty() || !address.path().isEmpty() || !address.userInfo().isEmpty())
            continue;
        ProxyChoice choice;
        choice.kind = ProxyChoice::Kind::Given;
        QUrl proxy;
        proxy.setScheme(QString::fromLatin1(scheme));
        proxy.setHost(address.host());
        proxy.setPort(address.port(port));
        choice.url = proxy.toEncoded();
        choice.host = address.host();
        choices.append(choice);
    }
    if (choices.isEmpty())
        choices.append(ProxyChoice());
    return choices;
}

ScriptRun runProxyScript(const QByteArray &script, const QUrl &url, Clock::time_point until,
                         const std::function<bool()> &stopped, const std::function<void(int, int)> &waitReadable)
{
    ScriptRun run;
    // Everything the child needs is made here: it only runs the engine.
    const QByteArray text = QByteArray(script).replace('\0', ' ');
    const QByteArray address = scriptUrl(url);
    const QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    const rlim_t now = addressSpaceNow();
    const rlim_t memory = now > 0 ? now + scriptMemoryBytes : 0;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0)
        evaluateHere(ends[1], text.constData(), address.constData(), host.constData(), memory);
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return run;
    }
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    bool ended = false;
    for (;;) {
        char buffer[4096];
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got == 0) {
            ended = true;
            break;
        }
        if (got > 0) {
            run.answer.append(buffer, got);
            if (run.answer.size() > maxAnswerBytes) {
                run.outcome = ScriptRun::Outcome::Unreadable;
                break;
            }
            continue;
        }
        if (errno != EAGAIN && errno != EINTR) {
            run.outcome = ScriptRun::Outcome::Unreadable;
            break;
        }
        if (stopped()) {
            run.outcome = ScriptRun::Outcome::Cancelled;
            break;
        }
        const Clock::time_point at = Clock::now();
        if (at >= until) {
            run.outcome = ScriptRun::Outcome::NoAnswer;
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - at).count();
        waitReadable(ends[0], int(std::clamp<qint64>(left, 1, 100)));
    }
    ::close(ends[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (ended)
        run.outcome = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ScriptRun::Outcome::Answered
                                                                     : ScriptRun::Outcome::Unreadable;
    if (run.outcome != ScriptRun::Outcome::Answered)
        run.answer.clear();
    return run;
}

} // namespace platform::web
