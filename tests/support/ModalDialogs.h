// Acting on a window shown modally: the act runs as soon as a window of that type is the active
// modal one, inside its own event loop (pumps that run before it shows do not count); a window
// the act leaves open is then put away, so that a failing test cannot hang. The deadline is only
// against a window that never shows: a busy machine may take seconds to get there.
#pragma once

#include "Waits.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

template <class T>
void onModal(std::function<void(T &)> act, QDeadlineTimer deadline = QDeadlineTimer(waits::kHangMs))
{
    QTimer::singleShot(0, [act, deadline] {
        auto *m = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!m) {
            if (!deadline.hasExpired()) {
                onModal<T>(act, deadline);
                return;
            }
            ADD_FAILURE() << "no modal " << T::staticMetaObject.className();
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        act(*m);
        if (m->isVisible())
            m->reject();
    });
}
