// A proxy configuration script (PAC): its answer read into the proxies to try, and the script run
// by pacparser in a process of its own, which is killed when the request's limit passes or the
// request is cancelled (a script's endless loop cannot be stopped inside the script engine).
#pragma once

#include "platform/core/WebProxy.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <chrono>
#include <functional>

namespace platform::web {

// The most a proxy script may hold. Campus and company scripts are a few kilobytes, the largest
// seen a few hundred; one past this is refused rather than read and run.
inline constexpr qsizetype proxyScriptMaxBytes = 1024 * 1024;

// The ways a script's answer names, in its order ("PROXY a:8080; PROXY b:8080; DIRECT"): PROXY
// and HTTP an http proxy, HTTPS one spoken to over TLS, SOCKS and SOCKS4 a SOCKS4 proxy, SOCKS5
// a SOCKS5 one (names resolved by the proxy), DIRECT no proxy. A proxy without a port takes its
// kind's usual one. Entries it cannot read are passed over, as browsers pass them; an answer
// that names nothing it can read is DIRECT.
QList<ProxyChoice> proxyScriptChoices(const QByteArray &answer);

struct ScriptRun {
    enum class Outcome {
        Answered,   // answer holds what FindProxyForURL returned
        Unreadable, // the script does not parse, has no FindProxyForURL, or failed while it ran
        NoAnswer,   // `until` passed first
        Cancelled,  // `stopped` said so first
    } outcome = Outcome::Unreadable;
    QByteArray answer;
};

// Runs script's FindProxyForURL for url, in a child process of its own with a bound on its memory,
// which ends itself at until by the clock, dies with the process that started it and can do
// nothing but answer (the names the script looks up are looked up in a process apart, and the
// script run again). waitReadable(fd, ms) waits at most ms for fd to be readable and returns early
// when the request is woken (cancelled); stopped is asked after each wait. The child is killed and
// reaped at once when until passes or stopped says so.
ScriptRun runProxyScript(const QByteArray &script, const QUrl &url, std::chrono::steady_clock::time_point until,
                         const std::function<bool()> &stopped, const std::function<void(int, int)> &waitReadable);

// Called in the script's process once it is confined, before the script runs: a test's stand-in
// for a script that would break out of its engine. Null: none.
void setProxyScriptProbeForTests(void (*probe)());

} // namespace platform::web
