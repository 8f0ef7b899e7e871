#include "platform/core/WebProxyScript.h"

#include "platform/core/LoadedLibrary.h"

#include <pacparser.h>

#include <QFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <ctime>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/time.h>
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
// The names a script may have looked up for it: the runs of the script (each one knowing the
// names the runs before it asked for), and the names in all. Scripts ask for one or two.
constexpr int maxScriptRuns = 8;
constexpr qsizetype maxNamesLookedUp = 64;

void (*probeForTests)() = nullptr;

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

// The bounds of a child process, worked out before it is started.
struct ChildBounds {
    rlim_t memory = 0;       // its address space; 0: none
    Clock::time_point until; // the request's limit, when it ends itself
    pid_t parent = 0;
};

// In a child: tied to its parent's life, bounded, and holding nothing of the parent's but the
// pipe its output goes to (as descriptor 3): a connection of the parent's held by a child that
// loops would not end before the child does. Nothing of the parent's is touched (its other
// threads are not here); the process ends without its exit handlers.
int becomeChild(int out, const ChildBounds &bounds)
{
    // The parent kills the child at the request's limit, but a parent that is itself killed
    // (a logout, a crash) cannot: then the child dies with it. The parent may have died before
    // the death signal was asked for.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != bounds.parent)
        ::_exit(unreadableStatus);
    // Nor can a parent that is held up (stopped, in a debugger, its session frozen): so the child
    // ends itself by the clock when the request's time is up, by a signal the kernel delivers
    // without a call of the child's and whose default action ends it. Its disposition and mask
    // are the forking thread's, so both are set here. (A limit on processor time would not do: on
    // a busy machine it comes many times later than the clock's.)
    ::signal(SIGALRM, SIG_DFL);
    sigset_t alarmOnly;
    ::sigemptyset(&alarmOnly);
    ::sigaddset(&alarmOnly, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    // A time already past still needs a timer: a zero one would be none.
    const auto left = std::max<qint64>(
        std::chrono::duration_cast<std::chrono::microseconds>(bounds.until - Clock::now()).count(), 1);
    itimerval end{};
    end.it_value.tv_sec = time_t(left / 1000000);
    end.it_value.tv_usec = suseconds_t(left % 1000000);
    if (::setitimer(ITIMER_REAL, &end, nullptr) != 0)
        ::_exit(unreadableStatus);
    // Ended by a fault of the engine's, it leaves no core file behind.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    if (bounds.memory > 0) {
        const rlimit memory{bounds.memory, bounds.memory};
        ::setrlimit(RLIMIT_AS, &memory);
    }
    if (out != 3 && ::dup2(out, 3) < 0)
        ::_exit(unreadableStatus);
    ::close_range(4, ~0U, 0);
    return 3;
}

void writeAll(int out, const char *bytes, size_t left)
{
    while (left > 0) {
        const ssize_t written = ::write(out, bytes, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            ::_exit(unreadableStatus);
        bytes += written;
        left -= size_t(written);
    }
}

// The script's process may from here on do nothing but compute, take and give back memory, read
// the clock and the time zone's file's state, write to its answer's pipe and end: any other call
// (opening a file, starting a program, a connection, a signal to another process) ends it at
// once. The script came over the network, and its engine is old.
bool confine(int out)
{
    const scmp_filter_ctx filter = seccomp_init(SCMP_ACT_KILL_PROCESS);
    if (!filter)
        return false;
    bool made = seccomp_rule_add(filter, SCMP_ACT_ALLOW, SCMP_SYS(write), 1, SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(out))) == 0;
    for (const int call : {SCMP_SYS(read), SCMP_SYS(brk), SCMP_SYS(mmap), SCMP_SYS(munmap), SCMP_SYS(mremap),
                           SCMP_SYS(madvise), SCMP_SYS(mprotect), SCMP_SYS(futex), SCMP_SYS(clock_gettime),
                           SCMP_SYS(gettimeofday), SCMP_SYS(time), SCMP_SYS(newfstatat), SCMP_SYS(fstat),
                           SCMP_SYS(stat), SCMP_SYS(statx), SCMP_SYS(getpid), SCMP_SYS(gettid),
                           SCMP_SYS(rt_sigreturn), SCMP_SYS(rt_sigprocmask), SCMP_SYS(exit), SCMP_SYS(exit_group)}) {
        // A call this machine's processor has no number for needs no rule.
        if (call >= 0)
            made = seccomp_rule_add(filter, SCMP_ACT_ALLOW, call, 0) == 0 && made;
    }
    made = made && seccomp_load(filter) == 0;
    seccomp_release(filter);
    return made;
}

// In the child: run the script and write what it says, "=" and its answer, or "?" and the names
// it looked up that were not given it (one a line), to be looked up and the script run again.
// On its last run the names not given are names found nowhere.
[[noreturn]] void evaluateHere(int out, const ChildBounds &bounds, const char *names, const char *script,
                               const char *url, const char *host, bool lastRun)
{
    out = becomeChild(out, bounds);
    pacparser_set_error_printer(quiet);
    ::tzset();
    if (!pacparser_init() || !confine(out))
        ::_exit(unreadableStatus);
    if (probeForTests)
        probeForTests();
    const bool parsed = pacparser_parse_pac_string(names) && pacparser_parse_pac_string(script);
    const char *answer = parsed ? pacparser_find_proxy(url, host) : nullptr;
    const QByteArray found = answer ? QByteArray("=") + answer : QByteArray();
    // A script that failed for want of a name (its address taken apart) may yet answer once it
    // has it: the names it asked for are asked of the engine whether or not it answered.
    const char *asked = nullptr;
    if (!lastRun && pacparser_parse_pac_string("FindProxyForURL = function () { return tavolinNamesAsked.join('\\n'); };"))
        asked = pacparser_find_proxy(url, host);
    if (asked && *asked) {
        writeAll(out, "?", 1);
        writeAll(out, asked, std::strlen(asked));
        ::_exit(0);
    }
    if (found.isEmpty())
        ::_exit(unreadableStatus);
    writeAll(out, found.constData(), size_t(found.size()));
    ::_exit(0);
}

// In a child of its own, free to open files and connections (the name server's): each name's
// first IPv4 address, as the script's dnsResolve gives it, a line "name<TAB>address" each (an
// empty address for a name found nowhere).
[[noreturn]] void lookUpHere(int out, const ChildBounds &bounds, const QList<QByteArray> &names)
{
    out = becomeChild(out, bounds);
    for (const QByteArray &name : names) {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        char address[INET_ADDRSTRLEN] = "";
        if (::getaddrinfo(name.constData(), nullptr, &hints, &found) == 0 && found) {
            ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in *>(found->ai_addr)->sin_addr, address,
                        sizeof address);
            ::freeaddrinfo(found);
        }
        writeAll(out, name.constData(), size_t(name.size()));
        writeAll(out, "\t", 1);
        writeAll(out, address, std::strlen(address));
        writeAll(out, "\n", 1);
    }
    ::_exit(0);
}

// What a child process gave: its output once it ended (Ended when it ended well, else Failed),
// or nothing when the request's limit passed or the request was cancelled first.
struct ChildEnd {
    enum class Outcome { Ended, Failed, NoAnswer, Cancelled } outcome = Outcome::Failed;
    QByteArray output;
};

// Runs body(descriptor its output goes to) in a child process, reads what it writes, and kills and
// reaps it at once when until passes or stopped says so.
ChildEnd runChild(const std::function<void(int)> &body, Clock::time_point until, const std::function<bool()> &stopped,
                  const std::function<void(int, int)> &waitReadable)
{
    ChildEnd end;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return end;
    const pid_t child = forkOutsideLoads();
    if (child == 0) {
        body(ends[1]);
        ::_exit(unreadableStatus);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return end;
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
            end.output.append(buffer, got);
            if (end.output.size() > maxAnswerBytes)
                break;
            continue;
        }
        if (errno != EAGAIN && errno != EINTR)
            break;
        if (stopped()) {
            end.outcome = ChildEnd::Outcome::Cancelled;
            break;
        }
        const Clock::time_point at = Clock::now();
        if (at >= until) {
            end.outcome = ChildEnd::Outcome::NoAnswer;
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
    if (ended) {
        // A child ended by its own timer ran out of the request's time: it gave no answer in
        // time, whichever of its end and the clock here was seen first.
        const bool outOfTime = WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM;
        end.outcome = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::Outcome::Ended
                      : outOfTime                                    ? ChildEnd::Outcome::NoAnswer
                                                                     : ChildEnd::Outcome::Failed;
    }
    if (end.outcome != ChildEnd::Outcome::Ended)
        end.output.clear();
    return end;
}

// A text as a script's string literal, every byte but letters, digits and a name's signs escaped.
QByteArray scriptText(const QByteArray &bytes)
{
    QByteArray literal = "\"";
    for (const char c : bytes) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_')
            literal.append(c);
        else
            literal.append("\\u00").append(QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0'));
    }
    return literal + "\"";
}

// The script's name look-ups, as the engine's own would answer them, from the names known so far:
// dnsResolve (on which isResolvable and isInNet rest) and myIpAddress (this machine's name).
// A name not known answers as one found nowhere, and is noted to be looked up.
QByteArray lookUps(const QMap<QByteArray, QByteArray> &known, const QByteArray &machine)
{
    QByteArray table;
    for (auto name = known.cbegin(); name != known.cend(); ++name) {
        table += (table.isEmpty() ? "" : ",") + scriptText(name.key()) + ":"
                 + (name.value().isEmpty() ? QByteArray("null") : scriptText(name.value()));
    }
    return "var tavolinNamesKnown = {" + table + "};\n"
           "var tavolinNamesAsked = [];\n"
           "dnsResolve = function (name) {\n"
           "    name = String(name);\n"
           "    if (Object.prototype.hasOwnProperty.call(tavolinNamesKnown, name)) return tavolinNamesKnown[name];\n"
           "    tavolinNamesAsked.push(name);\n"
           "    return null;\n"
           "};\n"
           "myIpAddress = function () {\n"
           "    var address = dnsResolve(" + scriptText(machine) + ");\n"
           "    return address ? address : \"127.0.0.1\";\n"
           "};\n";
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

void setProxyScriptProbeForTests(void (*probe)()) { probeForTests = probe; }

ScriptRun runProxyScript(const QByteArray &script, const QUrl &url, Clock::time_point until,
                         const std::function<bool()> &stopped, const std::function<void(int, int)> &waitReadable)
{
    ScriptRun run;
    // Everything the children need is made here: they only run the engine or look names up.
    const QByteArray text = QByteArray(script).replace('\0', ' ');
    const QByteArray address = scriptUrl(url);
    const QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    char name[256] = "";
    ::gethostname(name, sizeof name - 1);
    const QByteArray machine(name);
    const rlim_t now = addressSpaceNow();
    const auto bounds = [&](rlim_t memory) { return ChildBounds{memory, until, ::getpid()}; };
    const auto failed = [&](ChildEnd::Outcome outcome) {
        run.outcome = outcome == ChildEnd::Outcome::NoAnswer    ? ScriptRun::Outcome::NoAnswer
                      : outcome == ChildEnd::Outcome::Cancelled ? ScriptRun::Outcome::Cancelled
                                                                : ScriptRun::Outcome::Unreadable;
        return run;
    };
    // The script cannot look names up where it runs: the names it asks for are looked up in a
    // process of their own, and the script run again knowing them, until it asks for none new.
    QMap<QByteArray, QByteArray> known;
    for (int runs = 1;; ++runs) {
        const QByteArray names = lookUps(known, machine);
        const bool lastRun = runs == maxScriptRuns;
        const ChildBounds scriptBounds = bounds(now > 0 ? now + scriptMemoryBytes : 0);
        const ChildEnd said = runChild(
            [&](int out) {
                evaluateHere(out, scriptBounds, names.constData(), text.constData(), address.constData(),
                             host.constData(), lastRun);
            },
            until, stopped, waitReadable);
        if (said.outcome != ChildEnd::Outcome::Ended)
            return failed(said.outcome);
        if (said.output.startsWith('=')) {
            run.outcome = ScriptRun::Outcome::Answered;
            run.answer = said.output.mid(1);
            return run;
        }
        QList<QByteArray> asked;
        for (const QByteArray &one : said.output.mid(1).split('\n')) {
            if (!one.isEmpty() && !known.contains(one) && !asked.contains(one)
                && known.size() + asked.size() < maxNamesLookedUp)
                asked.append(one);
        }
        if (asked.isEmpty())
            return failed(ChildEnd::Outcome::Failed);
        const ChildBounds lookUpBounds = bounds(0);
        const ChildEnd looked = runChild([&](int out) { lookUpHere(out, lookUpBounds, asked); }, until, stopped,
                                         waitReadable);
        if (looked.outcome == ChildEnd::Outcome::NoAnswer || looked.outcome == ChildEnd::Outcome::Cancelled)
            return failed(looked.outcome);
        for (const QByteArray &one : asked)
            known.insert(one, QByteArray());
        for (const QByteArray &line : looked.output.split('\n')) {
            const qsizetype tab = line.lastIndexOf('\t');
            if (tab > 0 && known.contains(line.left(tab)))
                known.insert(line.left(tab), line.mid(tab + 1));
        }
    }
}

} // namespace platform::web
