// The map control on its own: what playing and resting clips does to the picture, clip
// positions, a missing or damaged map, and the right-button zoom and the drag of a zoomed map.
#include "map/CampusMap.h"
#include "map/core/MapData.h"
#include "support/ScriptedDialogs.h"
#include "support/Waits.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace map;

namespace {

const QString kShippedMap = QStringLiteral(TAVOLIN_BINARY_DIR "/app/campus.map");

class CampusMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m.resize(725, 358);
        m.loadMovie(0, kShippedMap);
        ASSERT_FALSE(m.data().buildings.isEmpty());
    }
    QImage picture() { return m.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // The building's rectangle on the control while the whole map shows.
    QRect onScreen(const QString &id)
    {
        for (const MapBuilding &b : m.data().buildings)
            if (b.id == id) {
                const double s = std::max(19140.0 / m.width(), 9540.0 / m.height());
                const double top = (m.height() - 9540 / s) / 2, left = (m.width() - 19140 / s) / 2;
                return QRect(int(left + b.rect.left() / s) + 2, int(top + b.rect.top() / s) + 2,
                             int(b.rect.width() / s) - 4, int(b.rect.height() / s) - 4);
            }
        return {};
    }
    static int differing(const QImage &a, const QImage &b, const QRect &inside, bool within)
    {
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (inside.contains(x, y) == within && a.pixel(x, y) != b.pixel(x, y))
                    ++n;
        return n;
    }

    CampusMap m;
};

TEST_F(CampusMapTest, HighlightFillsTheBuildingAndRestRestoresThePicture)
{
    const QImage before = picture();
    const QRect building = onScreen(QStringLiteral("301"));
    ASSERT_FALSE(building.isEmpty());
    m.play(QStringLiteral("mc_f_301"));
    const QImage lit = picture();
    // Every pixel inside the building changed, none outside.
    EXPECT_EQ(differing(before, lit, building, true), building.width() * building.height());
    EXPECT_EQ(differing(before, lit, building.adjusted(-3, -3, 3, 3), false), 0);
    m.gotoFrame(QStringLiteral("mc_f_301"), 1);
    EXPECT_EQ(picture(), before);

    // The label clip writes the number near its building; resting it takes it away.
    m.play(QStringLiteral("n_301"));
    EXPECT_NE(picture(), before);
    m.gotoFrame(QStringLiteral("n_301"), 1);
    EXPECT_EQ(picture(), before);
}

TEST_F(CampusMapTest, UnknownClipsChangeNothingAndHaveNoPosition)
{
    const QImage before = picture();
    for (const char *clip : {"mc_u_999", "n_999", "mc_c_301", "", "n_"}) {
        m.play(QString::fromUtf8(clip));
        m.gotoFrame(QString::fromUtf8(clip), 1);
        EXPECT_FALSE(m.clipProperty(QString::fromUtf8(clip), 0)) << clip;
    }
    EXPECT_EQ(picture(), before);
    // A known clip stands at its building's middle, in map pixels.
    const MapBuilding *b = m.data().byHighlightClip(QStringLiteral("mc_f_301"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(m.clipProperty(QStringLiteral("mc_f_301"), 0), QString::number(QRectF(b->rect).center().x() / 15));
    EXPECT_EQ(m.clipProperty(QStringLiteral("mc_f_301"), 1), QString::number(QRectF(b->rect).center().y() / 15));
    EXPECT_FALSE(m.clipProperty(QStringLiteral("mc_f_301"), 2));
}

TEST_F(CampusMapTest, MissingOrDamagedMapDrawsAnEmptyMap)
{
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("campus.map"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("301 f 0 0 100\n");
    f.close();
    for (const QString &path : {dir.filePath(QStringLiteral("none.map")), damaged}) {
        CampusMap empty;
        empty.resize(200, 100);
        empty.loadMovie(0, path);
        const QImage blank = empty.grab().toImage().convertToFormat(QImage::Format_RGB32);
        empty.play(QStringLiteral("mc_f_301"));
        empty.zoomRect(0, 0, 100, 100);
        EXPECT_FALSE(empty.clipProperty(QStringLiteral("mc_f_301"), 0));
        const QImage after = empty.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(after, blank);
        EXPECT_EQ(after.pixel(100, 50), qRgb(255, 255, 255));
    }
}

TEST_F(CampusMapTest, RightButtonZoomsAtThePointerAndAZoomedMapDrags)
{
    m.show();
    ASSERT_TRUE(waits::exposed(&m));
    ScriptedDialogs person;
    person.answerMenu(0).answerMenu(1).answerMenu(-1);
    const QPoint at(200, 100);
    QTest::mousePress(&m, Qt::RightButton, {}, at);
    ASSERT_EQ(person.calls().size(), 1u);
    EXPECT_EQ(person.calls()[0].entries, (QStringList{QStringLiteral("확대"), QStringLiteral("축소")}));
    const ZoomRect in = m.view();
    EXPECT_EQ(in.right - in.left, 19140 / 2);
    EXPECT_EQ(in.bottom - in.top, 9540 / 2);

    // Dragging to the left shows more of the east; the map stays inside its edges.
    QTest::mousePress(&m, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(&m, QPoint(250, 200));
    QTest::mouseRelease(&m, Qt::LeftButton, {}, QPoint(250, 200));
    EXPECT_GT(m.view().left, in.left);
    EXPECT_EQ(m.view().top, in.top);
    EXPECT_EQ(m.view().right - m.view().left, in.right - in.left);

    QTest::mousePress(&m, Qt::RightButton, {}, at);
    EXPECT_EQ(m.view(), kWholeMap);
    QTest::mousePress(&m, Qt::RightButton, {}, at); // dismissed: nothing changes
    EXPECT_EQ(m.view(), kWholeMap);
    // The whole map has nowhere to go.
    QTest::mousePress(&m, Qt::LeftButton, {}, QPoint(300, 200));
    QTest::mouseMove(&m, QPoint(100, 100));
    QTest::mouseRelease(&m, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(m.view(), kWholeMap);
}

} // namespace
