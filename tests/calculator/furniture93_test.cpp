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

// The page's footer, its postal code first, is no course.
TEST_F(Furniture93Test, TheFooterIsPassedOver)
{
    for (const QString &footer : {QStringLiteral("08826 서울특별시 관악구 관악로 1 서울대학교"),
                                  QStringLiteral("Copyright(c) 2014 Seoul National University. All Rights Reserved.")}) {
        const QStringList shown = import(withUnder(footer));
        EXPECT_EQ(w.grdThis->rows(), 2) << footer.toStdString();
        EXPECT_TRUE(shown.isEmpty()) << footer.toStdString() << "\n" << shown.join("\n---\n").toStdString();
    }
}

// A numbering without a point ("1 300.201 …", as a copied table's row-number column gives it):
// the course is 300.201, or the line is named; never a course numbered "1" titled "300.201 회로이론".
TEST_F(Furniture93Test, ANumberingWithoutAPointIsNotReadAsTheCourseNumber)
{
    const QStringList shown = import({pages::semester("2014-1학기"), pages::tableHeader(),
                                      QStringLiteral("033.019 대학 영어 교양 2 A0 - -"),
                                      QStringLiteral("1 300.201 회로이론 전필 전기공학부 3 B0 - -")});
    const QString all = shown.join("\n");
    for (int r = 1; r <= w.grdThis->rows(); ++r) {
        const QStringList row = rowTexts(r);
        if (row.join(' ').contains(QStringLiteral("회로이론"))) {
            EXPECT_EQ(row[Fullnum - 1], QStringLiteral("300.201")) << row.join('|').toStdString();
        }
    }
    if (w.grdThis->rows() == 1) {
        EXPECT_TRUE(all.contains(QStringLiteral("1 300.201 회로이론"))) << all.toStdString();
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
}
