// The course-guide page reader: header texts, the download check and the cell runs of the three
// row layouts.
#include "dormant/core/GuidePage.h"

#include <gtest/gtest.h>

namespace {

using dormant::GuideLayout;

// A header line whose characters 22 on are the title.
QString headerLine(const QString &title)
{
    // The text before the title is 21 characters long: 6 for "<html>", 6 for "<head>", 7 for
    // "<title>" and 2 for the colons.
    return u"<html><head><title>::"_qs + title + u"</title>"_qs;
}

// Header, the year, term and area lines 4, 6 and 8 below it, then the cell lines.
QStringList page(const QString &title, const QString &termLine, const QString &areaLine,
                 const QStringList &cells)
{
    // The positions are fixed, so a line added or dropped here would shift the year, term or area.
    // The year line starts with "<tr>" and is not taken for a cell.
    QStringList lines{headerLine(title), u"<tr>"_qs, u"x"_qs, u"y"_qs, u"<tr><td>&nbsp;&nbsp;2013</td>"_qs,
                      u"z"_qs, termLine, u"w"_qs, areaLine};
    for (const QString &c : cells)
        lines.append(c);
    return lines;
}

// Numbered from 1 like GuideRow cells are read, so cell(4) of a row made with prefix "a" must be
// "a4".
QStringList cellLines(int n, const QString &prefix = u"c"_qs)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out.append(u"<td>"_qs + prefix + QString::number(i) + u"</td>"_qs);
    return out;
}

TEST(GuidePage, HeaderAreaTextsFollowEachLayout)
{
    const QString term = u"<td align=left>&nbsp;2학기</td></tr>"_qs;
    const QString area = u"<td align=left colspan=3>&nbsp;학문의 기초</td></tr>"_qs;
    struct Case {
        GuideLayout layout;
        QString title, termLine;
        QString wantTitle, wantTerm, wantArea;
    };
    // Section and remarks pages take nine raw characters as the title before cleaning: in
    // "교양&nbsp;과목수강" the entity uses six of them, which leaves 교양과. The elective title is the
    // exception on section pages, where it becomes 일반선택 수강편람 and sets the area itself, whatever
    // the area line says.
    const Case cases[] = {
        {GuideLayout::Sections, u"교양&nbsp;과목수강"_qs, term, u"교양과"_qs, u"2학기"_qs, u"학문의 기초"_qs},
        {GuideLayout::Sections, u"일반선택과목 수강편람"_qs, term, u"일반선택 수강편람"_qs, u"2학기"_qs, u"일반선택"_qs},
        {GuideLayout::Remarks, u"일반선택과목 수강편람"_qs, term, u"일반선택과목 수강"_qs, u"2학기"_qs, QString()},
        {GuideLayout::Departments, u"전공과목수강편람 (간호대학) 2학기"_qs, u"<td>&nbsp;여름학기</td></tr>"_qs,
         u"전공과목수강편람 (간호대학)"_qs, u"여름학기"_qs, u"<td align=left colspan=3>학문의 기초</tr>"_qs},
        {GuideLayout::Departments, u"t"_qs, u"<td>겨울학기</td></tr>"_qs, u"t</title>"_qs, u"겨울학기"_qs,
         u"<td align=left colspan=3>학문의 기초</tr>"_qs},
        {GuideLayout::Departments, u"t"_qs, u"<td>1학기</td></tr>"_qs, u"t</title>"_qs, u"1학기"_qs,
         u"<td align=left colspan=3>학문의 기초</tr>"_qs},
        {GuideLayout::Departments, u"t"_qs, u"<td>계절학기</td></tr>"_qs, u"t</title>"_qs, u"절학기"_qs,
         u"<td align=left colspan=3>학문의 기초</tr>"_qs},
    };
    for (const Case &c : cases) {
        const dormant::GuidePage p = dormant::readGuidePage(page(c.title, c.termLine, area, {}), c.layout);
        EXPECT_EQ(p.title, c.wantTitle) << c.title.toStdString();
        EXPECT_EQ(p.year, u"2013"_qs);
        // The department layout keeps the last three characters of the term, so 계절학기 becomes 절학기,
        // but leaves 여름학기 and 겨울학기 whole.
        EXPECT_EQ(p.term, c.wantTerm) << c.title.toStdString();
        // The department layout takes only the entity and "</td>" out of the area line and keeps
        // the other tags; the remarks layout gives no area.
        EXPECT_EQ(p.area, c.wantArea) << c.title.toStdString();
        EXPECT_FALSE(p.downloadError);
    }
}

TEST(GuidePage, HeaderMustBeAmongTheFirstSixteenLines)
{
    struct Case {
        int fillerBefore; // lines before the header
        bool header;
        int lines;        // total lines
        bool error;
    };
    const Case cases[] = {
        {15, true, 30, false}, // header at line 16
        {16, true, 30, true},  // header at line 17
        {0, false, 16, true},
        {0, false, 15, false},
    };
    for (const Case &c : cases) {
        QStringList lines;
        for (int i = 0; i < c.fillerBefore; ++i)
            lines.append(u"<td>f</td>"_qs);
        if (c.header)
            lines.append(headerLine(u"교양과목수강편람"_qs));
        while (lines.size() < c.lines)
            lines.append(u"<td>f</td>"_qs);
        const dormant::GuidePage p = dormant::readGuidePage(lines, GuideLayout::Sections);
        EXPECT_EQ(p.downloadError, c.error) << c.fillerBefore << " " << c.lines;
        // Cells count whether or not a header came before them; on the error the reading
        // stops at line 16, keeping the row completed before it.
        EXPECT_EQ(p.rows.size(), c.error ? 1 : c.lines / 12) << c.fillerBefore;
    }
    // A line feed before "<html>" hides the header from the department reader alone.
    QStringList lf{u"\n"_qs + headerLine(u"교양과목수강편람"_qs)};
    for (int i = 0; i < 20; ++i)
        lf.append(u"x"_qs);
    EXPECT_FALSE(dormant::readGuidePage(lf, GuideLayout::Sections).downloadError);
    EXPECT_TRUE(dormant::readGuidePage(lf, GuideLayout::Departments).downloadError);
    EXPECT_EQ(dormant::readGuidePage({}, GuideLayout::Remarks).linesRead, 0);
}

TEST(GuidePage, CellRunsMakeRowsOfTheLayoutsLength)
{
    for (GuideLayout layout : {GuideLayout::Sections, GuideLayout::Departments, GuideLayout::Remarks}) {
        const int n = dormant::cellsPerRow(layout);
        // Two full rows and one that is a cell short. The short one must be dropped and not stored
        // half filled.
        QStringList cells = cellLines(n, u"a"_qs) + cellLines(n, u"b"_qs) + cellLines(n - 1, u"short"_qs);
        // Only a bare "<td>" starts a cell. This line falls inside the first row and must be
        // skipped without ending it, so a4 is still the fourth cell.
        cells.insert(3, u"<td align=left>not a cell</td>"_qs);
        // Term and area are left empty because a term line starting with "<td>" could count as a
        // cell and shift the rows.
        const dormant::GuidePage p = dormant::readGuidePage(page(u"t"_qs, QString(), QString(), cells), layout);
        ASSERT_EQ(p.rows.size(), 2) << n;
        EXPECT_EQ(p.rows[1].cell(2), u"b2"_qs) << n;
        EXPECT_EQ(p.rows[0].cell(4), u"a4"_qs) << n;
        EXPECT_EQ(p.rows[0].cell(11), u"a11"_qs) << n;
        EXPECT_EQ(p.rows[0].cells.size(), n);
        EXPECT_EQ(p.rows[0].cell(n), QString()) << n; // the last cell is never stored
    }
    EXPECT_EQ(dormant::cellsPerRow(GuideLayout::Sections), 12);
    EXPECT_EQ(dormant::cellsPerRow(GuideLayout::Departments), 13);
    EXPECT_EQ(dormant::cellsPerRow(GuideLayout::Remarks), 14);
}

TEST(GuidePage, CellsAreCleanedAndEmptyOnesBecomeABlank)
{
    QStringList cells = cellLines(12);
    cells[0] = u"<td></td>"_qs;
    cells[1] = u"<td>&nbsp;</td>"_qs;
    cells[2] = u"<td> 가<b>나 </td>"_qs;
    cells[3] = u"<td>x</td></tr>"_qs;
    const dormant::GuidePage p =
        dormant::readGuidePage(page(u"t"_qs, QString(), QString(), cells), GuideLayout::Sections);
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows[0].cell(1), u" "_qs);
    EXPECT_EQ(p.rows[0].cell(2), u" "_qs);
    // Blanks at both ends and a tag inside the text stay; only the cell's own tags go.
    EXPECT_EQ(p.rows[0].cell(3), u" 가<b>나 "_qs);
    // Just "</td>" is removed, so a row's closing tag remains in the text when it follows a cell.
    EXPECT_EQ(p.rows[0].cell(4), u"x</tr>"_qs);
}

TEST(GuidePage, RemarksRowsCutTheNameAndLeadTheRemarksWithTheEnglishMark)
{
    struct Case {
        QString nameLine, remarksLine;
        QString name, remarks;
    };
    // Names are cut at the "(", and a name with nothing before it becomes a blank. Without the ㉫
    // the blank leading a remark is dropped; with it that blank stays and parts the remark from
    // 영어강의. In remarks "<br>" turns into a blank and "&reg;" vanishes, which leaves two blanks in
    // "x y  z".
    const Case cases[] = {
        {u"<td>대학국어(영어)</td>"_qs, u"<td> remark</td>"_qs, u"대학국어"_qs, u"remark"_qs},
        {u"<td>대학국어 ㉫(영어)</td>"_qs, u"<td> remark</td>"_qs, u"대학국어 ㉫"_qs, u"영어강의 remark"_qs},
        {u"<td>(영어)</td>"_qs, u"<td></td>"_qs, u" "_qs, u" "_qs},
        {u"<td>㉫</td>"_qs, u"<td></td>"_qs, u"㉫"_qs, u"영어강의"_qs},
        {u"<td>글쓰기</td>"_qs, u"<td>&nbsp;</td>"_qs, u"글쓰기"_qs, u" "_qs},
        {u"<td>㉫글쓰기</td>"_qs, u"<td>&nbsp;</td>"_qs, u"㉫글쓰기"_qs, u"영어강의 "_qs},
        {u"<td>a</td>"_qs, u"<td>x<br>y &reg; z</td>"_qs, u"a"_qs, u"x y  z"_qs},
    };
    for (const Case &c : cases) {
        QStringList cells = cellLines(14);
        // List positions count from 0 and cells from 1: these are the 5th cell, the name, and the
        // 14th, which is returned as remarks and not as a cell.
        cells[4] = c.nameLine;
        cells[13] = c.remarksLine;
        const dormant::GuidePage p =
            dormant::readGuidePage(page(u"t"_qs, QString(), QString(), cells), GuideLayout::Remarks);
        ASSERT_EQ(p.rows.size(), 1);
        EXPECT_EQ(p.rows[0].cell(5), c.name) << c.nameLine.toStdString();
        EXPECT_EQ(p.rows[0].remarks, c.remarks) << c.remarksLine.toStdString();
        EXPECT_EQ(p.rows[0].cell(1), u"c1"_qs);
        EXPECT_EQ(p.rows[0].cell(12), u"c12"_qs);
    }
}

} // namespace
