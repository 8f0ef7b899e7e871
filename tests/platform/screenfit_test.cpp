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

// A window manager that takes a screen pixel off a window's height as it maps it (fluxbox below a
// screen's bottom) and grants a place asked for once the window is mapped. The start-up's fit
// counts a frame (kept by an earlier start, or a guess) before the window is mapped; once the
// window manager gives its frame, the fit for it asks for its place in the screen's pixels. The
// program may hear of that pixel before the frame or after it: the window stands in the same place
// either way.
TEST(ScreenFit, TheFrameGivenBeforeOrAfterTheMapsPixelGivesTheSamePlace)
{
    struct Case {
        const char *what;
        qreal factor;
        QRect area;        // the usable area, in the screen's pixels
        QRect wanted;      // the client area kept, in the program's pixels
        QMargins guessed;  // the frame counted before the window is framed, in the screen's pixels
        QMargins given;    // the window manager's
    };
    const QMargins fluxbox(6, 52, 6, 14);
    const Case cases[] = {
        {"kept partly below at 150 %, the frame kept", 1.5, {0, 0, 1366, 748}, {300, 400, 930, 662}, fluxbox, fluxbox},
        {"kept partly below at 150 %, a thinner frame kept", 1.5, {0, 0, 1366, 748}, {300, 400, 930, 662}, {1, 20, 1, 4}, fluxbox},
        {"kept at the corner at 150 %, the frame kept", 1.5, {0, 0, 1366, 748}, {4, 35, 902, 454}, fluxbox, fluxbox},
        {"kept partly below at 125 %, the frame kept", 1.25, {0, 0, 1280, 1004}, {300, 400, 930, 662}, {5, 44, 5, 12}, {5, 44, 5, 12}},
        {"kept partly below at 125 %, no frame kept", 1.25, {0, 0, 1280, 1004}, {300, 400, 930, 662}, {8, 40, 8, 8}, {5, 44, 5, 12}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        platform::ScreenScale s;
        s.factor = c.factor;
        // The fit's place for the window in `frame`, its client area in the screen's pixels.
        const auto fit = [&](const QMargins &frame) {
            const QRect onScreen = s.toScreen(c.wanted).marginsAdded(frame);
            const QRect fitted = platform::fitIntoArea(onScreen, c.area, QSize());
            return s.toScreen(platform::placeWithin(fitted, frame, s, false, QSize(1 << 20, 1 << 20)));
        };
        const QRect first = fit(c.guessed);
        const QRect mapped = first.adjusted(0, 0, 0, -1);
        QRect stands[2];
        for (const bool pixelFirst : {true, false}) {
            // What the program has heard of where the window stands as the frame arrives, and
            // where the window manager has put it.
            QRect heard = pixelFirst ? mapped : first;
            QRect there = mapped;
            platform::AskedPlace asked;
            const QRect forFrame = fit(c.given);
            if (forFrame != heard)
                there = heard = forFrame; // asked for and granted
            asked.fitted(forFrame);
            if (!pixelFirst) {
                // The map's pixel heard after the frame, then what was granted since.
                if (asked.askAgain(mapped))
                    there = forFrame;
                heard = there;
                asked.askAgain(there);
            }
            stands[pixelFirst] = heard;
        }
        EXPECT_EQ(stands[true], stands[false]) << "the pixel heard first " << text(stands[true])
                                               << ", the frame heard first " << text(stands[false]);
        EXPECT_EQ(stands[true], fit(c.given)) << text(stands[true]);
    }
}
