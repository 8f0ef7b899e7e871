/*
 * Checks the event pump, its once-a-frame limit, the clock and the random source, mostly by
 * swapping in a lambda and comparing what the runtime then does. Passing an empty function brings
 * the default back. The pump and clock lambdas capture locals by reference, so that reset must
 * come before the test returns.
 */
#include "platform/core/Runtime.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

TEST(Runtime, PumpRunsPendingTimersAndHookReplacesIt)
{
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    platform::doevents();
    EXPECT_TRUE(fired);

    int pumps = 0;
    platform::setPumpHook([&] { ++pumps; });
    platform::doevents();
    platform::doevents();
    platform::setPumpHook({});
    EXPECT_EQ(pumps, 2);
}

TEST(Runtime, FramePumpLetsEventsRunOnceAFrame)
{
    int pumps = 0;
    platform::setPumpHook([&] { ++pumps; });
    // A loop of many quick rows: within one frame only the first call pumps.
    QElapsedTimer frame;
    frame.start();
    platform::pumpFrame();
    for (int i = 0; i < 1000 && frame.elapsed() < platform::kFrameMs / 2; ++i)
        platform::pumpFrame();
    // At most one rather than exactly one: a pump made shortly before this test may already have
    // used up the frame.
    EXPECT_LE(pumps, 1);
    // Once a frame has passed, the next call pumps again.
    while (frame.elapsed() <= platform::kFrameMs)
        QThread::msleep(1);
    pumps = 0;
    platform::pumpFrame();
    platform::setPumpHook({});
    EXPECT_EQ(pumps, 1);
}

TEST(Runtime, ClockAndRandomCanBeScripted)
{
    const QDateTime fixed(QDate(2014, 6, 30), QTime(13, 5, 9));
    platform::setClock([&] { return fixed; });
    EXPECT_EQ(platform::now(), fixed);
    platform::setClock({});
    EXPECT_NE(platform::now(), fixed);

    platform::setRandomSource([] { return 0.25; });
    EXPECT_DOUBLE_EQ(platform::rnd(), 0.25);
    platform::setRandomSource({});
    platform::randomize();
    for (int i = 0; i < 1000; ++i) {
        const double r = platform::rnd();
        ASSERT_GE(r, 0.0);
        // The range is half open: 0.0 may occur, 1.0 may not.
        ASSERT_LT(r, 1.0);
    }
}
