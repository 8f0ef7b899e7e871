// What-if editing in the calculator's window: the chooser a click opens over its cell, a new
// grade, a course left out and taken back, a category change, and the colours of v2 and v4.
#include "calculator/SheetWindow.h"
#include "calculator/core/WhatIfSums.h"
#include "support/TextFit.h"

using namespace calculator;

namespace {

// Courses whose choosers differ: 2010 and 2005 grades, the two electives, a pass/fail elective
// of a major with a capital in its title, a title holding S and P, a U course.
QString choicesPage()
{
    return pages::page({pages::semester("2010-1학기"), pages::tableHeader(),
                        QStringLiteral("300.101 신호 전선 전기공학부 3 B- - - "),
                        QStringLiteral("300.102 회로 전선 전기공학부 3 C+ - - "),
                        QStringLiteral("033.101 글쓰기 일선 3 B0 - - "), QStringLiteral("041.102 체육A 전선 전기공학부 1 S - - "),
                        QStringLiteral("041.103 PSpice 실습 교양 2 A0 - - "), pages::semester("2005-2학기"),
                        pages::tableHeader(), QStringLiteral("033.001 고전 교양 3 A+ - - "),
                        QStringLiteral("041.001 합창 교양 1 U ")});
}

const QStringList kWorkedVirtual = {"9", "2.12", "6", "1.5"};

} // namespace

class WhatIfTest : public SheetWindow {};

TEST_F(WhatIfTest, NewGradeForTheFailedCourse)
{
    take(pages::workedBlank());
    EXPECT_EQ(textColour(w.v2), buttonText());
    click(3, Hak2);
    ASSERT_EQ(shownChooser(), w.Combo1);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("F"));
    // The chooser lies over the cell it was opened on.
    const QRect cell = w.grdThis->cellRect(3, Hak2);
    const QPoint at = w.grdThis->viewport()->mapTo(w.Combo1->parentWidget(), cell.topLeft());
    EXPECT_EQ(w.Combo1->geometry().topLeft(), at + QPoint(0, 1));
    // It covers the cell, and more where its choices need more (ChoosersShowEveryChoiceWhole…).
    EXPECT_GE(w.Combo1->width(), cell.width());
    // Opening it changed nothing.
    EXPECT_EQ(virtualLabels(), kWorkedVirtual);

    choose(w.Combo1, QStringLiteral("A0"));
    EXPECT_EQ(rowTexts(3), (QStringList{"2012-2학기", "300.201", "", "회로이론 ", "전필", "전기공학부", "3", "A0", "4.0", "", ""}));
    EXPECT_EQ(w.grdThis->cellBackColor(3, Hak3), 8454016);
    EXPECT_EQ(w.grdThis->cellForeColor(3, Name), 192);
    EXPECT_EQ(w.grdThis->cellAlignment(3, Hak2), platform::CellAlign::Centre);
    EXPECT_EQ(w.grdThis->cellAlignment(3, Hak3), platform::CellAlign::Centre);
    EXPECT_EQ(virtualLabels(), (QStringList{"9", "3.62", "6", "3.5"}));
    EXPECT_EQ(currentLabels(), (QStringList{"9", "2.12", "6", "1.5"}));
    EXPECT_EQ(textColour(w.v2), darkRed());
    EXPECT_EQ(textColour(w.v4), darkRed());

    // Elsewhere the chooser goes; on that row it opens again, the grade now being one of 2012
    // above C+ that only the change colour lets through.
    click(1, Fullnum);
    EXPECT_EQ(shownChooser(), nullptr);
    click(3, Hak2);
    ASSERT_EQ(shownChooser(), w.Combo1);
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("A0"));
    // Back to F: equal to the current averages again.
    choose(w.Combo1, QStringLiteral("F"));
    EXPECT_EQ(virtualLabels(), kWorkedVirtual);
    EXPECT_EQ(textColour(w.v2), buttonText());
    EXPECT_EQ(textColour(w.v4), buttonText());
    EXPECT_EQ(w.grdThis->cellForeColor(3, Name), kChangeText);
}

TEST_F(WhatIfTest, IgnoreAndRestoreGiveEverythingBack)
{
    take(pages::workedBlank());
    click(3, Hak2);
    choose(w.Combo1, QStringLiteral("A0"));
    const GradeStats changed = w.gradestats;
    const QStringList changedLabels = virtualLabels();

    click(3, Name);
    ASSERT_EQ(shownChooser(), w.Combo2);
    EXPECT_EQ(w.Combo2->currentText(), QStringLiteral("회로이론 "));
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    EXPECT_EQ(w.grdThis->cellBackColor(3, Name), 8438015);
    EXPECT_EQ(virtualLabels(), (QStringList{"6", "3.4", "3", "3"}));
    const GradeStats ignored = w.gradestats;
    // A second ignore changes the sums no more.
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    EXPECT_EQ(w.gradestats, ignored);
    EXPECT_EQ(virtualLabels(), (QStringList{"6", "3.4", "3", "3"}));
    // An ignored course opens no grade chooser.
    click(3, Hak2);
    EXPECT_EQ(shownChooser(), nullptr);

    click(3, Name);
    choose(w.Combo2, QStringLiteral("원래대로 반영"));
    EXPECT_EQ(w.gradestats, changed);
    EXPECT_EQ(virtualLabels(), changedLabels);
    EXPECT_EQ(w.grdThis->cellBackColor(3, Name), w.grdThis->cellBackColor(3, Subnum));
    EXPECT_EQ(w.grdThis->cellForeColor(3, Name), kChangeText);
    EXPECT_EQ(currentLabels(), (QStringList{"9", "2.12", "6", "1.5"}));
    // Text typed into the chooser is neither of its items: nothing happens, nothing is added.
    QTest::keyClicks(w.Combo2, QStringLiteral("xyz"));
    QTest::keyClick(w.Combo2, Qt::Key_Return);
    EXPECT_EQ(w.Combo2->count(), 2);
    EXPECT_EQ(w.gradestats, changed);

    // A pass course left out takes its credit from v1 alone.
    click(2, Name);
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    EXPECT_EQ(virtualLabels(), (QStringList{"8", "3.62", "6", "3.5"}));
}

// Every course can be left out, whatever capitals its title holds: the title's chooser opens and
// the course's credits leave v1, its points the average.
TEST_F(WhatIfTest, ACourseWhoseTitleHoldsSUOrPCanBeLeftOut)
{
    const struct {
        const char *line;
        QStringList left; // v1 to v4 once the course is left out
    } cases[] = {
        {"033.080 SQL 응용 교양 3 A0 - - ", {"3", "2", "0", ""}},
        {"033.081 Python 교양 3 A0 - - ", {"3", "2", "0", ""}},
        {"041.073 UNIX 실습 교양 1 S ", {"3", "2", "0", ""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        take(pages::page({pages::semester("2013-1학기"), pages::tableHeader(), QString::fromUtf8(c.line),
                          QStringLiteral("033.082 국어 교양 3 C0 - - ")}));
        ASSERT_EQ(w.grdThis->rows(), 2);
        click(1, Name);
        ASSERT_EQ(shownChooser(), w.Combo2);
        choose(w.Combo2, QStringLiteral("이 강의를 무시"));
        EXPECT_EQ(w.grdThis->cellBackColor(1, Name), 8438015);
        EXPECT_EQ(virtualLabels(), c.left);
    }
}

TEST_F(WhatIfTest, AveragesKeepTheirTextWhenNoGradedCourseIsLeft)
{
    take(pages::workedBlank());
    const struct {
        int row;
        QStringList labels;
        QColor total;
    } steps[] = {{1, {"7", "1.5", "6", "1.5"}, darkBlue()},
                 {3, {"4", "3", "3", "3"}, darkRed()},
                 // No graded credit left: both averages keep the text they had, and their colour.
                 {4, {"1", "3", "0", "3"}, darkRed()}};
    for (const auto &s : steps) {
        click(s.row, Name);
        choose(w.Combo2, QStringLiteral("이 강의를 무시"));
        EXPECT_EQ(virtualLabels(), s.labels) << s.row;
        EXPECT_EQ(textColour(w.v2), s.total) << s.row;
    }
    EXPECT_EQ(w.gradestats.vtotalgpacredits, 0);
}

TEST_F(WhatIfTest, WhichCellOpensWhichChooser)
{
    take(choicesPage());
    ASSERT_EQ(w.grdThis->rows(), 7);
    const struct {
        int row, column;
        QComboBox *chooser;
        const char *text;
    } cases[] = {
        {1, Hak2, nullptr, ""},             // 2010 B-
        {2, Hak2, w.Combo1, "C+"},          // 2010 C+
        {6, Hak2, w.Combo1, "A+"},          // 2005 A+
        {4, Hak2, nullptr, ""},             // S
        {7, Hak2, nullptr, ""},             // U
        {4, Name, w.Combo2, "체육A "},
        {5, Name, w.Combo2, "PSpice 실습"}, // a capital S and P in a title
        {7, Name, w.Combo2, "합창 "},
        {1, Att, w.Combo3, "전선"},
        {3, Att, w.Combo3, "일선"},
        {6, Att, nullptr, ""},              // 교양
        {2, Fullnum, nullptr, ""},
        {2, Hak3, nullptr, ""},
    };
    for (const auto &c : cases) {
        click(c.row, c.column);
        QComboBox *shown = shownChooser();
        EXPECT_EQ(shown, c.chooser) << c.row << "," << c.column;
        if (shown && c.chooser) {
            EXPECT_EQ(shown->currentText(), QString::fromUtf8(c.text)) << c.row << "," << c.column;
        }
    }
    // A required major course never gets the category chooser.
    take(pages::workedBlank());
    click(3, Att);
    EXPECT_EQ(shownChooser(), nullptr);
}

TEST_F(WhatIfTest, ChoosersShowEveryChoiceWholeOverTheirNarrowCells)
{
    // The grade and category columns are narrower than a box with its arrow: a chooser showed
    // "A(" for A0. It starts at its cell and is as wide as its choices need.
    take(choicesPage());
    const struct {
        int row, column;
        QComboBox *chooser;
    } cases[] = {{6, Hak2, w.Combo1}, {1, Att, w.Combo3}};
    for (const auto &c : cases) {
        click(c.row, c.column);
        ASSERT_EQ(shownChooser(), c.chooser);
        const QRect cell = w.grdThis->cellRect(c.row, c.column);
        EXPECT_EQ(c.chooser->geometry().topLeft(),
                  w.grdThis->viewport()->mapTo(c.chooser->parentWidget(), cell.topLeft()) + QPoint(0, 1));
        EXPECT_GE(c.chooser->width(), cell.width());
        for (int i = 0; i < c.chooser->count(); ++i) {
            c.chooser->setCurrentIndex(i);
            QStringList cut;
            for (const QString &misfit : misfits(&w))
                if (misfit.contains(c.chooser->objectName()))
                    cut << misfit;
            EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
        }
    }
}

TEST_F(WhatIfTest, ArrowKeysTakeTheChooserAway)
{
    take(choicesPage());
    click(2, Hak2);
    ASSERT_EQ(shownChooser(), w.Combo1);
    QTest::keyClick(w.grdThis, Qt::Key_Up);
    EXPECT_EQ(w.grdThis->selectedRow(), 1);
    EXPECT_EQ(shownChooser(), nullptr);
}

TEST_F(WhatIfTest, SortingTakesTheChooserAway)
{
    // The rows move under a chooser, which would then sit over another course than the one a
    // choice in it changes.
    take(pages::workedBlank());
    click(3, Hak2);
    ASSERT_EQ(shownChooser(), w.Combo1);
    QTest::mouseClick(w.grdThis->viewport(), Qt::LeftButton, {}, QPoint(cellCentre(1, Name).x(), 10));
    ASSERT_NE(w.grdThis->cellText(3, Name), QStringLiteral("회로이론 "));
    EXPECT_EQ(shownChooser(), nullptr);
}

TEST_F(WhatIfTest, CategoryChangesMoveTheMajorSums)
{
    take(choicesPage());
    const GradeStats start = w.gradestats;

    click(1, Att);
    choose(w.Combo3, QStringLiteral("일선"));
    EXPECT_EQ(w.grdThis->cellText(1, Att), QStringLiteral("일선"));
    EXPECT_EQ(w.grdThis->cellBackColor(1, Att), kChangeMark);
    EXPECT_EQ(w.gradestats.vmajorcredits, start.vmajorcredits - 3);
    EXPECT_EQ(w.gradestats.vmajorgpacredits, start.vmajorgpacredits - 3);
    EXPECT_EQ(w.v3->text(), QString::number(start.vmajorcredits - 3));
    EXPECT_EQ(w.v4->text(), QStringLiteral("2.3")); // the C+ course alone
    EXPECT_EQ(textColour(w.v4), darkBlue());

    // The pass course moves the major credits only; the totals never move.
    click(4, Att);
    choose(w.Combo3, QStringLiteral("일선"));
    EXPECT_EQ(w.gradestats.vmajorcredits, start.vmajorcredits - 4);
    EXPECT_EQ(w.gradestats.vmajorgpacredits, start.vmajorgpacredits - 3);
    EXPECT_EQ(w.gradestats.vtotalcredits, start.vtotalcredits);
    EXPECT_EQ(w.gradestats.vtotalgpacredits, start.vtotalgpacredits);
    EXPECT_EQ(w.v1->text(), QString::number(start.vtotalcredits));

    // Choosing the category the cell holds changes nothing.
    const GradeStats before = w.gradestats;
    click(3, Att);
    choose(w.Combo3, QStringLiteral("일선"));
    EXPECT_EQ(w.gradestats, before);
    EXPECT_EQ(w.grdThis->cellBackColor(3, Att), platform::DefaultColour);

    // An ignored course opens the category chooser, but a choice in it changes nothing.
    click(3, Name);
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    const GradeStats ignored = w.gradestats;
    click(3, Att);
    choose(w.Combo3, QStringLiteral("전선"));
    EXPECT_EQ(w.gradestats, ignored);
    EXPECT_EQ(w.grdThis->cellText(3, Att), QStringLiteral("일선"));
}

// A failed pass course (U) earned no credits, in the major or out of it: moving its category
// between 전선 and 일선 leaves every figure as it was, and the change mark stands on the moved
// category only while it differs from the page's.
TEST_F(WhatIfTest, AFailedPassCoursesCategoryMoveMovesNoCredits)
{
    take(pages::page({pages::semester("2013-1학기"), pages::tableHeader(),
                      QStringLiteral("400.290 CAD 실습 전선 전기공학부 3 U - - "),
                      QStringLiteral("300.202 회로 전필 전기공학부 3 B0 - - "), QStringLiteral("041.101 봉사 일선 2 U ")}));
    const QStringList start = virtualLabels();
    EXPECT_EQ(start, (QStringList{"3", "3", "3", "3"}));
    for (int row : {1, 3}) {
        SCOPED_TRACE(row);
        const QString page = w.grdThis->cellText(row, Att);
        const QString other = page == QStringLiteral("전선") ? QStringLiteral("일선") : QStringLiteral("전선");
        click(row, Att);
        choose(w.Combo3, other);
        EXPECT_EQ(w.grdThis->cellText(row, Att), other);
        EXPECT_EQ(w.grdThis->cellBackColor(row, Att), kChangeMark);
        EXPECT_EQ(virtualLabels(), start);
        click(row, Att);
        choose(w.Combo3, page);
        EXPECT_EQ(w.grdThis->cellText(row, Att), page);
        EXPECT_EQ(w.grdThis->cellBackColor(row, Att), platform::DefaultColour);
        EXPECT_EQ(virtualLabels(), start);
    }
}

// The what-if counts a course in the major as the page does, by the major it names: a 교직 course
// that names one left out takes its credits and points out of the major figures; one that names
// none, out of the totals only.
TEST_F(WhatIfTest, LeavingOutACourseThatNamesItsMajorMovesTheMajorFigures)
{
    take(pages::page({pages::semester("2013-1학기"), pages::tableHeader(),
                      QStringLiteral("300.201 교직실무 교직 사범대학 2 A0 - - "),
                      QStringLiteral("300.202 회로 전필 전기공학부 3 B0 - - "), QStringLiteral("300.203 교육학 교직 2 C0 - - ")}));
    // 2×4.0 + 3×3.0 + 2×2.0 over 7 credits; the major 2×4.0 + 3×3.0 over 5.
    EXPECT_EQ(currentLabels(), (QStringList{"7", "3", "5", "3.4"}));
    click(1, Name);
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    EXPECT_EQ(virtualLabels(), (QStringList{"5", "2.6", "3", "3"}));
    click(3, Name);
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    EXPECT_EQ(virtualLabels(), (QStringList{"3", "3", "3", "3"}));
    click(1, Name);
    choose(w.Combo2, QStringLiteral("원래대로 반영"));
    EXPECT_EQ(virtualLabels(), (QStringList{"5", "3.4", "5", "3.4"}));
}
