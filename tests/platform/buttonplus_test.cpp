/*
 * Tests a push button with its colour, caption and menu behaviour through painted pixels, emitted
 * signals and returned values. Pixel checks grab the button as an image, then sample the face near
 * a corner or count lines of ink with textBands. Menu checks let ScriptedDialogs answer in place
 * of a person, so answers are queued before the menu is shown. Colours travel as integers with red
 * in the lowest byte, so their hex form reads blue, green, red. The caption fitting test measures
 * its rooms in line heights of the font in use.
 */
#include "support/ScriptedDialogs.h"
#include "platform/ButtonPlus.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Horizontal bands of rows that hold text-coloured pixels: one band per line of text.
int textBands(const QImage &image, QColor ink, int left, int right)
{
    // Counts the steps from a blank row to an inked one: blank, ink, ink, blank, ink gives 2. A
    // letter with an empty row inside it would count twice, so captions measured this way need
    // letters with a stroke of full height.
    int bands = 0;
    bool inBand = false;
    for (int y = 2; y < image.height() - 2; ++y) {
        bool inked = false;
        for (int x = left; x < right && !inked; ++x) {
            const QColor c = image.pixelColor(x, y);
            // A summed difference under 200 takes in softened letter edges. The light blue face is
            // 153 + 204 + 255 = 612 away from black, well clear of it.
            inked = qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green())
                    + qAbs(c.blue() - ink.blue()) < 200;
        }
        if (inked && !inBand)
            ++bands;
        inBand = inked;
    }
    return bands;
}

} // namespace

// The value is r + 256 * g + 65536 * b, checked in both directions. The guard row works out as
// 195840 = 2 * 65536 + 253 * 256, hence no red, green 253 and blue 2.
TEST(ButtonPlusColour, StoredValuesKeepRedInTheLowestByte)
{
    const struct {
        int value;
        int r, g, b;
    } cases[] = {
        {0x0000FF, 255, 0, 0},
        {0xFF0000, 0, 0, 255},
        {0x00FF00, 0, 255, 0},
        {0xE0E0E0, 224, 224, 224},
        {0x404040, 64, 64, 64},
        {16777215, 255, 255, 255},
        {16777215 - 16581375, 0, 253, 2}, // white lowered by the colour dialog's guard
        {0x123456, 0x56, 0x34, 0x12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.value);
        const QColor colour = qColorOf(c.value);
        EXPECT_EQ(colour, QColor(c.r, c.g, c.b));
        EXPECT_EQ(colourValueOf(QColor(c.r, c.g, c.b)), c.value);
        EXPECT_EQ(colourValue(c.r, c.g, c.b), c.value);
    }
    EXPECT_FALSE(qColorOf(vbButtonFace).isValid()); // a system colour, drawn from the palette
}

// caption() must give back the exact bytes, while displayedText() turns a lone \r, or the pair
// \r\n, into a single \n. Handling the two characters of the pair apart would add an empty line.
TEST(ButtonPlus, CaptionIsKeptAsStoredAndCarriageReturnsBreakLines)
{
    const struct {
        const char *caption;
        const char *shown;
    } cases[] = {
        {"대학국어\r김교수", "대학국어\n김교수"},
        {"대학국어\r\n김교수\r\n월 1-2", "대학국어\n김교수\n월 1-2"},
        {"한 줄", "한 줄"},
    };
    ButtonPlus button;
    for (const auto &c : cases) {
        button.setCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(button.caption().toUtf8(), QByteArray(c.caption));
        EXPECT_EQ(button.displayedText().toStdString(), std::string(c.shown));
    }
}

TEST(ButtonPlus, DrawsItsColourAndOneTextLinePerCaptionLine)
{
    ButtonPlus button;
    button.resize(160, 90);
    button.setThemeColor(0xFFCC99);  // light blue
    button.setForeColor(0x000000);
    QFont big = button.font();
    big.setPixelSize(20);
    button.setFont(big);

    button.setCaption(QStringLiteral("가나"));
    QImage one = button.grab().toImage();
    // Sampled four pixels in from the lower left corner, away from the text. The image's own
    // height is used because grab() returns more pixels than the widget's size on a scaled
    // display.
    EXPECT_EQ(one.pixelColor(4, one.height() - 4), QColor(0x99, 0xCC, 0xFF));
    EXPECT_EQ(textBands(one, Qt::black, 4, one.width() - 4), 1);

    button.setCaption(QStringLiteral("가나\r다라"));
    const QImage two = button.grab().toImage();
    EXPECT_EQ(textBands(two, Qt::black, 4, two.width() - 4), 2);

    button.setCaption(QStringLiteral("가\r\n나\r\n다"));
    const QImage three = button.grab().toImage();
    EXPECT_EQ(textBands(three, Qt::black, 4, three.width() - 4), 3);

    button.setThemeColor(0x0000FF);
    const QImage red = button.grab().toImage();
    EXPECT_EQ(red.pixelColor(4, red.height() - 4), QColor(255, 0, 0));
}

// Entry numbers start at 1 while a scripted answer is an index from 0, so answer 2 must emit 3.
TEST(ButtonPlus, DropDownEntryChosenEmitsItsNumber)
{
    ButtonPlus button;
    button.resize(190, 24);
    const QStringList items{"비르라이프 검색 (강좌명)", "비르라이프 검색 (교수명)",
                            "평가 검색 (강좌명)", "평가 검색 (교수명)"};
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(button.addMenuItem(items[i]), i + 1);
    button.setMenuItemCaption(4, QStringLiteral("평가 검색 (교수)"));
    EXPECT_EQ(button.menuItemCaption(4), QStringLiteral("평가 검색 (교수)"));
    button.setMenuItemCaption(5, QStringLiteral("없는 항목")); // no such entry: nothing changes
    EXPECT_EQ(button.menuItemCount(), 4);

    QSignalSpy chosen(&button, &ButtonPlus::menuItemChosen);
    ScriptedDialogs person;
    // The second answer, -1, closes the menu without a choice. That menu still counts as a call
    // but emits nothing, which is why two calls stand against one signal.
    person.answerMenu(2).answerMenu(-1);
    button.showDropDown();
    button.showDropDown(); // dismissed
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 3);
    ASSERT_EQ(person.calls().size(), 2u);
    EXPECT_EQ(person.calls()[0].entries.value(2), items[2]);
    EXPECT_EQ(person.calls()[0].owner, &button);
    EXPECT_EQ(person.calls()[0].at, QPoint(0, 24)); // under the button

    button.clearMenu();
    button.showDropDown(); // nothing to drop down: no dialog, so the scripted person stays quiet
    EXPECT_EQ(person.calls().size(), 2u);
}

// Button codes are left 1, right 2, middle 4. The shift value adds Shift 1, Control 2 and Alt 4,
// so Control with Alt gives 6 and Shift with Control gives 3.
TEST(ButtonPlus, MouseEventsReportButtonShiftAndPosition)
{
    ButtonPlus button;
    button.resize(190, 24);
    button.show();
    QSignalSpy down(&button, &ButtonPlus::mouseDown);
    QSignalSpy up(&button, &ButtonPlus::mouseUp);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);

    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        QPoint at;
        int code, shift;
        bool clicks;
    } cases[] = {
        {Qt::LeftButton, Qt::NoModifier, {100, 10}, 1, 0, true},
        {Qt::RightButton, Qt::ShiftModifier, {7, 5}, 2, 1, false},
        {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, {175, 12}, 1, 6, true},
        {Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier, {3, 3}, 4, 3, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        down.clear();
        up.clear();
        clicked.clear();
        QTest::mouseClick(&button, c.button, c.modifiers, c.at);
        ASSERT_EQ(down.count(), 1);
        ASSERT_EQ(up.count(), 1);
        // mouseClick presses and releases at one point, so both signals carry the same button,
        // shift, x and y.
        EXPECT_EQ(down.at(0), (QVariantList{c.code, c.shift, c.at.x(), c.at.y()}));
        EXPECT_EQ(up.at(0), (QVariantList{c.code, c.shift, c.at.x(), c.at.y()}));
        EXPECT_EQ(clicked.count(), c.clicks ? 1 : 0);
    }

    button.setEnabled(false);
    clicked.clear();
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicked.count(), 0);
}

// The latch is separate from the mouse: it draws the face pressed, and a full click neither clears
// nor toggles it. A handler that wants the button up has to call setLatched(false).
TEST(ButtonPlus, LatchedButtonStaysPressedUntilCodeReleasesIt)
{
    ButtonPlus button;
    button.resize(120, 25);
    button.setThemeColor(0xFFCC99);
    button.show();
    const QColor up = button.grab().toImage().pixelColor(4, 20);
    EXPECT_EQ(up, QColor(0x99, 0xCC, 0xFF));

    button.setLatched(true);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(60, 12));
    EXPECT_TRUE(button.latched()); // a click leaves the latch to the handler
    const QColor down = button.grab().toImage().pixelColor(4, 20);
    // Compared through rgb(), which has 8 bits a channel like the grabbed pixel; darker() works in
    // finer steps, so whole QColor objects could differ.
    EXPECT_EQ(down.rgb(), QColor(0x99, 0xCC, 0xFF).darker(112).rgb());

    button.setLatched(false);
    EXPECT_EQ(button.grab().toImage().pixelColor(4, 20), up);
}

// The ratio of black to white is (1 + 0.05) / (0 + 0.05) = 21, the upper limit; a colour against
// itself gives 1, the lower one.
TEST(ButtonPlusColour, ContrastAndTheReadableTextColour)
{
    EXPECT_NEAR(contrastRatio(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(0x336699, 0x336699), 1.0, 1e-9);
    // The guidelines' own example: #767676 on white is just readable.
    EXPECT_NEAR(contrastRatio(0x767676, 0xFFFFFF), 4.54, 0.01);
    // On the red 0x0000C4 the wished 0x404040 reaches a ratio of about 1.7 and white about 6.3, so
    // white replaces it. On 0x808080 black already reaches about 5.3 and stays.
    const struct {
        int face, text, shown;
    } cases[] = {
        {0xE0E0E0, 0x404040, 0x404040}, // readable: kept
        {0x0000C4, 0x404040, 0xFFFFFF}, // dark red: white
        {0x0080FF, 0x404040, 0x000000}, // orange: black
        {0x808080, 0x000000, 0x000000},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(readableTextColour(c.face, c.text), c.shown) << std::hex << c.face;
        EXPECT_GE(contrastRatio(c.face, c.shown), kReadableContrast);
    }
}

// The first paragraph and the one numbered kept come before the rest. With two lines for name,
// room and memo, the name is cut to one line, the room keeps its own and the memo is dropped. With
// a single line the first paragraph gets it, even over the kept one.
TEST(CaptionFit, LinesThatDoNotFitGiveWayToTheKeptOne)
{
    QFont font(QStringLiteral("NanumGothic"));
    font.setPointSizeF(9);
    const QFontMetrics fm(font);
    const int h = fm.height();
    const QString name = QStringLiteral("한국 미분방정식 연습 세미나 심화");
    const QString ell = QStringLiteral("…");
    const struct {
        const char *what;
        QString text;
        int lines; // of room
        int kept;
        QList<int> paragraphs; // of the lines drawn, top to bottom
    } cases[] = {
        {"everything fits", QStringLiteral("가\n14-233"), 3, 1, {0, 1}},
        {"name cut short, room whole", name + QStringLiteral("\n14-233"), 2, 1, {0, 1}},
        {"a memo without a line", name + QStringLiteral("\n14-233\n시험"), 2, 1, {0, 1}},
        {"a memo with a line", name + QStringLiteral("\n14-233\n시험"), 3, 1, {0, 1, 2}},
        {"one line: the name's", name + QStringLiteral("\n14-233"), 1, 1, {0}},
        {"a room of two lines in two: the name keeps one", QStringLiteral("가\n학생회관 2층 동아리방 건너편 창고"), 2, 1, {0, 1}},
        {"code line first, room third", QStringLiteral("1035.041 009\n") + name + QStringLiteral("\n14-233\n김교수"), 3, 2, {0, 1, 2}},
        {"an empty room takes no line", name + QStringLiteral("\n"), 1, 1, {0}},
        {"no room for a line", QStringLiteral("가\n14-233"), 0, 1, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Half a line is spare, so exactly c.lines lines fit; for 0 lines the room is h / 2 high
        // and nothing may be drawn.
        const QRect room(3, 1, 91, c.lines * h + h / 2);
        const QList<CaptionLine> lines = fitCaption(c.text, font, room, c.kept);
        QList<int> paragraphs;
        for (const CaptionLine &line : lines) {
            paragraphs << line.paragraph;
            EXPECT_TRUE(room.contains(line.box));
            EXPECT_EQ(line.box.height(), h);
            EXPECT_LE(fm.horizontalAdvance(line.text), line.box.width());
        }
        EXPECT_EQ(paragraphs, c.paragraphs);
        const QStringList given = c.text.split(QLatin1Char('\n'));
        for (const CaptionLine &line : lines) {
            if (line.paragraph == c.kept && fm.horizontalAdvance(given[c.kept]) <= room.width()) {
                EXPECT_EQ(line.text, given[c.kept]);
            } else if (line.paragraph == c.kept) { // a room of two lines given one
                // chopped(1) takes off the ellipsis, and what remains must be the start of the
                // paragraph.
                EXPECT_TRUE(line.text.endsWith(ell) && given[c.kept].startsWith(line.text.chopped(1)))
                    << line.text.toStdString();
            } else {
                // Other paragraphs may be whole, cut or wrapped; a wrapped line is a piece from
                // within its paragraph.
                EXPECT_TRUE(line.text == given[line.paragraph] || line.text.endsWith(ell)
                            || given[line.paragraph].contains(line.text))
                    << line.text.toStdString();
            }
        }
        // Lines stand one under the other, centred in the room.
        for (int i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].box.top(), lines[i - 1].box.bottom() + 1);
        if (!lines.isEmpty()) {
            // The gaps above and below may differ by one pixel when the spare height is odd.
            EXPECT_LE(std::abs((lines.first().box.top() - room.top()) - (room.bottom() - lines.last().box.bottom())), 1);
        }
    }
    // A cut name ends in "…" on its last line.
    const QList<CaptionLine> cut = fitCaption(name + QStringLiteral("\n14-233"), font, QRect(3, 1, 91, 2 * h), 1);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_TRUE(cut[0].text.endsWith(ell)) << cut[0].text.toStdString();
    EXPECT_EQ(cut[1].text, QStringLiteral("14-233"));
}
