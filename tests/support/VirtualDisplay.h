// An X server without a screen of glass (Xvfb) at the size asked for, held by a real window
// manager (openbox, xfwm4, icewm or fluxbox), for the tests of where windows stand and how they fit. Each
// display takes a free number of its own, so that tests running side by side never meet;
// everything it started ends with it.
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <map>

class VirtualDisplay
{
public:
    // The window managers the tests run under.
    static QStringList managers()
    {
        return {QStringLiteral("openbox"), QStringLiteral("xfwm4"), QStringLiteral("icewm"), QStringLiteral("fluxbox")};
    }

    static bool available(const QString &manager)
    {
        QStringList needed{QStringLiteral("Xvfb"), manager};
        if (manager == QLatin1String("xfwm4"))
            needed << QStringLiteral("dbus-daemon"); // its settings come over the session bus
        for (const QString &program : needed)
            if (QStandardPaths::findExecutable(program).isEmpty())
                return false;
        return true;
    }

    // The style fluxbox frames windows in, over its own: lines of its style resources
    // ("window.title.height: 40"), which it reads from its overlay file as it starts.
    void setFluxboxStyle(const QByteArray &overlay) { m_fluxboxOverlay = overlay; }

    // Empty when the display stands with the window manager holding it; else what went wrong.
    QString start(const QSize &size, const QString &manager = QStringLiteral("openbox"))
    {
        if (manager == QLatin1String("fluxbox") && !m_fluxboxOverlay.isEmpty()) {
            QDir(m_dir.path()).mkpath(QStringLiteral(".fluxbox"));
            QFile overlay(m_dir.filePath(QStringLiteral(".fluxbox/overlay")));
            if (!overlay.open(QIODevice::WriteOnly | QIODevice::Truncate) || overlay.write(m_fluxboxOverlay) != m_fluxboxOverlay.size())
                return QStringLiteral("the style of fluxbox could not be written");
        }
        QStringList arguments;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Their own settings, not the user's.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        if (manager != QLatin1String("openbox")) {
            env.insert(QStringLiteral("HOME"), m_dir.path());
            env.insert(QStringLiteral("ICEWM_PRIVCFG"), m_dir.filePath(QStringLiteral("icewm")));
            env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        }
        if (manager == QLatin1String("xfwm4")) {
            m_bus.setProcessChannelMode(QProcess::SeparateChannels);
            m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                        QStringLiteral("--print-address=1")});
            const QByteArray address = m_bus.waitForStarted(10000) ? firstLine(m_bus) : QByteArray();
            if (address.isEmpty())
                return QStringLiteral("the session bus for xfwm4 did not start");
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(address));
            arguments << QStringLiteral("--compositor=off");
        } else if (manager == QLatin1String("openbox")) {
            arguments << QStringLiteral("--sm-disable");
        }
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        // A window manager takes a fresh screen within a few seconds, but with the whole suite
        // running side by side it was seen to take more than 15: it is waited for as long as it
        // runs, up to a minute, and the wait ends as soon as it holds the screen. A window manager
        // that ends before it holds the screen is started again, with a fresh server on another
        // number, twice at most.
        QString failure;
        for (int attempt = 0; attempt < 3; ++attempt) {
            stop(m_manager);
            if (const QString server = startServer(size); !server.isEmpty())
                return server;
            env.insert(QStringLiteral("DISPLAY"), m_display);
            m_manager.setProcessEnvironment(env);
            m_manager.start(manager, arguments);
            if (!m_manager.waitForStarted(10000))
                return manager + QStringLiteral(" did not start");
            QElapsedTimer t;
            t.start();
            QString missing;
            while (!(missing = unmanaged(manager)).isEmpty() && m_manager.state() == QProcess::Running && t.elapsed() < 60000)
                m_manager.waitForFinished(50);
            if (missing.isEmpty())
                return {};
            failure = manager + QStringLiteral(" did not take the screen of ") + m_display + QStringLiteral(" (") + missing
                      + (m_manager.state() == QProcess::Running ? QStringLiteral(", still running")
                                                                 : QStringLiteral(", ended with %1").arg(m_manager.exitCode()))
                      + QStringLiteral("): ") + QString::fromLocal8Bit(m_manager.readAll());
            if (m_manager.state() == QProcess::Running)
                break;
        }
        return failure;
    }

    // The server alone, for a test that manages the display's windows itself: empty when it
    // stands, else what went wrong.
    QString startWithoutManager(const QSize &size) { return startServer(size); }

    ~VirtualDisplay()
    {
        for (QProcess *p : {&m_manager, &m_bus, &m_server})
            stop(*p);
    }

    const QString &display() const { return m_display; }
    // What a program started on this display needs: the X platform, the display, and the scale
    // asked for ("" for none).
    std::map<QString, QString> childEnvironment(const QString &scale = QString()) const
    {
        std::map<QString, QString> env{{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                                       {QStringLiteral("DISPLAY"), m_display}};
        if (!scale.isEmpty())
            env[QStringLiteral("QT_SCALE_FACTOR")] = scale;
        return env;
    }
    // The window manager's process, for a test that holds it as a loaded machine would.
    qint64 managerProcessId() const { return m_manager.processId(); }

private:
    // A server on a display number of its own, far from the low ones that other servers on the
    // machine take first; one in use makes the server end at once, and another is tried. The
    // server never resets: by default it does when its last client leaves, and the wait below,
    // which looks in and leaves before the window manager has connected, made it refuse the
    // window manager's connection during the reset ("can't open display").
    QString startServer(const QSize &size)
    {
        QByteArray number;
        for (int attempt = 0; attempt < 8 && number.isEmpty(); ++attempt) {
            stop(m_server);
            const int wanted = 100 + int(QRandomGenerator::global()->bounded(20000));
            m_server.setProcessChannelMode(QProcess::SeparateChannels);
            m_server.start(QStringLiteral("Xvfb"),
                           {QStringLiteral(":%1").arg(wanted), QStringLiteral("-displayfd"), QStringLiteral("1"),
                            QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-dpi"),
                            QStringLiteral("96"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                            QStringLiteral("-noreset")});
            if (!m_server.waitForStarted(10000))
                return QStringLiteral("Xvfb did not start");
            number = firstLine(m_server);
        }
        if (number.isEmpty())
            return QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        m_display = QStringLiteral(":") + QString::fromLatin1(number);
        return {};
    }

    static void stop(QProcess &p)
    {
        if (p.state() == QProcess::NotRunning)
            return;
        p.terminate();
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(5000);
        }
    }

    static QByteArray firstLine(QProcess &p)
    {
        QByteArray out;
        QElapsedTimer t;
        t.start();
        while (!out.contains('\n') && p.state() == QProcess::Running && t.elapsed() < 30000) {
            p.waitForReadyRead(100);
            out += p.readAllStandardOutput();
        }
        return out.contains('\n') ? out.left(out.indexOf('\n')).trimmed() : QByteArray();
    }

    // A window manager holds the screen once it owns the WM_S0 selection (fluxbox never claims
    // it) and has said what it supports and which part of the screen is free for windows (beside
    // its own panels): empty then, else what is missing.
    QString unmanaged(const QString &manager) const
    {
        xcb_connection_t *c = xcb_connect(m_display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(c)) {
            xcb_disconnect(c);
            return QStringLiteral("no connection to ") + m_display;
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        auto atom = [c](const char *name) {
            xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(r);
            return a;
        };
        auto present = [c, root](xcb_atom_t property) {
            xcb_get_property_reply_t *r =
                xcb_get_property_reply(c, xcb_get_property(c, 0, root, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr);
            const bool there = r && r->type != XCB_ATOM_NONE;
            std::free(r);
            return there;
        };
        xcb_get_selection_owner_reply_t *owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom("WM_S0")), nullptr);
        const bool held = owner && owner->owner != XCB_WINDOW_NONE;
        std::free(owner);
        QStringList missing;
        if (!held && manager != QLatin1String("fluxbox"))
            missing << QStringLiteral("WM_S0 has no owner");
        for (const char *property : {"_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"})
            if (!present(atom(property)))
                missing << QString::fromLatin1(property) + QStringLiteral(" not set");
        xcb_disconnect(c);
        return missing.join(QStringLiteral(", "));
    }

    QTemporaryDir m_dir;
    QProcess m_server, m_bus, m_manager;
    QString m_display;
    QByteArray m_fluxboxOverlay;
};
