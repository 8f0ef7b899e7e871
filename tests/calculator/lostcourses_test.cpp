// Pages pasted into the real transcript window where a course goes without a word, or where a
// figure the window shows is not that of the courses the sheet shows.
#include "calculator/Form2.h"
#include "calculator/SheetWindow.h"
#include "calculator/WholeFiles.h"
#include "platform/ButtonPlus.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace calculator;

namespace {

class LostCoursesTest : public SheetWindow
{
protected:
    // New from the File menu, the page pasted and read in; every box it shows answered OK.
    // The texts of the boxes shown.
    QStringList import(const QStringList &lines, int boxes, bool asksToKeep = false)
    {
        ScriptedDialogs dialogs;
        if (asksToKeep)
            dialogs.answer(platform::vbNo);
        for (int i = 0; i < boxes; ++i)
            dialogs.answer(platform::vbOK);
        bool closed = false;
        onModal<Form2>([&](Form2 &f) {
            f.Text1->setPlainText(pages::page(lines));
            QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
            closed = !f.isVisible();
        });
        w.MNUFile[0]->trigger();
        EXPECT_TRUE(closed);
        dialogs.discardPending();
        return dialogs.messages();
    }

    void pick(int r, int c, QComboBox *chooser, const QString &item)
    {
        click(r, c);
        ASSERT_EQ(shownChooser(), chooser) << "row " << r;
        choose(chooser, item);
    }

    QTemporaryDir dir;
};

} // namespace

// A course line that a numbering puts "1." or "1)" before is read as a course when it is whole
// (its number then "1."), and was named by the previous release when a field of it is wrong;
// now such a line is passed over as a numbered note, and the course is gone without a word.
TEST_F(LostCoursesTest, ANumberedCourseLineThatIsNotWholeIsNamed)
{
    const QStringList shown = import({pages::semester("2014-1학기"), pages::tableHeader(),
                                      QStringLiteral("033.019 대학 영어 교양 2 A0 - -"),
                                      QStringLiteral("1. 300.201 회로이론 전필 전기공학부 3 a0 - -"),
                                      QStringLiteral("2) 300.202 전자기학 전필 전기공학부 3 P")},
                                     1);
    ASSERT_EQ(w.grdThis->rows(), 1);
    EXPECT_EQ(w.real1->text(), QStringLiteral("2"));
    ASSERT_EQ(shown.size(), 1) << "the two course lines left out are named";
    EXPECT_TRUE(shown[0].contains(QStringLiteral("5번째 줄: \"1. 300.201 회로이론 전필 전기공학부 3 a0 - -\""))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("6번째 줄: \"2) 300.202 전자기학 전필 전기공학부 3 P\""))) << shown[0].toStdString();
}

// The first term's table header did not come along in the copy: the course lines above the first
// header are neither rows nor named, and the window shows the figures of the other term alone.
TEST_F(LostCoursesTest, ACourseLineAboveTheFirstHeaderIsNotDroppedWithoutAWord)
{
    const QStringList shown = import({pages::semester("2014-2학기"),
                                      QStringLiteral("300.203 신호와 시스템 전필 전기공학부 3 A+ - -"),
                                      QStringLiteral("300.204 전자회로 전필 전기공학부 3 b+ - -"),
                                      pages::semester("2014-1학기"), pages::tableHeader(),
                                      QStringLiteral("033.019 대학 영어 교양 2 A0 - -")},
                                     1);
    const int named = shown.isEmpty() ? 0 : int(shown[0].count(QStringLiteral("번째 줄: ")));
    EXPECT_EQ(w.grdThis->rows() + named, 3) << "rows " << w.grdThis->rows() << ", messages: "
                                            << shown.join(QStringLiteral("\n---\n")).toStdString();
}

// A course of half a credit: the figures count whole credits, so the line is named, and the
// window shows the figures of the rows it shows, those of the page without that line; a course
// left out and taken back gives them again.
TEST_F(LostCoursesTest, AHalfCreditCourseIsNamedAndTheFiguresAreTheRowsShown)
{
    const QStringList without{pages::semester("2014-1학기"), pages::tableHeader(),
                              QStringLiteral("033.019 대학 영어 교양 2 A0 - -"),
                              QStringLiteral("300.201 회로이론 전필 전기공학부 3 B0 - -")};
    import(without, 0);
    const QStringList pageWithout = currentLabels();
    // 2 × 4.0 + 3 × 3.0 = 17 points over 5 credits; the major 3 × 3.0 over 3.
    ASSERT_EQ(pageWithout, (QStringList{"5", "3.4", "3", "3"}));
    QStringList with = without;
    with.insert(3, QStringLiteral("041.001 체육 교양 0.5 A0 - -"));
    const QStringList shown = import(with, 1, true);
    ASSERT_EQ(w.grdThis->rows(), 2);
    EXPECT_EQ(currentLabels(), pageWithout);
    EXPECT_EQ(virtualLabels(), pageWithout);
    // The question whether to keep the sheet shown, then the message naming the line.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].contains(QStringLiteral("5번째 줄: \"041.001 체육 교양 0.5 A0 - -\"\r\n학점 칸이 정수가 아닙니다: \"0.5\"")))
        << shown[1].toStdString();

    pick(1, Name, w.Combo2, QStringLiteral("이 강의를 무시"));
    // 3 × 3.0 over 3 credits.
    EXPECT_EQ(virtualLabels(), (QStringList{"3", "3", "3", "3"})) << "left out";
    pick(1, Name, w.Combo2, QStringLiteral("원래대로 반영"));
    EXPECT_EQ(virtualLabels(), pageWithout) << "taken back in";
}

// A page of one regular term: the window shows no recent average, and the exported page
// shows none either.
TEST_F(LostCoursesTest, TheExportedRecentAverageIsTheWindows)
{
    import({pages::semester("2014-1학기"), pages::tableHeader(), QStringLiteral("033.019 대학 영어 교양 2 A0 - -"),
            QStringLiteral("300.201 회로이론 전필 전기공학부 3 B0 - -"), pages::semester("2014-여름학기"),
            pages::tableHeader(), QStringLiteral("033.020 대학 글쓰기 교양 2 C0 - -")},
           0);
    ASSERT_EQ(w.hakgis->text(), QStringLiteral("1"));
    ASSERT_EQ(w.Label12->text(), QString());
    const QString page = dir.filePath(QStringLiteral("성적.html"));
    ScriptedDialogs dialogs;
    dialogs.answerFile(page).answer(platform::vbOK);
    w.MNUFile[3]->trigger();
    const QStringList lines = QString::fromUtf8(fileBytes(page)).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral("최근 2개 정규학기 평균평점 : "))) << lines.mid(0, 24).join('\n').toStdString();
}
