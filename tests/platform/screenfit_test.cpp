// The place a fit asks for, in the program's pixels, lands within the room the fit found in the
// screen's own pixels, whatever the scale: the toolkit rounds a window's corner and its size each
// to whole screen pixels, so a place worked in the program's pixels at 150 % may put the frame's
// last row a pixel past the screen's edge.
#include "platform/Placement.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct Scale {
    qreal factor;
    QPoint origin;
};

std::string text(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Where the window framed by `frame` stands on the screen once the toolkit has asked for `asked`.
QRect landed(const QRect &asked, const QMargins &frame, const platform::ScreenScale &s, bool byFrame)
{
    const QPoint corner = s.toScreen(asked.topLeft());
    const QRect client(byFrame ? corner + QPoint(frame.left(), frame.top()) : corner, s.toScreen(asked.size()));
    return client.marginsAdded(frame);
}

} // namespace

TEST(ScreenFit, APlaceAskedForLandsWithinTheRoomAndTakesAllOfIt)
{
    const Scale scales[] = {{1.0, {0, 0}}, {1.25, {0, 0}}, {1.5, {0, 0}}, {1.75, {0, 0}}, {2.0, {0, 0}},
                            {1.5, {1366, 0}}, {1.25, {1920, 120}}};
    // Frames of the window managers of the tests at 100 % to 150 %, and none.
    const QMargins frames[] = {{1, 24, 1, 5}, {5, 24, 5, 5}, {1, 20, 1, 4}, {4, 30, 4, 4}, {0, 0, 0, 0}};
    int cases = 0;
    for (const Scale &sc : scales) {
        platform::ScreenScale s;
        s.factor = sc.factor;
        s.origin = sc.origin;
        for (const QMargins &frame : frames)
            for (const bool byFrame : {false, true})
                for (int x = 0; x < 4; ++x)
                    for (int width = 700; width < 712; ++width) {
                        const QRect fitted(sc.origin + QPoint(x, x + 1), QSize(width, width - 200));
                        const QRect asked = platform::placeWithin(fitted, frame, s, byFrame, QSize(1 << 20, 1 << 20));
                        const QRect there = landed(asked, frame, s, byFrame);
                        SCOPED_TRACE(QStringLiteral("at %1, frame %2 %3 %4 %5%6")
                                         .arg(sc.factor).arg(frame.left()).arg(frame.top()).arg(frame.right())
                                         .arg(frame.bottom()).arg(byFrame ? ", by its frame" : "").toStdString());
                        ASSERT_TRUE(fitted.contains(there)) << "asked " << text(asked) << " landed " << text(there)
                                                            << " past " << text(fitted);
                        // A pixel more of the program's would no longer fit.
                        EXPECT_FALSE(fitted.contains(landed(asked.adjusted(0, 0, 1, 0), frame, s, byFrame)))
                            << "narrower than the room: " << text(asked) << " in " << text(fitted);
                        EXPECT_FALSE(fitted.contains(landed(asked.adjusted(0, 0, 0, 1), frame, s, byFrame)))
                            << "lower than the room: " << text(asked) << " in " << text(fitted);
                        ++cases;
                    }
    }
    EXPECT_EQ(cases, 7 * 5 * 2 * 4 * 12);
}

// The report's laptop: 1366 x 768 at 150 %, the program's 911 x 512, openbox's frame. The fit
// worked in the program's pixels put the frame's last row on the screen's row 769; asked for by
// the screen's pixels, it stands on the screen.
TEST(ScreenFit, TheLaptopAt150StaysOnItsLastRow)
{
    platform::ScreenScale s;
    s.factor = 1.5;
    const QMargins frame(1, 24, 1, 5);
    const QRect area(0, 0, 1366, 768);
    // In the program's pixels: the frame's edges rounded each (1, 16, 1, 3), the area 911 x 512.
    const QRect byProgram(1, 16, 910 - 2, 512 - 16 - 3);
    ASSERT_FALSE(area.contains(landed(byProgram, frame, s, false))) << text(landed(byProgram, frame, s, false));
    const QRect fitted = platform::fitIntoArea(QRect(0, 0, 1366, 800), area, QSize());
    const QRect asked = platform::placeWithin(fitted, frame, s, false, QSize(1 << 20, 1 << 20));
    EXPECT_TRUE(area.contains(landed(asked, frame, s, false))) << text(landed(asked, frame, s, false));
}
