// The course-guide page readers driven on pages written into the data folder: their gates,
// the rows and log rows they write, their merges, the area lists and the area boxes' captions.
#include "dormant/SectionParse.h"

#include "catalogue/wizard.h"
#include "catalogue/core/ZoneFinder.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "common/core/Text.h"
#include "dormant/DormantWizard.h"
#include "platform/ButtonPlus.h"
#include "platform/core/Runtime.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using dormant::DormantWizard;
using Reader = std::function<void(DormantWizard &, const QString &, const QString &)>;

// Put on Label1 before a reader is called. A reader that passes its gate replaces it with its own
// loading text, so finding it unchanged means the reader stopped at the gate.
const QString kReady = u"마법사 준비중입니다."_qs;

// The title starts right after "::" and its closing tag stands on the same line. sectionparse3 and
// sectionparse4 log nine characters from there, which is why the one-letter title "t" shows up in
// the expected logs as "t</title>".
QString header(const QString &title)
{
    return u"<html><head><title>::"_qs + title + u"</title>"_qs;
}

// Header, then year, term and area 4, 6 and 8 lines below it.
QStringList head(const QString &title, const QString &term = u"2학기"_qs)
{
    return {header(title), u"<tr>"_qs, u"a"_qs, u"b"_qs, u"<tr><td>&nbsp;2013</td>"_qs, u"c"_qs,
            u"<td align=left>&nbsp;"_qs + term + u"</td></tr>"_qs, u"d"_qs,
            u"<td align=left colspan=3>&nbsp;학문의 기초</td></tr>"_qs};
}

// Puts each cell on a line of its own, since the readers count lines. Only the last cell closes
// the row, and an empty list gives no lines at all, which leaves a page with just its head.
QStringList cells(const QStringList &texts)
{
    QStringList out;
    for (qsizetype i = 0; i < texts.size(); ++i)
        out.append(u"<td>"_qs + texts[i] + (i + 1 == texts.size() ? u"</td></tr>"_qs : u"</td>"_qs));
    return out;
}

// A row of the section and department pages (12 cells; 13 with one more).
QStringList row12(const QString &num, const QString &sub, const QString &time, const QString &name = u"대학국어"_qs,
                  const QString &capacity = u"60"_qs, const QString &room = u"005-101"_qs)
{
    // The order is year, number, subnumber, name, kind, credits, time, a spare cell, room,
    // lecturer and capacity. The twelfth cell, "버림", must not turn up in any column the tests
    // read.
    return cells({u"1"_qs, num, sub, name, u"전선"_qs, u"3-3-0"_qs, time, u"&nbsp;"_qs, room, u"김교수"_qs, capacity,
                  u"버림"_qs});
}

QStringList row14(const QString &dept, const QString &num, const QString &sub, const QString &time,
                  const QString &room, const QString &capacity = u"60 (58)"_qs,
                  const QString &name = u"글쓰기(교양)"_qs, const QString &remarks = u"<td> 비고</td>"_qs)
{
    // Compared with row12, the department comes first and a remarks cell is added at the end. The
    // capacity cell holds two numbers, "60 (58)", which the reader has to split into capacity and
    // enrolment.
    QStringList out = cells({dept, u"2"_qs, num, sub, name, u"교양"_qs, u"3"_qs, time, u" "_qs, room,
                             u"박교수"_qs, capacity, u"버림"_qs});
    out.last() = out.last().chopped(5); // "</tr>" stands after the remarks cell
    out.append(remarks);
    return out;
}

// Gives each test a fresh data folder with an empty catalogue, a wizard window and the
// DormantWizard working on it. Pages are written into the folder, a reader is run, and the results
// are read back from the tables rather than from the reader itself.
class SectionParseTest : public DataFolderTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the catalogue is created in the data folder it sets
        // up.
        DataFolderTest::SetUp();
        common::createCatalog();
        w = std::make_unique<wizard>();
        dw = new DormantWizard(*w);
        // A fixed time lets logs() compare each stored logtime with platform::now() exactly; with
        // a running clock the seconds could differ.
        platform::setClock([] { return QDateTime(QDate(2013, 8, 20), QTime(14, 5, 9)); });
    }
    void TearDown() override
    {
        // The clock is global, so it is released here or later tests would run on the fixed time.
        // The window goes before the base class cleans up, while the folder it works in is still
        // there.
        platform::setClock({});
        w.reset();
        DataFolderTest::TearDown();
    }

    void writePage(const QString &file, const QStringList &lines)
    {
        // Lines are joined with CRLF and the last one has no line end; an empty list gives an
        // empty file, which still exists. A failed ASSERT leaves only this helper, not the calling
        // test. The file is closed on return, before any reader opens it.
        QFile f(common::dataFile(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines.join(u"\r\n"_qs).toUtf8());
    }

    // Rows of sugang as "column=value" texts of the columns asked for, in num, subnum order.
    QStringList rows(const QStringList &columns, const QString &where = QString())
    {
        // The catalogue is opened anew on each call, so the rows seen are those really stored. The
        // where text is pasted right behind the table name and must therefore start with a blank.
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(u"SELECT * FROM sugang"_qs + where + u" ORDER BY num, subnum, nouse3"_qs);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            QStringList fields;
            // Null is spelled out because the readers store some missing values as Null and others
            // as a single blank, and the tests tell the two apart.
            for (const QString &c : columns)
                fields.append(rs.isNull(c) ? u"Null"_qs : rs.text(c));
            out.append(fields.join(u"|"_qs));
        }
        return out;
    }

    QStringList logs()
    {
        // Rows are taken in table order, which the tests treat as the order in which pages were
        // read. The time of every row is checked in passing, so callers compare only the text.
        platform::Database db = common::openCatalog();
        platform::RecordSet rs = db.openRecordset(u"SELECT * FROM log"_qs);
        QStringList out;
        for (; !rs.eof(); rs.moveNext()) {
            out.append(rs.text(u"log"_qs));
            EXPECT_EQ(rs.text(u"logtime"_qs), txt::koreanDateTime(platform::now()));
        }
        return out;
    }

    std::unique_ptr<wizard> w;
    DormantWizard *dw = nullptr;
    ScriptedDialogs dialogs;
};

// Each reader is run against one box in a known state. The group is the label's part before " - ",
// except in sectionparse4, which gates only a label that is the bare group name: with box 0
// unticked "인문대학" is stopped but "인문대학 - 국어국문학과" is read.
TEST_F(SectionParseTest, AreaGatesFollowTheirBoxesAndTheExpressBox)
{
    const Reader one = dormant::sectionparse, two = dormant::sectionparse2, three = dormant::sectionparse3,
                 four = dormant::sectionparse4;
    struct Case {
        const char *name;
        Reader reader;
        QString label;
        bool express;
        int box, value;
        bool read;
    };
    // Only the value 0 stops a page; a greyed 2 passes. The Express box lifts the gate for
    // sectionparse alone, not for the other three readers. The law school shows that the readers
    // have different tables: box 21 stops it in sectionparse2 but neither in sectionparse nor in
    // sectionparse4.
    const Case cases[] = {
        {"express passes the gate", one, u"인문대학 - 국어국문학과"_qs, true, 0, 0, true},
        {"unticked box", one, u"인문대학 - 국어국문학과"_qs, false, 0, 0, false},
        {"greyed box", one, u"인문대학 - 국어국문학과"_qs, false, 0, 2, true},
        {"dentistry on 19", one, u"치의학대학원 - 치의학과"_qs, false, 19, 0, false},
        {"medicine on 19", one, u"의학대학원 - 의학과"_qs, false, 19, 0, false},
        {"law school never gated", one, u"법학전문대학원 - 법학전문대학원"_qs, false, 21, 0, true},
        {"law school on 21", two, u"법학전문대학원 - 법학전문대학원"_qs, false, 21, 0, false},
        {"no express bypass", two, u"인문대학 - 국어국문학과"_qs, true, 0, 0, false},
        {"free major never gated", two, u"자유전공학부 - 자유전공학부"_qs, false, 27, 0, true},
        {"medicine on 19 too", two, u"의학대학원 - 의학과"_qs, false, 19, 0, false},
        {"areas ignore express", three, u"학문의 기초 - 국어와 작문"_qs, true, 22, 0, false},
        {"whole label", four, u"인문대학"_qs, true, 0, 0, false},
        {"whole label ticked", four, u"인문대학"_qs, false, 0, 1, true},
        {"label with a department", four, u"인문대학 - 국어국문학과"_qs, false, 0, 0, true},
        {"law school whole", four, u"법학전문대학원"_qs, false, 21, 0, true},
    };
    // A head without any rows is enough, because a reader that gets past its gate writes one log
    // row even for a page with no sections.
    writePage(u"p.txt"_qs, head(u"수강편람"_qs) + cells({}));
    for (const Case &c : cases) {
        w->Label1->setText(kReady);
        w->Check5->setChecked(c.express);
        dw->setCol(c.box, c.value);
        c.reader(*dw, c.label, u"p.txt"_qs);
        EXPECT_EQ(w->Label1->text() != kReady, c.read) << c.name;
        EXPECT_EQ(logs().size(), c.read ? 1 : 0) << c.name;
        // The box is ticked again and the log emptied, so the next case depends on its own box
        // only and can expect exactly one log row or none.
        dw->setCol(c.box, 1);
        common::openCatalog().execute(u"DELETE FROM log"_qs);
    }
}

TEST_F(SectionParseTest, SectionRowsAreWrittenWithTheirTimeCellsZoneAndLabel)
{
    // In "월3,5-1.5" the first part has no length and gets 1, and the second has no day and takes
    // over 월, giving "월3-1 월5-1.5". The second row also covers the blanks: an empty name and the
    // room 미정 become a blank, the capacity becomes Null and the zone U. The third row lacks its
    // last cell and is not written.
    writePage(u"1data.txt"_qs,
              head(u"교양과목 수강편람"_qs) + row12(u"L0110.000100"_qs, u"001"_qs, u"화3-1.5"_qs, u"Bob's 국어"_qs)
                  + row12(u"L0110.000200"_qs, u"002"_qs, u"월3,5-1.5"_qs, u""_qs, u"미정"_qs, u"&nbsp;"_qs)
                  + row12(u"L0110.000300"_qs, u"001"_qs, u"3-1"_qs).mid(0, 11));
    const QString label = u"학문의 기초 - 국어'와 작문"_qs;
    // The file name is given with a leading backslash although the page was written without one;
    // both must lead to the same file. The apostrophe in the label, like the one in "Bob's 국어",
    // has to survive the SQL statements unchanged.
    dormant::sectionparse(*dw, label, u"\\1data.txt"_qs);

    EXPECT_EQ(w->Label1->text(), label + u" 수강편람을 불러오는 중입니다."_qs);
    EXPECT_EQ(rows({u"Year"_qs, u"Num"_qs, u"subnum"_qs, u"Name"_qs, u"att"_qs, u"nouse1"_qs, u"fulltime"_qs,
                    u"nouse2"_qs, u"wheredong"_qs, u"prof"_qs, u"jungwon"_qs, u"hyunwon"_qs, u"nouse4"_qs,
                    u"dongzone"_qs, u"nouse3"_qs, u"infobigo"_qs}),
              (QStringList{u"1|L0110.000100|001|Bob's 국어|전선|3-3-0|화3-1.5| |005-101|김교수|60|Null|(7,3)(8,3)(9,3)|"_qs
                               + catalogue::zonefinder(u"005-101"_qs) + u"|"_qs + label + u"| "_qs,
                           u"1|L0110.000200|002| |전선|3-3-0|월3-1 월5-1.5| | |김교수|Null|Null|(7,2)(8,2)(11,2)(12,2)(13,2)|U|"_qs
                               + label + u"| "_qs}));
    // The bracketed area comes from the page's own head, not from the label, which has a longer
    // text.
    EXPECT_EQ(logs(), QStringList{u"2013 2학기 교양과목 수강편람 (학문의 기초)"_qs});
    EXPECT_TRUE(dialogs.calls().empty());
}

// During a run the rows go into the run's staging catalogue; the catalogue in use stays as it was.
TEST_F(SectionParseTest, RowsGoIntoTheRunsStagingCatalogue)
{
    // With mdbpath set, the reader writes to that file instead of the default catalogue. The
    // staging file needs its tables before the reader runs, hence the createCatalog call for the
    // same path.
    w->mdbpath = common::dataFile(u"staging.mdb"_qs);
    common::createCatalog(w->mdbpath);
    writePage(u"1data.txt"_qs, head(u"교양과목 수강편람"_qs) + row12(u"L0110.000100"_qs, u"001"_qs, u"화3-1.5"_qs));
    dormant::sectionparse(*dw, u"학문의 기초 - 국어와 작문"_qs, u"\\1data.txt"_qs);

    EXPECT_TRUE(rows({u"Num"_qs}).isEmpty());
    platform::Database staging = common::openCatalog(w->mdbpath);
    platform::RecordSet rs = staging.openRecordset(u"SELECT Num FROM sugang"_qs);
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text(u"Num"_qs), u"L0110.000100"_qs);
}

// Rows with the same number, subnumber and label are folded into the first one. Their cell tokens
// are always joined, but the times are not: under 학문의 기초 a colcount of 12 keeps the first time
// alone, while 5 joins them. Under 일반교양 they are joined even with 12.
TEST_F(SectionParseTest, DuplicateSectionsMergeUnderTheAreaCountRule)
{
    struct Case {
        QString label;
        int areacount;
        QStringList rows; // fulltime|nouse4 of the rows left but (1, 23), in num, subnum order
    };
    const Case cases[] = {
        // Three rows of one key fold into the first, their cell tokens joined in page order.
        {u"학문의 기초 - 국어와 작문"_qs, 5,
         {u"월1-1 화1-1 토1-1|(3,2)(4,2) (3,3)(4,3) (3,7)(4,7)"_qs, u"금1-1|(3,6)(4,6)"_qs,
          u"수1-1|(3,4)(4,4) (3,5)(4,5)"_qs}},
        {u"학문의 기초 - 국어와 작문"_qs, 12,
         {u"월1-1|(3,2)(4,2) (3,3)(4,3) (3,7)(4,7)"_qs, u"금1-1|(3,6)(4,6)"_qs, u"수1-1|(3,4)(4,4) (3,5)(4,5)"_qs}},
        {u"일반교양 - 국어와 작문"_qs, 12,
         {u"월1-1 화1-1 토1-1|(3,2)(4,2) (3,3)(4,3) (3,7)(4,7)"_qs, u"금1-1|(3,6)(4,6)"_qs,
          u"수1-1 목1-1|(3,4)(4,4) (3,5)(4,5)"_qs}},
        {u"일반교양 - 외국어와 외국문화"_qs, 12,
         {u"월1-1 화1-1 토1-1|(3,2)(4,2) (3,3)(4,3) (3,7)(4,7)"_qs, u"금1-1|(3,6)(4,6)"_qs,
          u"수1-1 목1-1|(3,4)(4,4) (3,5)(4,5)"_qs}},
    };
    // "12"+"3" and "1"+"23" run together alike but are different sections.
    writePage(u"p.txt"_qs, head(u"t"_qs) + row12(u"1"_qs, u"1"_qs, u"월1-1"_qs) + row12(u"1"_qs, u"1"_qs, u"화1-1"_qs)
                               + row12(u"1"_qs, u"1"_qs, u"토1-1"_qs)
                               + row12(u"2"_qs, u"1"_qs, u"수1-1"_qs) + row12(u"2"_qs, u"1"_qs, u"목1-1"_qs)
                               + row12(u"12"_qs, u"3"_qs, u"금1-1"_qs) + row12(u"1"_qs, u"23"_qs, u"금1-1"_qs));
    // The rows are deleted after each case. The first two cases share a label, so rows left behind
    // by the first would be merged into those of the second.
    for (const Case &c : cases) {
        w->colcount = qint16(c.areacount);
        dormant::sectionparse(*dw, c.label, u"p.txt"_qs);
        // The condition drops just the pair (1, 23), as a row is kept when either part differs.
        // The rest sorts as text, so number 12 comes before number 2.
        EXPECT_EQ(rows({u"fulltime"_qs, u"nouse4"_qs}, u" WHERE num <> '1' OR subnum <> '23'"_qs), c.rows)
            << c.label.toStdString() << c.areacount;
        // The seven rows make four sections: (1,1) from three rows, (2,1) from two, and (12,3) and
        // (1,23) standing alone. A key built by simply joining the two numbers would leave three.
        EXPECT_EQ(rows({u"Num"_qs}).size(), 4) << c.label.toStdString();
        common::openCatalog().execute(u"DELETE FROM sugang"_qs);
    }

    // A department page's rows take part in the merge with the rows the section reader wrote
    // under the same label: a section on both pages ends as one row holding the cell tokens of
    // both and the first row's time alone.
    const auto row13 = [](const QString &num, const QString &time) {
        // One more cell than row12, because sectionparse2 is fed the thirteen-cell row of the
        // department pages.
        return cells({u"1"_qs, num, u"001"_qs, u"대학국어"_qs, u"전선"_qs, u"3-3-0"_qs, time, u"&nbsp;"_qs, u"005-101"_qs,
                      u"김교수"_qs, u"60"_qs, u"버림"_qs, u"버림"_qs});
    };
    // Set back from 12, a count at which sectionparse would join the times. The single time left
    // below thus comes from the merge of sectionparse2, which does not join times at all.
    w->colcount = 5;
    const QString label = u"학문의 기초 - 국어와 작문"_qs;
    writePage(u"s.txt"_qs, head(u"t"_qs) + row12(u"7"_qs, u"001"_qs, u"월1-1"_qs));
    writePage(u"d.txt"_qs,
              head(u"t"_qs) + row13(u"7"_qs, u"화1-1"_qs) + row13(u"8"_qs, u"수1-1"_qs) + row13(u"8"_qs, u"목1-1"_qs));
    dormant::sectionparse(*dw, label, u"s.txt"_qs);
    dormant::sectionparse2(*dw, label, u"d.txt"_qs);
    // Section 7 is merged across the two readers and section 8 within the department page; both
    // end with the tokens of two rows and the time of the first.
    EXPECT_EQ(rows({u"Num"_qs, u"fulltime"_qs, u"nouse4"_qs}),
              (QStringList{u"7|월1-1|(3,2)(4,2) (3,3)(4,3)"_qs, u"8|수1-1|(3,4)(4,4) (3,5)(4,5)"_qs}));
}

TEST_F(SectionParseTest, HeaderMustStandInTheFirstSixteenLines)
{
    const QStringList rowLines = row12(u"A1"_qs, u"001"_qs, u"월1-1"_qs);
    // The header at line 16, then at line 17: the row before it is kept, no log row is written.
    QStringList fifteen = rowLines + QStringList{u"x"_qs, u"x"_qs, u"x"_qs};
    writePage(u"ok.txt"_qs, fifteen + head(u"교양과목 수강편람"_qs));
    writePage(u"late.txt"_qs, fifteen + QStringList{u"x"_qs} + head(u"교양과목 수강편람"_qs));
    writePage(u"short.txt"_qs, fifteen);
    dialogs.answer(platform::vbOK);
    dormant::sectionparse(*dw, u"경영대학 - 경영학과"_qs, u"ok.txt"_qs);
    dormant::sectionparse(*dw, u"경영대학 - 경영학과"_qs, u"late.txt"_qs);
    // Only the late header is reported. Its call ends before the log row and before the merge, so
    // its section row stays unmerged even though the first page stored the same section under the
    // same label.
    ASSERT_EQ(dialogs.calls().size(), 1u);
    expectMessage(dialogs.calls()[0], u"경영대학 - 경영학과 수강편람 파일을 다운로드할 수 없습니다."_qs, u"다운로드 오류"_qs,
                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    EXPECT_EQ(logs(), QStringList{u"2013 2학기 교양과목 수강편람 (학문의 기초)"_qs});
    // The row before the late header stays beside the first page's.
    EXPECT_EQ(rows({u"Num"_qs}).size(), 2);

    // This page ends after 15 lines without reaching the limit, so no message appears. The reader
    // goes on with year, term, title and area all empty, which leaves only the separators in the
    // log, and then runs its merge.
    dormant::sectionparse(*dw, u"경영대학 - 경영학과"_qs, u"short.txt"_qs);
    EXPECT_EQ(logs().last(), u"   ()"_qs);
    EXPECT_EQ(rows({u"Num"_qs}).size(), 1); // the third call's merge folded all three
}

// The readers build their log rows differently. For the elective page sectionparse shortens title
// and area to 일반선택, while sectionparse3 takes nine characters of the title, "일반선택과목 수강", and puts
// the label in the brackets. sectionparse2 keeps the title whole, with its own brackets.
TEST_F(SectionParseTest, TitlesAndTermsOfTheLogRow)
{
    writePage(u"elective.txt"_qs, head(u"일반선택과목 수강편람"_qs));
    writePage(u"summer.txt"_qs, head(u"전공과목수강편람 (간호대학)"_qs, u"여름학기"_qs));
    writePage(u"winter.txt"_qs, head(u"전공과목수강편람 (간호대학)"_qs, u"겨울학기"_qs));
    // The page exists but has no lines, so it opens without an error message. The log row then has
    // empty brackets, although both calls pass a label.
    writePage(u"empty.txt"_qs, {});
    dormant::sectionparse(*dw, u"일반선택과목 - 일반선택과목"_qs, u"elective.txt"_qs);
    dormant::sectionparse3(*dw, u"일반선택과목 - 일반선택과목"_qs, u"elective.txt"_qs);
    dormant::sectionparse2(*dw, u"간호대학 - 간호학과"_qs, u"summer.txt"_qs);
    dormant::sectionparse2(*dw, u"간호대학 - 간호학과"_qs, u"winter.txt"_qs);
    dormant::sectionparse3(*dw, u"학문의 기초 - 국어와 작문"_qs, u"empty.txt"_qs);
    dormant::sectionparse4(*dw, u"인문대학"_qs, u"empty.txt"_qs);
    // sectionparse2 logs the area line with its tags: just "&nbsp;" and "</td>" are taken out, the
    // opening cell tag and "</tr>" stay.
    const QString area = u"<td align=left colspan=3>학문의 기초</tr>"_qs;
    EXPECT_EQ(logs(), (QStringList{u"2013 2학기 일반선택 수강편람 (일반선택)"_qs,
                                   u"2013 2학기 일반선택과목 수강 (일반선택과목 - 일반선택과목)"_qs,
                                   u"2013 여름학기 전공과목수강편람 (간호대학) ("_qs + area + u")"_qs,
                                   u"2013 겨울학기 전공과목수강편람 (간호대학) ("_qs + area + u")"_qs, u"   ()"_qs, u"   ()"_qs}));
}

// "60 (58)" is split into capacity 60 and enrolment 58. "40" without brackets leaves the enrolment
// Null, and 99999 is not stored as a capacity although the 1 behind it is kept. A bracketed ending
// is cut from the name, so "(교양)" alone becomes a blank.
TEST_F(SectionParseTest, AreaRowsCarryEnrolmentRemarksAndFoldedRooms)
{
    const QString label = u"핵심교양 - 문학과 예술"_qs;
    writePage(u"6data.txt"_qs,
              head(u"t"_qs) + row14(u"x"_qs, u"A1"_qs, u"001"_qs, u"월1-1"_qs, u"005-101"_qs)
                  + row14(u"x"_qs, u"A1"_qs, u"001"_qs, u"수1-1"_qs, u"005-101"_qs, u"2.5 (3.5)"_qs,
                          u"글쓰기 ㉫(영어)"_qs)
                  + row14(u"x"_qs, u"B1"_qs, u"001"_qs, u"월2-1"_qs, u"005-101"_qs, u"40"_qs, u"(교양)"_qs,
                          u"<td></td>"_qs)
                  + row14(u"x"_qs, u"B1"_qs, u"001"_qs, u"화2-1"_qs, u"043-1"_qs, u"x (y)"_qs)
                  + row14(u"x"_qs, u"C1"_qs, u"001"_qs, u"금1-1"_qs, u"005-101,005-101"_qs, u"99999 (1)"_qs)
                  // Three rows of one section, two in one room: the rooms stay as they are joined.
                  + row14(u"x"_qs, u"E1"_qs, u"001"_qs, u"월3-1"_qs, u"005-101"_qs)
                  + row14(u"x"_qs, u"E1"_qs, u"001"_qs, u"화3-1"_qs, u"005-101"_qs)
                  + row14(u"x"_qs, u"E1"_qs, u"001"_qs, u"수3-1"_qs, u"043-1"_qs));
    dormant::sectionparse3(*dw, label, u"6data.txt"_qs);
    // The merged A1 keeps the numbers, name and remarks of its first row; only times, tokens and
    // rooms are joined. Two equal rooms fold into one, for C1 even when both stood in a single
    // cell. The department cell "x" is dropped by this reader, so infohak is Null.
    EXPECT_EQ(rows({u"Year"_qs, u"Num"_qs, u"Name"_qs, u"fulltime"_qs, u"nouse4"_qs, u"wheredong"_qs, u"jungwon"_qs,
                    u"hyunwon"_qs, u"infobigo"_qs, u"nouse3"_qs, u"infohak"_qs}),
              (QStringList{u"2|A1|글쓰기|월1-1 수1-1|(3,2)(4,2) (3,4)(4,4)|005-101|60|58|비고|"_qs + label + u"|Null"_qs,
                           u"2|B1| |월2-1 화2-1|(5,2)(6,2) (5,3)(6,3)|005-101,043-1|40|Null| |"_qs + label + u"|Null"_qs,
                           u"2|C1|글쓰기|금1-1|(3,6)(4,6)|005-101|Null|1|비고|"_qs + label + u"|Null"_qs,
                           u"2|E1|글쓰기|월3-1 화3-1 수3-1|(7,2)(8,2) (7,3)(8,3) (7,4)(8,4)|005-101,005-101,043-1|60|58|비고|"_qs
                               + label + u"|Null"_qs}));
    EXPECT_EQ(logs(), QStringList{u"2013 2학기 t</title> ("_qs + label + u")"_qs});

    // A label of one row runs neither pass: its repeated room stays.
    writePage(u"one.txt"_qs, head(u"t"_qs) + row14(u"x"_qs, u"D1"_qs, u"001"_qs, u"금1-1"_qs, u"1-1,1-1"_qs));
    dormant::sectionparse3(*dw, u"핵심교양 - 역사와 철학"_qs, u"one.txt"_qs);
    EXPECT_EQ(rows({u"wheredong"_qs, u"infobigo"_qs}, u" WHERE num = 'D1'"_qs), QStringList{u"1-1,1-1|비고"_qs});
}

// sectionparse4 files each row under the label plus its department cell, so one page yields
// several labels. An empty department counts as a blank, which gives "인문대학 -  " with two blanks at
// the end. A name marked ㉫(영어) loses the bracket, and "영어강의 " is put into the remarks.
TEST_F(SectionParseTest, DepartmentColumnFilesRowsUnderLabelAndDepartment)
{
    writePage(u"p.txt"_qs, head(u"t"_qs) + row14(u"국어국문학과"_qs, u"A1"_qs, u"001"_qs, u"월1-1"_qs, u"1-1"_qs)
                               + row14(u"국어국문학과"_qs, u"A1"_qs, u"001"_qs, u"화1-1"_qs, u"1-1"_qs)
                               + row14(u""_qs, u"B1"_qs, u"001"_qs, u"수1-1"_qs, u"1-2"_qs, u"30 (2)"_qs,
                                       u"고전 ㉫(영어)"_qs, u"<td>&nbsp;</td>"_qs));
    dormant::sectionparse4(*dw, u"인문대학"_qs, u"p.txt"_qs);
    EXPECT_EQ(rows({u"Num"_qs, u"Name"_qs, u"fulltime"_qs, u"wheredong"_qs, u"nouse3"_qs, u"infohak"_qs, u"infobigo"_qs}),
              (QStringList{u"A1|글쓰기|월1-1 화1-1|1-1|인문대학 - 국어국문학과|국어국문학과|비고"_qs,
                           u"B1|고전 ㉫|수1-1|1-2|인문대학 -  | |영어강의 "_qs}));
    EXPECT_EQ(logs(), QStringList{u"2013 2학기 t</title> (인문대학)"_qs});
}

TEST_F(SectionParseTest, MissingPagesAndRefusedRowsAreReportedWithTheLabel)
{
    // Two answers are queued for the two messages expected: one for the page that does not exist
    // and one for the refused write.
    dialogs.answer(platform::vbOK).answer(platform::vbOK);
    writePage(u"p.txt"_qs, head(u"t"_qs) + row12(u"A1"_qs, u"001"_qs, u"월1-1"_qs));
    dormant::sectionparse(*dw, u"경영대학 - 경영학과"_qs, u"p.txt"_qs);
    dormant::sectionparse(*dw, u"공과대학 - 기계공학부"_qs, u"none.txt"_qs);
    // A catalogue without its log table refuses the page's last statement: nothing of the page
    // stays, the first page's row does.
    common::openCatalog().execute(u"DROP TABLE log"_qs);
    dormant::sectionparse(*dw, u"공과대학 - 재료공학부"_qs, u"p.txt"_qs);
    ASSERT_EQ(dialogs.calls().size(), 2u);
    expectMessage(dialogs.calls()[0], u"공과대학 - 기계공학부 수강편람 파일을 다운로드할 수 없습니다."_qs, u"다운로드 오류"_qs,
                  platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
    // Only the beginning is compared, as the text after the empty line is not fixed by this test.
    EXPECT_TRUE(dialogs.calls()[1].text.startsWith(u"공과대학 - 재료공학부 수강편람을 카탈로그에 입력하지 못했습니다.\r\n\r\n"_qs));
    EXPECT_EQ(dialogs.calls()[1].title, u"Tavolin 수강편람 마법사"_qs);
    // One row under the first label proves that the refused page was undone as a whole: its
    // section row had been inserted before the log statement failed.
    EXPECT_EQ(rows({u"nouse3"_qs}), QStringList{u"경영대학 - 경영학과"_qs});
}

TEST_F(SectionParseTest, AreaListsReadTheirPagesAndMoveTheBar)
{
    const QList<QString> files = {u"1data.txt"_qs,  u"2data.txt"_qs,  u"3data.txt"_qs,    u"4data.txt"_qs,
                                  u"5data.txt"_qs,  u"5-1data.txt"_qs, u"6data.txt"_qs,   u"7data.txt"_qs,
                                  u"8data.txt"_qs,  u"9-31data.txt"_qs, u"9-32data.txt"_qs, u"9-1data.txt"_qs,
                                  u"10data.txt"_qs, u"11data.txt"_qs, u"12data.txt"_qs,   u"13data.txt"_qs,
                                  u"14data.txt"_qs, u"15data.txt"_qs, u"16data.txt"_qs,   u"17data.txt"_qs,
                                  u"18data.txt"_qs};
    // Each page carries its file name twice, as the section number and, cut to nine characters, as
    // the title. Both the stored rows and the log rows thus tell which pages were read.
    for (const QString &f : files)
        writePage(f, head(f.left(9)) + row14(u"x"_qs, f, u"001"_qs, u"월1-1"_qs, u"1-1"_qs));

    // Box 22 stays ticked, 23 is unticked and 24 is greyed, so the three area groups are in three
    // different states for both importers.
    dw->setCol(23, 0);
    dw->setCol(24, 2);
    w->pbar->setValue(40);
    // areaimport reads a group only when its box is exactly 1, so six pages are left and the bar
    // moves four steps. "5-1data.txt" sorts before "5data.txt" because "-" comes before "d".
    dormant::areaimport(*dw);
    EXPECT_EQ(w->pbar->value(), 44);
    // Only the ticked group's pages: the greyed and the unticked boxes are both left out.
    EXPECT_EQ(rows({u"Num"_qs}), (QStringList{u"1data.txt"_qs, u"2data.txt"_qs, u"3data.txt"_qs, u"4data.txt"_qs,
                                              u"5-1data.txt"_qs, u"5data.txt"_qs}));

    common::openCatalog().execute(u"DELETE FROM log"_qs);
    common::openCatalog().execute(u"DELETE FROM sugang"_qs);
    w->pbar->setValue(40);
    std::vector<int> bar;
    // Connected after the bar is set back to 40, so that the reset is not recorded and the list
    // holds only the steps made by areaimport2.
    QObject::connect(w->pbar, &QProgressBar::valueChanged, [&bar](int v) { bar.push_back(v); });
    dormant::areaimport2(*dw);
    EXPECT_EQ(bar, (std::vector<int>{41, 42}));
    EXPECT_EQ(w->pbar->value(), 42);
    // The reader's own gate still stops the unticked group; the greyed one passes; "자연의 이해"
    // comes before the two areas after it in the table.
    QStringList expected;
    // Six pages of box 22 and nine of the greyed box 24 make 15. Titles are compared by their
    // first nine characters, all that the log keeps of them.
    for (const QString &f : {u"1data.txt"_qs, u"2data.txt"_qs, u"3data.txt"_qs, u"4data.txt"_qs, u"5data.txt"_qs,
                             u"5-1data.txt"_qs, u"10data.txt"_qs, u"11data.txt"_qs, u"12data.txt"_qs,
                             u"13data.txt"_qs, u"14data.txt"_qs, u"15data.txt"_qs, u"16data.txt"_qs,
                             u"17data.txt"_qs, u"18data.txt"_qs})
        expected.append(u"2013 2학기 "_qs + f.left(9));
    EXPECT_EQ(logs().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_TRUE(logs().value(i).startsWith(expected[i])) << i;

    // With box 23 ticked again all 21 pages are read. Nine pages come before 9-1data.txt, so it
    // stands at index 9, ahead of 9-31 and 9-32.
    dw->setCol(23, 1);
    common::openCatalog().execute(u"DELETE FROM log"_qs);
    dormant::areaimport2(*dw);
    const QStringList order = logs();
    ASSERT_EQ(order.size(), 21);
    EXPECT_TRUE(order[9].contains(u"9-1data.t"_qs));
    EXPECT_TRUE(order[10].contains(u"9-31data."_qs));
    EXPECT_TRUE(order[11].contains(u"9-32data."_qs));
}

TEST_F(SectionParseTest, ColcaptionsLeavesTheGraduateBoxesOutOfTickAll)
{
    // Unticked first so that two things show: colcaptions sets captions without touching the
    // ticks, and the later 1 in these boxes can only come from the button.
    for (int i = 22; i <= 26; ++i)
        dw->setCol(i, 0);
    dormant::colcaptions(*dw);
    EXPECT_EQ(w->col[0]->text(), u"인문대학"_qs);
    EXPECT_EQ(w->col[19]->text(), u"의/치의학대학원"_qs);
    EXPECT_EQ(w->col[28]->text(), u"융합과학기술대학원"_qs);
    for (int i = 22; i <= 26; ++i)
        EXPECT_EQ(dw->col(i), 0) << i;
    // The click ticks 0 to 14 and 22 to 27. Boxes 15 to 21 and 28 must be 0 afterwards, which
    // keeps the graduate schools out unless they are ticked one by one.
    w->ButtonPlus3->click();
    for (int i = 0; i < 29; ++i)
        EXPECT_EQ(dw->col(i), (i <= 14 || (i >= 22 && i <= 27)) ? 1 : 0) << i;
}

} // namespace
