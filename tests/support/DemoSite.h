// The demo server program on 127.0.0.1 over a folder of exports: the all-courses export, one
// area's export and exports without rows for the other areas, with both server addresses (the
// registration server and the web space) pointed at it while it lives.
#pragma once

#include "support/Fixtures.h"
#include "support/Waits.h"

#include <QByteArray>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

class DemoSite
{
public:
    // areaExport: the fixture served as the one area with rows ("exports/area.xls", …).
    explicit DemoSite(const QString &areaExport)
    {
        copy(QStringLiteral("exports/express.xls"), QStringLiteral("express.xls"));
        copy(areaExport, QStringLiteral("area-41.xls"));
        copy(QStringLiteral("exports/headeronly.xls"), QStringLiteral("empty.xls"));
        const QString portFile = m_exports.filePath(QStringLiteral("port"));
        m_demo.start(QStringLiteral(TAVOLIN_BINARY_DIR "/helpers/demoserver/tavolin-demoserver"),
                     {QStringLiteral("--exports"), m_exports.path(), QStringLiteral("--port-file"), portFile});
        EXPECT_TRUE(m_demo.waitForStarted()) << "the tavolin_demoserver target is not built";
        // The port is written once the server listens.
        for (QDeadlineTimer hang(waits::kHangMs);
             QFileInfo(portFile).size() == 0 && m_demo.state() == QProcess::Running && !hang.hasExpired();)
            QThread::msleep(20);
        QFile port(portFile);
        EXPECT_TRUE(port.open(QIODevice::ReadOnly));
        const QByteArray number = port.readAll().trimmed();
        m_listening = !number.isEmpty();
        EXPECT_TRUE(m_listening);
        const QByteArray base = "http://127.0.0.1:" + number;
        qputenv("TAVOLIN_REGISTRATION_SERVER", base);
        qputenv("TAVOLIN_WEB_SPACE", base + "/tavolin");
    }
    ~DemoSite()
    {
        // Asked to end, the server removes its scratch folder; killed, it would leave it behind.
        m_demo.terminate();
        if (!m_demo.waitForFinished(10000)) {
            m_demo.kill();
            m_demo.waitForFinished();
        }
        qunsetenv("TAVOLIN_REGISTRATION_SERVER");
        qunsetenv("TAVOLIN_WEB_SPACE");
    }
    DemoSite(const DemoSite &) = delete;
    DemoSite &operator=(const DemoSite &) = delete;

    bool isListening() const { return m_listening; }

private:
    void copy(const QString &fixture, const QString &name)
    {
        EXPECT_TRUE(QFile::copy(fixturePath(fixture), m_exports.filePath(name))) << fixture.toStdString();
    }
    QTemporaryDir m_exports;
    QProcess m_demo;
    bool m_listening = false;
};
