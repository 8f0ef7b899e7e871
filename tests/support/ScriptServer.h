// A proxy configuration script's server on 127.0.0.1, on a thread of its own, so that it accepts
// whatever the test's thread is doing (serving events, or blocked in the code under test). It
// either answers every request with its script or accepts and never answers; a connection it
// holds is closed after holdMs (by default past the hang limit, so that a reader that comes back
// before the hang limit did not wait for it), or when the server goes away, so that a reader that
// waits for it without limit comes back in the end.
#pragma once

#include "Waits.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

class ScriptServer
{
public:
    // script empty: accept and never answer.
    explicit ScriptServer(const QByteArray &script = {},
                          std::chrono::milliseconds holdMs = std::chrono::milliseconds(waits::kBeyondHangMs));
    ~ScriptServer();
    ScriptServer(const ScriptServer &) = delete;
    ScriptServer &operator=(const ScriptServer &) = delete;

    bool isListening() const { return m_port != 0; }
    // "http://127.0.0.1:<port>/p.pac"
    QString address() const;
    // How many connections it has accepted so far.
    int accepted() const { return m_accepted; }

private:
    void serve();

    QByteArray m_script;
    std::chrono::milliseconds m_hold;
    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    quint16 m_port = 0;
    std::atomic<int> m_accepted{0};
    std::thread m_thread;
};
