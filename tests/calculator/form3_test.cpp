// Virtual semesters and courses: the entry window reached through ButtonPlus1, its kinds, checks
// and messages, the rows it puts at the top of the sheet with their sums, and their removal by
// double-click.
#include "calculator/Form3.h"
#include "calculator/SheetWindow.h"
#include "calculator/core/WhatIfSums.h"
#include "platform/ButtonPlus.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace calculator;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QString kLimitTitle = QStringLiteral("최대이수학점 초과");
const QString kWrongTitle = QStringLiteral("잘못된 입력입니다.");
const QString kCourseTitle = QStringLiteral("가상 강의 추가 오류");

} // namespace

// Tests run through enter(): semester() and course() build their act on it, and a test passes its
// own lambda when it must look at the window. Form3 is reachable only inside that act, so what a
// test wants to compare afterwards has to be copied out there. The results are then read from w,
// the sheet window.
class Form3Test : public SheetWindow {
protected:
    // ButtonPlus1, then the act in the entry window once it is shown; whether it closed.
    bool enter(std::function<void(Form3 &)> act)
    {
        // Stays false if the act never runs, so a false result means either that the window
        // refused the entry or that it never appeared.
        bool closed = false;
        // Registered before the click below, because the lambda holds references to act and
        // closed, which live only until this function returns. The act therefore has to run during
        // that click.
        onModal<Form3>([&](Form3 &f) {
            act(f);
            closed = !f.isVisible();
        });
        QTest::mouseClick(w.ButtonPlus1, Qt::LeftButton);
        return closed;
    }
    // The order is major credits, other credits, major average, other average. {"18", "3", "3.5",
    // "4.3"} means 18 major credits at 3.5 and 3 other credits at 4.3.
    static void typeBoxes(Form3 &f, const std::array<const char *, 4> &texts)
    {
        const std::array<QLineEdit *, 4> boxes{f.Text1, f.Text2, f.Text3, f.Text4};
        for (size_t i = 0; i < boxes.size(); ++i) {
            // Typed or pasted: the test's own keys know no Korean.
            boxes[i]->clear();
            boxes[i]->insert(QString::fromUtf8(texts[i]));
        }
    }
    static QStringList boxTexts(Form3 &f) { return {f.Text1->text(), f.Text2->text(), f.Text3->text(), f.Text4->text()}; }
    // A semester of the kind's button with the four boxes typed; whether the window closed.
    bool semester(platform::ButtonPlus *Form3::*kind, const std::array<const char *, 4> &texts)
    {
        // The kind arrives as a pointer to member because no Form3 exists yet when the test names
        // the button; it is applied to the form once the act receives one. The kind is clicked
        // before typing, since the semester frames start out disabled.
        return enter([&](Form3 &f) {
            QTest::mouseClick(f.*kind, Qt::LeftButton);
            typeBoxes(f, texts);
            QTest::mouseClick(f.ButtonPlus4, Qt::LeftButton);
        });
    }
    // A single course: major or not (or neither), the credit option (0 for none), the grade.
    bool course(platform::ButtonPlus *Form3::*major, int credits, const char *grade)
    {
        return enter([&](Form3 &f) {
            QTest::mouseClick(f.ButtonPlus5, Qt::LeftButton);
            if (major)
                QTest::mouseClick(f.*major, Qt::LeftButton);
            // Option2 counts from 0 while credits count from 1, so 3 credits click Option2[2]. The
            // click goes near the left edge, where a radio button has its indicator, since the
            // centre of a wide one may lie outside the part that reacts.
            if (credits)
                QTest::mouseClick(f.Option2[size_t(credits - 1)], Qt::LeftButton, {}, QPoint(4, 8));
            // A text that is not in the list gives index -1, which leaves the box without a
            // selection instead of failing here, so a misspelt grade shows up only as a refused
            // entry.
            f.Combo1->setCurrentIndex(f.Combo1->findText(QString::fromUtf8(grade)));
            QTest::mouseClick(f.ButtonPlus4, Qt::LeftButton);
        });
    }
    // The cells of one column from row 1 to the last row inclusive. Index 0 of the list is sheet
    // row 1, so mid(0, n) gives the n rows nearest the top.
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 1; r <= w.grdThis->rows(); ++r)
            out << w.grdThis->cellText(r, c);
        return out;
    }
};

TEST_F(Form3Test, OpensWithNothingChosen)
{
    EXPECT_FALSE(w.ButtonPlus1->isEnabled());
    take(pages::workedBlank());
    ASSERT_TRUE(w.ButtonPlus1->isEnabled());
    ScriptedDialogs dialogs;
    // One answer for each of the two openings, as both press ButtonPlus4 without a kind.
    dialogs.answer(platform::vbOK).answer(platform::vbOK);
    const bool closed = enter([&](Form3 &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("가상 학기 성적 입력"));
        EXPECT_EQ(f.entrykind, 0);
        // 0 means that neither major button has been pressed; the buttons set 1 or 2.
        EXPECT_EQ(f.majorchoice, 0);
        EXPECT_EQ(f.FramePlus1->title(), QStringLiteral("가상 이수 학기/강의 선택"));
        EXPECT_EQ(f.FramePlus4->title(), QStringLiteral("단일 강의 가상 이수 입력"));
        EXPECT_EQ(f.ButtonPlus4->caption(), QStringLiteral("가상 학기/강의 넣기"));
        EXPECT_EQ(f.Label5->text(),
                  QStringLiteral("전공 수업의 학점과 그 외 수업의 학점을 합한 값은 최대이수학점을 초과하실 수 없습니다."));
        for (QGroupBox *frame : {f.FramePlus2, f.FramePlus3, f.FramePlus4})
            EXPECT_FALSE(frame->isEnabled()) << frame->objectName().toStdString();
        EXPECT_TRUE(f.FramePlus1->isEnabled());
        EXPECT_EQ(boxTexts(f), (QStringList{"", "", "", ""}));
        EXPECT_EQ(f.Combo1->count(), 13);
        EXPECT_EQ(f.Combo1->currentText(), QString());
        EXPECT_EQ(f.Option2[4]->text(), QStringLiteral("5학점"));
        // Without a kind the press only brings up the message, and the window has to stay open.
        QTest::mouseClick(f.ButtonPlus4, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // A kind chosen now is gone when the window is opened again.
        QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
        f.reject();
    });
    EXPECT_TRUE(closed);
    enter([&](Form3 &f) {
        // Both the stored kind and the look of its button have to be reset, otherwise a kind left
        // over from the last opening could be used unseen.
        EXPECT_EQ(f.entrykind, 0);
        EXPECT_FALSE(f.ButtonPlus1->latched());
        QTest::mouseClick(f.ButtonPlus4, Qt::LeftButton);
    });
    ASSERT_EQ(dialogs.calls().size(), 2u);
    for (const DialogCall &call : dialogs.calls())
        expectMessage(call, QStringLiteral("학기의 종류를 선택해 주세요."), QStringLiteral("가상 학기 입력 오류"),
                      MsgButtons::OK, MsgIcon::Exclamation);
    // Closed by its close box, the window added nothing.
    EXPECT_EQ(w.grdThis->rows(), 4);
    EXPECT_EQ(virtualLabels(), (QStringList{"9", "2.12", "6", "1.5"}));
}

TEST_F(Form3Test, KindButtons)
{
    take(pages::workedBlank());
    enter([&](Form3 &f) {
        // For the semester kinds the number is also the credit limit named in the note: 21, 9 and
        // 6. The single course has 5, which is not a limit. Its expected note is the same 9-credit
        // text as that of the kind clicked just before it, so keep its entry right after
        // ButtonPlus2.
        const struct {
            platform::ButtonPlus *button;
            int kind;
            const char *note;
            bool semester;
        } kinds[] = {
            {f.ButtonPlus1, 21, "전공 수업의 학점과 그 외 수업의 학점을 합한 값은 21학점을 초과하실 수 없습니다.", true},
            {f.ButtonPlus2, 9, "전공 수업의 학점과 그 외 수업의 학점을 합한 값은 9학점을 초과하실 수 없습니다.", true},
            {f.ButtonPlus5, 5, "전공 수업의 학점과 그 외 수업의 학점을 합한 값은 9학점을 초과하실 수 없습니다.", false},
            {f.ButtonPlus3, 6, "전공 수업의 학점과 그 외 수업의 학점을 합한 값은 6학점을 초과하실 수 없습니다.", true},
        };
        // A semester kind comes first so that Text1 can take the key. The typed 3 then has to
        // survive the whole loop, including the single course kind, which disables the semester
        // frames.
        QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
        QTest::keyClicks(f.Text1, QStringLiteral("3"));
        for (const auto &k : kinds) {
            QTest::mouseClick(k.button, Qt::LeftButton);
            EXPECT_EQ(f.entrykind, k.kind);
            EXPECT_EQ(f.Label5->text(), QString::fromUtf8(k.note)) << k.kind;
            EXPECT_EQ(f.FramePlus2->isEnabled(), k.semester) << k.kind;
            EXPECT_EQ(f.FramePlus3->isEnabled(), k.semester) << k.kind;
            EXPECT_EQ(f.FramePlus4->isEnabled(), !k.semester) << k.kind;
            // Checks the latch of the other buttons too, so a kind that fails to release its
            // predecessor is caught.
            for (const auto &other : kinds)
                EXPECT_EQ(other.button->latched(), other.button == k.button) << k.kind << " " << other.kind;
        }
        // What was typed stays across kinds.
        EXPECT_EQ(f.Text1->text(), QStringLiteral("3"));
        // The loop ends on a semester kind, which leaves FramePlus4 disabled, so the single course
        // kind is chosen again before the major buttons are tried.
        QTest::mouseClick(f.ButtonPlus5, Qt::LeftButton);
        QTest::mouseClick(f.ButtonPlus7, Qt::LeftButton);
        // 1 stands for a course outside the major and 2 for a major course, as the rows added in
        // SingleMajorCourse show.
        EXPECT_EQ(f.majorchoice, 1);
        EXPECT_TRUE(f.ButtonPlus7->latched());
        QTest::mouseClick(f.ButtonPlus6, Qt::LeftButton);
        EXPECT_EQ(f.majorchoice, 2);
        EXPECT_TRUE(f.ButtonPlus6->latched());
        EXPECT_FALSE(f.ButtonPlus7->latched());
    });
}

TEST_F(Form3Test, SingleMajorCourse)
{
    take(pages::workedBlank());
    // Opens the grade chooser on row 3 first, so that the new row pushes an open chooser's cell
    // down.
    click(3, Hak2);
    ASSERT_EQ(shownChooser(), w.Combo1);
    ASSERT_TRUE(course(&Form3::ButtonPlus6, 3, "B+"));
    // The chooser does not stay over a cell whose row has moved down.
    EXPECT_EQ(shownChooser(), nullptr);
    ASSERT_EQ(w.grdThis->rows(), 5);
    // The grade is kept as points only: B+ becomes 3.3 in Hak3, and the letter appears nowhere in
    // the row.
    EXPECT_EQ(rowTexts(1), (QStringList{"가상추가강의", "", "", "가상추가 전공 강의", "전공", "", "3", "", "3.3", "", ""}));
    EXPECT_EQ(w.grdThis->cellAlignment(1, Name), platform::CellAlign::Left);
    EXPECT_EQ(w.grdThis->cellAlignment(1, Hak1), platform::CellAlign::Centre);
    EXPECT_EQ(w.grdThis->cellText(2, Name), QStringLiteral("대학 영어"));
    // The major part had 6 credits at 1.5, that is 9 points; 3 × 3.3 adds 9.9, and 18.9 / 9 is
    // 2.1. Overall, 17 points over 8 counted credits become 26.9 / 11 = 2.445, shown as 2.44
    // because averages are cut to two decimals, not rounded.
    EXPECT_EQ(virtualLabels(), (QStringList{"12", "2.44", "9", "2.1"}));
    EXPECT_EQ(textColour(w.v2), darkRed());
    // A single course adds credits but no semester.
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("2"));
    // A virtual row opens no chooser.
    for (int c : {int(Hak2), int(Name), int(Att), int(Hak3)}) {
        click(1, c);
        EXPECT_EQ(shownChooser(), nullptr) << c;
    }
    // Not major, an F: the totals alone.
    ASSERT_TRUE(course(&Form3::ButtonPlus7, 1, "F"));
    EXPECT_EQ(rowTexts(1), (QStringList{"가상추가강의", "", "", "가상추가 전공 외 강의", "기타", "", "1", "", "0", "", ""}));
    // The F brings no points, yet its credit counts in the total and in the divisor: 26.9 / 12 =
    // 2.241. The major figures stay as they were.
    EXPECT_EQ(virtualLabels(), (QStringList{"13", "2.24", "9", "2.1"}));
}

TEST_F(Form3Test, SingleCourseRefusalsInOrder)
{
    take(pages::workedBlank());
    // Each case leaves out one choice and makes the other two, so its message can come only from
    // the missing one.
    const struct {
        platform::ButtonPlus *Form3::*major;
        int credits;
        const char *grade, *message;
    } cases[] = {
        {nullptr, 3, "A+", "전공인지 아닌지를 선택하지 않으셨습니다."},
        {&Form3::ButtonPlus6, 0, "A+", "가상으로 입력할 강의의 수강 학점을 선택하지 않으셨습니다."},
        {&Form3::ButtonPlus7, 2, "", "가상으로 입력할 강의의 성적을 선택하지 않으셨습니다."},
    };
    for (const auto &c : cases) {
        // Made anew for each case, so that the call count below starts from zero.
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        EXPECT_FALSE(course(c.major, c.credits, c.grade)) << c.message;
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], QString::fromUtf8(c.message), kCourseTitle, MsgButtons::OK, MsgIcon::Exclamation);
    }
    EXPECT_EQ(w.grdThis->rows(), 4);
}

TEST_F(Form3Test, RegularSemesterChecks)
{
    take(pages::workedBlank());
    // 21 + 0.5 passes the limit of 21, whereas 18 + 3 reaches it exactly and gets as far as the
    // averages, where 4.31 and 5 exceed 4.3. A negative number or one with text behind it, such as
    // 3학점, is refused as a wrong value of its own box.
    const struct {
        std::array<const char *, 4> typed;
        QString message, title;
        // Blank boxes are filled with "0" even when the entry is refused, while rejected text
        // stays as typed for the user to correct.
        QStringList shown; // the boxes afterwards
    } refusals[] = {
        {{"21", "0.5", "", ""}, QStringLiteral("21학점 이상 입력하실 수 없습니다."), kLimitTitle, {"21", "0.5", "0", "0"}},
        {{"18", "3", "4.31", "3"}, QStringLiteral("잘못된 전공평균평점을 입력하셨습니다. 다시 입력해 주세요."), kWrongTitle,
         {"18", "3", "4.31", "3"}},
        {{"18", "", "3", "5"}, QStringLiteral("잘못된 전공 외 평균평점을 입력하셨습니다. 다시 입력해 주세요."), kWrongTitle,
         {"18", "0", "3", "5"}},
        {{"-3", "3", "3", "3"}, QStringLiteral("잘못된 전공이수학점을 입력하셨습니다. 다시 입력해 주세요."), kWrongTitle,
         {"-3", "3", "3", "3"}},
        {{"3학점", "3", "3", "3"}, QStringLiteral("잘못된 전공이수학점을 입력하셨습니다. 다시 입력해 주세요."), kWrongTitle,
         {"3학점", "3", "3", "3"}},
        {{"3", "2", "3", "3.5점"}, QStringLiteral("잘못된 전공 외 평균평점을 입력하셨습니다. 다시 입력해 주세요."), kWrongTitle,
         {"3", "2", "3", "3.5점"}},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.message.toStdString());
        ScriptedDialogs dialogs;
        dialogs.answer(platform::vbOK);
        QStringList shown;
        EXPECT_FALSE(enter([&](Form3 &f) {
            QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
            typeBoxes(f, r.typed);
            QTest::mouseClick(f.ButtonPlus4, Qt::LeftButton);
            // Read inside the act, while the form is still there to be asked.
            shown = boxTexts(f);
        }));
        ASSERT_EQ(dialogs.calls().size(), 1u);
        expectMessage(dialogs.calls()[0], r.message, r.title, MsgButtons::OK, MsgIcon::Exclamation);
        EXPECT_EQ(shown, r.shown);
    }
    // Nothing was added by any of them.
    EXPECT_EQ(w.grdThis->rows(), 4);
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("2"));
    EXPECT_EQ(virtualLabels(), (QStringList{"9", "2.12", "6", "1.5"}));

    // The limit itself and an average of 4.3 are accepted.
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"21", "0", "4.3", ""}));
    // The other part was "0" credits, so only the major part gets a row.
    EXPECT_EQ(rowTexts(1), (QStringList{"가상추가학기", "", "", "가상추가 전공수업들", "전공", "", "21", "", "4.3", "", ""}));
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("3"));
}

TEST_F(Form3Test, SemesterRowsAndCounts)
{
    take(pages::workedBlank());
    // Both parts: the other part above the major part.
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"18", "3", "3.5", "4.3"}));
    // The part added last stands in row 1, which is why the list starts with the non-major row.
    EXPECT_EQ(column(Name).mid(0, 2), (QStringList{"가상추가 전공 외 수업들", "가상추가 전공수업들"}));
    EXPECT_EQ(column(Hak1).mid(0, 2), (QStringList{"3", "18"}));
    EXPECT_EQ(column(Hak3).mid(0, 2), (QStringList{"4.3", "3.5"}));
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("3"));
    // The points are 17 from the transcript, 18 × 3.5 = 63 and 3 × 4.3 = 12.9. The credit label
    // says 30 but the divisor is 29, because one transcript credit counts towards the total and
    // not towards the average.
    EXPECT_EQ(virtualLabels(), (QStringList{"30", "3.2", "24", "3"})); // 92.9 / 29 and 72 / 24

    // Both "0": no row, but one semester more; a summer term of "0" and "0" changes nothing.
    const int rows = w.grdThis->rows();
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"0", "0", "", ""}));
    EXPECT_EQ(w.grdThis->rows(), rows);
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("4"));
    ASSERT_TRUE(semester(&Form3::ButtonPlus2, {"0", "0", "", ""}));
    EXPECT_EQ(w.grdThis->rows(), rows);
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("4"));

    // "0.0" is not "0": a row of no credits.
    ASSERT_TRUE(semester(&Form3::ButtonPlus3, {"0.0", "0", "3", ""}));
    // The test for "no part" compares the text, so "0.0" gets through, and the row then shows the
    // number as 0.
    EXPECT_EQ(rowTexts(1), (QStringList{"가상추가계절", "", "", "가상추가 전공수업들", "전공", "", "0", "", "3", "", ""}));
    EXPECT_EQ(w.grdThis->rows(), rows + 1);
    // Entries made with ButtonPlus3 do not raise the semester count, even when they add a row.
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("4"));
}

TEST_F(Form3Test, FractionalCreditsAreRoundedAndTakenBack)
{
    take(pages::workedBlank());
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"0", "10", "", "3"}));
    EXPECT_EQ(w.v1->text(), QStringLiteral("19"));
    ASSERT_TRUE(semester(&Form3::ButtonPlus2, {"0", "2.5", "", "3"}));
    // 19 + 2.5 is 21.5, shown as 22, while the row itself keeps 2.5.
    EXPECT_EQ(w.v1->text(), QStringLiteral("22"));
    EXPECT_EQ(w.grdThis->cellText(1, Hak1), QStringLiteral("2.5"));
    doubleClick(1, Name);
    // The rounded total is what gets carried on: 22 - 2.5 = 19.5, which rounds to 20. An unrounded
    // sum would have come back to 19, so adding and removing a fractional row need not restore the
    // old total.
    EXPECT_EQ(w.v1->text(), QStringLiteral("20"));
    EXPECT_EQ(w.grdThis->cellText(1, Hak1), QStringLiteral("10"));
}

TEST_F(Form3Test, RemovalByDoubleClick)
{
    take(pages::workedBlank());
    // A transcript row stays.
    doubleClick(1, Name);
    EXPECT_EQ(w.grdThis->rows(), 4);
    EXPECT_EQ(virtualLabels(), (QStringList{"9", "2.12", "6", "1.5"}));

    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"3", "0", "4", ""}));
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"0", "6", "", "2"}));
    ASSERT_TRUE(semester(&Form3::ButtonPlus3, {"3", "0", "3", ""}));
    ASSERT_TRUE(course(&Form3::ButtonPlus6, 2, "A0"));
    EXPECT_EQ(column(When).mid(0, 4), (QStringList{"가상추가강의", "가상추가계절", "가상추가학기", "가상추가학기"}));
    // The transcript's 2 plus the two regular semesters; the ButtonPlus3 entry and the single
    // course add none.
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("4"));

    const struct {
        const char *when;
        const char *vhakgis;
        // vaddcount is the running number of regular-semester rows removed. It moves only for
        // 가상추가학기 rows, and vhakgis drops when it reaches 2, whether or not the two rows were
        // entered together.
        qint16 vaddcount;
        // With the course gone, 17 + 12 + 12 + 9 = 50 points over 20 credits give 2.5. Without the
        // 9 points of the next row it is 41 / 17 = 2.41, then 29 / 11 = 2.63, and at the end the
        // transcript's own 17 / 8 = 2.12.
        QStringList labels;
    } removals[] = {
        {"가상추가강의", "4", 0, {"21", "2.5", "12", "2.5"}},
        {"가상추가계절", "4", 0, {"18", "2.41", "9", "2.33"}},
        {"가상추가학기", "4", 1, {"12", "2.63", "9", "2.33"}}, // the other part
        {"가상추가학기", "3", 2, {"9", "2.12", "6", "1.5"}},   // the second one takes a semester off
    };
    for (const auto &r : removals) {
        // Row 1 is always the next to go, since the rows below move up. The assertion stops the
        // test before it works on a row it did not expect.
        ASSERT_EQ(w.grdThis->cellText(1, When), QString::fromUtf8(r.when));
        // Uses the credit cell where other tests use the name cell, so removal must not depend on
        // that one column.
        doubleClick(1, Hak1);
        EXPECT_EQ(w.vhakgis->text(), QString::fromUtf8(r.vhakgis)) << r.when;
        EXPECT_EQ(w.gradestats.vaddcount, r.vaddcount) << r.when;
        EXPECT_EQ(virtualLabels(), r.labels) << r.when;
    }
    EXPECT_EQ(w.grdThis->rows(), 4);
}

TEST_F(Form3Test, RemaindersOfRepeatedChangesNeverShow)
{
    // Points of a virtual semester, a new grade, the semester taken out and the grade taken back
    // leave a remainder in the major points; with the last major course ignored it is all
    // there is, and the average shows 0, not an exponent text and no message.
    ScriptedDialogs dialogs;
    take(pages::workedBlank());
    // 0.06 has no exact binary form, so adding it and later subtracting it around another change
    // need not cancel out completely.
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"1", "0", "0.06", ""}));
    // This is the course that sits in row 3 without the virtual row. After the removal below it is
    // back in row 3, where its grade is changed again.
    click(4, Hak2);
    choose(w.Combo1, QStringLiteral("A+"));
    doubleClick(1, Name);
    click(3, Hak2);
    choose(w.Combo1, QStringLiteral("F"));
    click(4, Name);
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    // Guards the test itself: with no remainder left, the "0" expected next would prove nothing.
    EXPECT_NE(w.gradestats.vmajorpoints, 0);
    EXPECT_EQ(w.v4->text(), QStringLiteral("0"));
    EXPECT_TRUE(dialogs.calls().empty());
}

TEST_F(Form3Test, RemovalLeavingNoMajorCreditsKeepsTheMajorAverage)
{
    // A sheet without major courses: a virtual major course shows a major average, its removal
    // leaves no major credits and the average keeps its text.
    take(pages::page({pages::semester("2014-1학기"), pages::tableHeader(), QStringLiteral("033.019 가 교양 3 A0 - - ")}));
    EXPECT_EQ(virtualLabels(), (QStringList{"3", "4", "0", ""}));
    ASSERT_TRUE(course(&Form3::ButtonPlus6, 2, "B0"));
    // 3 × 4 + 2 × 3 = 18 points over 5 credits give 3.6, and the major part alone gives 6 / 2 = 3.
    EXPECT_EQ(virtualLabels(), (QStringList{"5", "3.6", "2", "3"}));
    doubleClick(1, Name);
    // The major credits return to 0 but the last text does not return to blank: with nothing to
    // divide by, the label keeps its 3.
    EXPECT_EQ(virtualLabels(), (QStringList{"3", "4", "0", "3"}));
    EXPECT_EQ(w.gradestats.vmajorgpacredits, 0);
}

TEST_F(Form3Test, RemovedSemesterRowsAreCountedAcrossSaveAndOpen)
{
    take(pages::workedBlank());
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"3", "0", "4", ""}));
    ASSERT_TRUE(semester(&Form3::ButtonPlus1, {"3", "0", "4", ""}));
    doubleClick(1, Name);
    // Two entries raised the count from 2 to 4. The first removal only moves vaddcount to 1, and
    // it is this half-finished pair that the file has to carry.
    EXPECT_EQ(w.vhakgis->text(), QStringLiteral("4"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("계획.tvl2"));
    ScriptedDialogs dialogs;
    // The same path twice: the first answer serves the save in w, the second the opening in f.
    dialogs.answerFile(file).answerFile(file);
    w.MNUFile[2]->trigger();
    // A second window, so that the count can reach it only through the file.
    Form1 f;
    f.Load(QString());
    f.show();
    f.MNUFile[1]->trigger();
    ASSERT_EQ(f.grdThis->rows(), 5);
    EXPECT_EQ(f.gradestats.vaddcount, 1);
    // The loaded averages take their colours as they are written.
    EXPECT_EQ(f.v2->text(), QStringLiteral("2.63"));
    EXPECT_EQ(textColour(f.v2), darkRed());
    // The second regular-semester row removed, in the opened sheet, takes a semester off.
    QTest::mouseDClick(f.grdThis->viewport(), Qt::LeftButton, {}, f.grdThis->cellRect(1, Name).center());
    EXPECT_EQ(f.gradestats.vaddcount, 2);
    // Had the file lost the count, this removal would pass for the first of a pair and the label
    // would stay at 4.
    EXPECT_EQ(f.vhakgis->text(), QStringLiteral("3"));
    EXPECT_EQ(f.grdThis->rows(), 4);
}
