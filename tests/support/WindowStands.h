// Where a window stands on a display held by a window manager: shown, framed and still.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRect>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <string>

// Each edge within a pixel of the other's (a fractional scale rounds the two otherwise).
inline bool nearlyEqual(const QRect &a, const QRect &b)
{
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 && std::abs(a.right() - b.right()) <= 1
           && std::abs(a.bottom() - b.bottom()) <= 1;
}

inline std::string describeRect(const QRect &q)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height()).toStdString();
}

// The window stands once it is exposed, framed as the window system tells it and as the program
// knows it, and has not changed for a while. The frame comes from the window manager some time
// after the window is shown; under load that may take long.
inline bool settle(QWidget &w)
{
    QElapsedTimer t;
    t.start();
    QRect lastFrame, lastClient;
    int still = 0;
    while (t.elapsed() < 60000 && still < 50) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
        const QRect onScreen = w.windowHandle() ? w.windowHandle()->frameGeometry() : QRect();
        const bool framed = w.isVisible() && w.windowHandle() && w.windowHandle()->isExposed()
                            && onScreen != w.geometry() && nearlyEqual(w.frameGeometry(), onScreen);
        if (framed && w.frameGeometry() == lastFrame && w.geometry() == lastClient)
            ++still;
        else
            still = 0;
        lastFrame = w.frameGeometry();
        lastClient = w.geometry();
    }
    return still >= 50;
}

inline std::string standing(const QWidget &w)
{
    return "frame on the screen " + (w.windowHandle() ? describeRect(w.windowHandle()->frameGeometry()) : std::string("none"))
           + ", the program's " + describeRect(w.frameGeometry()) + ", client " + describeRect(w.geometry());
}
