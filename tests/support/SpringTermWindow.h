// The main window with a 2014 spring catalogue and the clock in March 2014, for tests that
// export the timetable's term (the calendar's term window proposes from the title and the clock).
#pragma once

#include "platform/core/Runtime.h"
#include "support/LoadedWindow.h"

#include <QDateTime>
#include <QTimeZone>

class SpringTermWindowTest : public LoadedWindowTest
{
protected:
    void afterLoad() override
    {
        state().catyear = QStringLiteral("2014");
        state().catterm = QStringLiteral("1");
        w->setWindowTitle(QStringLiteral("Tavolin 1.6B - [2014년 1학기]"));
        platform::setClock([] { return QDateTime(QDate(2014, 3, 7), QTime(10, 15, 30), QTimeZone(9 * 3600)); });
    }
    void TearDown() override
    {
        LoadedWindowTest::TearDown();
        platform::setClock({});
    }
};
