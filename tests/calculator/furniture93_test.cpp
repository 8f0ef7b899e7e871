// Pages of the portal pasted into the real transcript window: the page's own lines printed under a
// table in the forms a Korean browser or the portal writes them, and course lines with a numbering
// before them.
#include "calculator/Form2.h"
#include "calculator/SheetWindow.h"
#include "platform/ButtonPlus.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace calculator;

namespace {

class Furniture93Test : public SheetWindow
{
protected:
    // New from the File menu, the page pasted and read in; the texts of the boxes shown.
    QStringList import(const QStringList &lines)
    {
        ScriptedDialogs dialogs;
        // A sheet already shown: the question whether to keep it, answered No.
        if (w.grdThis->rows() > 0)
            dialogs.answer(platform::vbNo);
        for (int i = 0; i < 3; ++i)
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
        QStringList named;
        for (const QString &m : dialogs.messages())
            if (m.contains(QStringLiteral("번째 줄")))
                named << m;
        return named;
    }

    QStringList withUnder(const QString &line)
    {
        return {pages::semester("2014-1학기"), pages::tableHeader(), QStringLiteral("033.019 대학 영어 교양 2 A0 - -"),
                QStringLiteral("300.201 회로이론 전필 전기공학부 3 B0 - -"), line};
    }
};

} // namespace

// The print date as a Korean browser writes a date (ko-KR: "2014. 12. 20. 오후 2:03:10") is the
// page's own line: the sheet takes the two courses and shows no box.
TEST_F(Furniture93Test, APrintDateInTheKoreanFormIsPassedOver)
{
    for (const QString &date : {QStringLiteral("2014. 12. 20. 오후 2:03:10"), QStringLiteral("출력일: 2014. 12. 20."),
                                QStringLiteral("출력일시: 2014. 12. 20. 14:03"), QStringLiteral("2014년 12월 20일 (토)"),
                                QStringLiteral("출력일자 : 2014-12-20")}) {
        const QStringList shown = import(withUnder(date));
        EXPECT_EQ(w.grdThis->rows(), 2) << date.toStdString();
        EXPECT_TRUE(shown.isEmpty()) << date.toStdString() << "\n" << shown.join("\n---\n").toStdString();
    }
}

// The grade sums a term's table ends with, as the portal words them, are the page's own.
TEST_F(Furniture93Test, ASumsLineInItsFormsIsPassedOver)
{
    for (const QString &sums : {QStringLiteral("성적 평점 3.46"), QStringLiteral("학기 평점 3.46"),
                                QStringLiteral("평점평균 3.46/4.3"), QStringLiteral("이수학점합계 130"),
                                QStringLiteral("신청 학점: 18 취득 학점: 18")}) {
        const QStringList shown = import(withUnder(sums));
        EXPECT_EQ(w.grdThis->rows(), 2) << sums.toStdString();
        EXPECT_TRUE(shown.isEmpty()) << sums.toStdString() << "\n" << shown.join("\n---\n").toStdString();
    }
}

// The page's footer, its postal code first, is no course: passed over. Its copyright line is no
// shape of the page's own and is named as beginning with no course number.
TEST_F(Furniture93Test, TheFooterIsPassedOver)
{
    const QString address = QStringLiteral("08826 서울특별시 관악구 관악로 1 서울대학교");
    QStringList shown = import(withUnder(address));
    EXPECT_EQ(w.grdThis->rows(), 2);
    EXPECT_TRUE(shown.isEmpty()) << shown.join("\n---\n").toStdString();

    const QString copyright = QStringLiteral("Copyright(c) 2014 Seoul National University. All Rights Reserved.");
    shown = import(withUnder(copyright));
    EXPECT_EQ(w.grdThis->rows(), 2);
    EXPECT_TRUE(shown.join("\n").contains(QStringLiteral("6번째 줄: \"") + copyright + QStringLiteral("\"\r\n교과목번호(033.019처럼)로 시작하지 않습니다.")))
        << shown.join("\n---\n").toStdString();
}

// A numbering without a point ("1 300.201 …", as a copied table's row-number column gives it) or
// of three digits ("100. 300.201 …"): the course is 300.201, or the line is named; never a course
// numbered "1" titled "300.201 회로이론".
TEST_F(Furniture93Test, ANumberingWithoutAPointIsNotReadAsTheCourseNumber)
{
    for (const QString &line : {QStringLiteral("1 300.201 회로이론 전필 전기공학부 3 B0 - -"),
                                QStringLiteral("100. 300.201 회로이론 전필 전기공학부 3 B0 - -")}) {
        const QStringList shown = import({pages::semester("2014-1학기"), pages::tableHeader(),
                                          QStringLiteral("033.019 대학 영어 교양 2 A0 - -"), line});
        const QString all = shown.join("\n");
        for (int r = 1; r <= w.grdThis->rows(); ++r) {
            const QStringList row = rowTexts(r);
            if (row.join(' ').contains(QStringLiteral("회로이론"))) {
                EXPECT_EQ(row[Fullnum - 1], QStringLiteral("300.201")) << row.join('|').toStdString();
            }
        }
        if (w.grdThis->rows() == 1) {
            EXPECT_TRUE(all.contains(line)) << all.toStdString();
        }
    }
}

// A note under the table that names a course number is named (it reads as no course), never a row.
TEST_F(Furniture93Test, ANoteNamingACourseNumberIsNoRow)
{
    const QStringList shown = import(withUnder(QStringLiteral("1. 300.201 과목은 재수강 불가")));
    EXPECT_EQ(w.grdThis->rows(), 2);
    EXPECT_TRUE(shown.join("\n").contains(QStringLiteral("1. 300.201 과목은 재수강 불가")));
}

// Credits in the forms a page may hold: 3.0, 3.00, full-width 3 and 0 read; 3학점, -3, 0.5 named.
TEST_F(Furniture93Test, CreditForms)
{
    for (const QString &c : {QStringLiteral("3.0"), QStringLiteral("3.00"), QStringLiteral("３"), QStringLiteral("0")}) {
        const QStringList shown = import(withUnder(QStringLiteral("041.001 체육 교양 %1 A0 - -").arg(c)));
        EXPECT_EQ(w.grdThis->rows(), 3) << c.toStdString() << shown.join("\n").toStdString();
        EXPECT_TRUE(shown.isEmpty()) << c.toStdString();
    }
    for (const QString &c : {QStringLiteral("3학점"), QStringLiteral("-3"), QStringLiteral("0.5"), QStringLiteral("－3")}) {
        const QStringList shown = import(withUnder(QStringLiteral("041.001 체육 교양 %1 A0 - -").arg(c)));
        EXPECT_EQ(w.grdThis->rows(), 2) << c.toStdString();
        EXPECT_TRUE(shown.join("\n").contains(QStringLiteral("041.001 체육 교양 %1 A0 - -").arg(c))) << c.toStdString();
    }
}

// A note above the table that names a course number is no course line whose header went missing.
TEST_F(Furniture93Test, ANoteAboveTheTableIsNotCalledACourseLineWithoutItsHeader)
{
    const QStringList shown = import({QStringLiteral("1. 300.201 과목은 재수강할 수 없습니다."), pages::semester("2014-1학기"),
                                      pages::tableHeader(), QStringLiteral("033.019 대학 영어 교양 2 A0 - -")});
    EXPECT_EQ(w.grdThis->rows(), 1);
    EXPECT_FALSE(shown.join("\n").contains(QStringLiteral("과목 줄인데 그 위에"))) << shown.join("\n").toStdString();
    // Named by what it lacks for a course line, as under a table.
    EXPECT_TRUE(shown.join("\n").contains(QStringLiteral("2번째 줄: \"1. 300.201 과목은 재수강할 수 없습니다.\"\r\n교과구분 칸(")))
        << shown.join("\n").toStdString();
}

// Credits written 3.0 and in full-width digits count 3: the figures are those of the rows shown
// after a new grade, a course left out, and a save and load of the sheet.
TEST_F(Furniture93Test, CreditsWrittenOtherwiseCountAfterMovesAndALoad)
{
    const QStringList shown = import({pages::semester("2014-1학기"), pages::tableHeader(),
                                      QStringLiteral("033.019 대학 영어 교양 2 A0 - -"),
                                      QStringLiteral("300.201 회로이론 전필 전기공학부 3 B0 - -"),
                                      QStringLiteral("041.001 체육 교양 ３ A0 - -"),
                                      QStringLiteral("300.202 전자기학 전선 전기공학부 3.0 C+ - -")});
    ASSERT_TRUE(shown.isEmpty());
    ASSERT_EQ(w.grdThis->rows(), 4);
    // 8 + 9 + 12 + 6.9 = 35.9 points over 11 credits; the major 9 + 6.9 over 6.
    EXPECT_EQ(currentLabels(), (QStringList{"11", "3.26", "6", "2.65"}));
    int r = 0;
    for (int i = 1; i <= w.grdThis->rows(); ++i)
        if (w.grdThis->cellText(i, Name).contains(QStringLiteral("전자기학")))
            r = i;
    ASSERT_GT(r, 0);
    click(r, Hak2);
    ASSERT_EQ(shownChooser(), w.Combo1);
    choose(w.Combo1, QStringLiteral("A0"));
    // 35.9 + 3 × 1.7 = 41 over 11; the major 21 over 6.
    EXPECT_EQ(virtualLabels(), (QStringList{"11", "3.72", "6", "3.5"}));
    click(r, Name);
    ASSERT_EQ(shownChooser(), w.Combo2);
    choose(w.Combo2, QStringLiteral("이 강의를 무시"));
    EXPECT_EQ(virtualLabels(), (QStringList{"8", "3.62", "3", "3"}));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("성적.tvl2"));
    ScriptedDialogs dialogs;
    dialogs.answerFile(file).answerFile(file);
    w.MNUFile[2]->trigger();
    Form1 f;
    f.Load(QString());
    f.MNUFile[1]->trigger();
    EXPECT_EQ((QStringList{f.real1->text(), f.real2->text(), f.real3->text(), f.real4->text()}),
              (QStringList{"11", "3.26", "6", "2.65"}));
    EXPECT_EQ((QStringList{f.v1->text(), f.v2->text(), f.v3->text(), f.v4->text()}), (QStringList{"8", "3.62", "3", "3"}));
}

// The recent average over terms written in the page's forms, latest first, a summer term and a
// regular term of pass courses alone among them: the two latest regular terms with a graded course.
TEST_F(Furniture93Test, TheRecentAverageOverTermsInTheirForms)
{
    const QStringList shown = import({QStringLiteral("학년도/학기 : 2014 - 2학기"), pages::tableHeader(),
                                      QStringLiteral("041.003 체육 3 교양 1 S"),
                                      QStringLiteral("학년도/학기: 2014-여름학기"), pages::tableHeader(),
                                      QStringLiteral("033.020 대학 글쓰기 교양 2 C0 - -"),
                                      QStringLiteral("학년도/학기: 2014학년도 1학기"), pages::tableHeader(),
                                      QStringLiteral("300.201 회로이론 전필 전기공학부 3 B0 - -"),
                                      QStringLiteral("학년도/학기: ２０１３-2학기"), pages::tableHeader(),
                                      QStringLiteral("033.019 대학 영어 교양 3 A0 - -"),
                                      pages::semester("2013-1학기"), pages::tableHeader(),
                                      QStringLiteral("041.001 체육 교양 1 A+ - -")});
    EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
    EXPECT_EQ(w.grdThis->rows(), 5);
    EXPECT_EQ(w.hakgis->text(), QStringLiteral("4"));
    // 2014-1 and 2013-2: 9 + 12 over 6.
    EXPECT_EQ(w.Label12->text(), QStringLiteral("최근 2개 정규학기 평균평점 : 3.5"));
}

// A row broken after its 재수강: its earlier term alone on the next line is no term, so the
// courses below stay in the term above them, for a graded course and a pass course alike.
TEST_F(Furniture93Test, TheEarlierTermOfABrokenRowIsNoTerm)
{
    for (const QString &broken : {QStringLiteral("300.201 회로이론 전필 전기공학부 3 C+ 재수강"),
                                  QStringLiteral("041.001 체육 교양 1 S 재수강"), QStringLiteral("041.001 체육 교양 1 U 재수강")}) {
        const QStringList shown = import({pages::semester("2014-2학기"), pages::tableHeader(),
                                          QStringLiteral("033.019 대학 영어 교양 3 A0 - -"), broken,
                                          QStringLiteral("2012-1학기"),
                                          QStringLiteral("300.202 전자기학 전필 전기공학부 3 B0 - -"),
                                          pages::semester("2014-1학기"), pages::tableHeader(),
                                          QStringLiteral("033.020 대학 글쓰기 교양 3 C0 - -")});
        for (int r = 1; r <= w.grdThis->rows(); ++r) {
            if (w.grdThis->cellText(r, Name).contains(QStringLiteral("전자기학"))) {
                EXPECT_EQ(w.grdThis->cellText(r, When), QStringLiteral("2014-2학기")) << broken.toStdString();
            }
        }
        EXPECT_EQ(w.hakgis->text(), QStringLiteral("2")) << broken.toStdString();
        EXPECT_TRUE(shown.join("\n").contains(QStringLiteral("2012-1학기"))) << broken.toStdString();
    }
}

// The table's header as the portal may word it, its first column in two words, over the second
// term's table: the page's own line, no box, and the course below it read.
TEST_F(Furniture93Test, AHeaderWithItsFirstColumnInTwoWordsIsThePagesOwn)
{
    const QStringList shown = import({pages::semester("2014-2학기"), pages::tableHeader(),
                                      QStringLiteral("033.019 대학 영어 교양 3 A0 - -"), pages::semester("2014-1학기"),
                                      QStringLiteral("교과목 번호 교과목명 교과구분 학점 성적 재수강 기이수학기"),
                                      QStringLiteral("033.020 대학 글쓰기 교양 3 C0 - -")});
    EXPECT_EQ(w.grdThis->rows(), 2);
    EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
}
