// Whether a window shows each of its texts whole: the checks of the text-fit tests, shared by
// every test that opens a window and looks at what a person would read in it.
#pragma once

#include "support/ModalDialogs.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace platform {
class Grid;
}

// Every visible text of a window that does not show whole, one line each.
// A text in a scroll area counts as whole when its scroll bars reach all of it.
// Widgets wholly outside the window (the catalogue wizard's panel beyond its right edge, the
// navigator's buttons of its other size) are never seen and not checked. An input box's text is
// checked as the window opens (`inputs`); what a person types or picks later may be longer than
// the box, which scrolls through it like any input field.
QStringList misfits(QWidget *window, bool inputs = true);

// Every column of a list at its width: its header and, of its cells, the first that does not fit.
QStringList columnMisfits(const platform::Grid &g, const QString &windowName);

// The columns of every visible list of a window.
QStringList listMisfits(QWidget *window);

// Every text of a window whole, its lists included.
void expectWhole(QWidget *window, bool inputs = true);

// A dialog that `open` shows modally, checked while it is shown and then put away.
template <class T>
void expectWholeWhenShown(const std::function<void()> &open)
{
    bool seen = false;
    onModal<T>([&seen](T &d) {
        seen = true;
        expectWhole(&d);
        d.reject();
    });
    open();
    EXPECT_TRUE(seen) << T::staticMetaObject.className();
}
