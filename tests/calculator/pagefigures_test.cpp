// Every figure the calculator's window shows, beside an oracle of the test's own: pages made
// from a table of courses (each kind of course line, titles and numbers of every kind, the lines
// the page prints for itself and lines that are no course), their terms in both orders with
// empty and seasonal terms among them, pasted into the real transcript window; then on every
// row each what-if move a person can make (a new grade, a category moved and moved back, the
// course left out and taken back in). The oracle reads nothing the program reads: it counts the
// table the page was written from, its points in tenths and its averages cut in whole numbers.
#include "calculator/Form2.h"
#include "calculator/SheetWindow.h"
#include "platform/ButtonPlus.h"
#include "support/ModalDialogs.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QPlainTextEdit>

#include <algorithm>
#include <map>
#include <random>
#include <set>

using namespace calculator;

namespace {

// ---- The table the pages are written from.

struct Course {
    const char *number; // as the page writes it: some begin with a letter, one with U+FEFF
    const char *title;  // its words parted by blanks
    const char *category;
    const char *major;  // empty: the course names none
    int credits;
    const char *grade;
    const char *tail; // the fields after the grade, parted by blanks
};

// Each kind of course line: graded and pass/fail, with and without a major, a retake, titles
// with capitals, signs and category words, the newer lettered numbers, an invisible mark before
// the number, the two electives and the other categories that name a major or none.
const Course kCourses[] = {
    {"300.201", "회로이론", "전필", "전기공학부", 3, "A-", "재수강 2003-2학기"},
    {"033.019", "대학 영어", "교양", "", 2, "A0", "- -"},
    {"041.001", "체육", "교양", "", 1, "S", ""},
    {"041.071", "BASIC 프로그래밍", "교양", "", 2, "U", ""},
    {"400.290", "CAD 실습", "전선", "전기공학부", 3, "U", "- -"},
    {"400.291", "UCC 제작", "전선", "전기공학부", 2, "S", "- - -"},
    {"300.102", "회로", "전선", "전기공학부", 3, "C+", "- -"},
    {"300.101", "신호", "전선", "전기공학부", 3, "B-", "- -"},
    {"033.101", "글쓰기", "일선", "", 3, "B0", "- -"},
    {"300.103", "선형대수", "일선", "전기공학부", 3, "A+", "- -"},
    {"300.301", "교직실무", "교직", "사범대학", 2, "A0", "- -"},
    {"300.302", "교육학", "교직", "", 2, "F", "- -"},
    {"041.269", "교양", "교양", "", 2, "F", "- -"},
    {"033.100", "한국 교양 문화", "교양", "", 3, "D+", "- -"},
    {"M1522.000100", "프로그래밍", "전필", "컴퓨터공학부", 3, "A0", "- -"},
    {"\xEF\xBB\xBF" "300.202", "전자기학", "전필", "전기공학부", 3, "B+", "- -"},
    {"500.113", "통계학*", "교양", "", 3, "B0", "- -"},
    {"041.073", "UNIX 실습", "교양", "", 1, "S", "- -"},
    {"300.401", "대학원 세미나", "대학원", "전기공학부", 1, "S", "- - -"},
    {"300.402", "전공 실험", "전탐", "", 2, "C0", "- -"},
    {"300.403", "전자회로", "전필", "전기공학부", 3, "F", "재수강 2004-1학기"},
    {"033.020", "일선 교양", "일선", "", 3, "C-", "- -"},
    {"041.072", "합창", "일선", "", 1, "U", "- -"},
    {"300.104", "실험 A", "전선", "전기공학부", 2, "D0", "- -"},
};

// Lines under a table that are no course: the page's own, passed over, and others, named.
const char *const kFurniture[] = {
    "17 15 평점 3.05", "합계 20 학점", "평점평균 3.46", "2009-02-25 출력", "2009.02.25", "2014.12 출력",
    "1. 재수강한 과목은 이전 성적이 평점에서 빠집니다.", "2. 교양 과목의 학점은 졸업학점에 포함됩니다.",
    "1. 성적: A+ 4.3 A0 4.0 A- 3.7 B+ 3.3", "1. 전필 과목은 재수강 시 …",
};
const char *const kNamed[] = {
    "300-201 회로이론 전공 3 P", "300201 회로이론 전공 3.0 NP", "4190101 프로그래밍 전공 3 W",
    "300201 회로이론 전공 3 I", "300201-01 회로이론 일반 3 P", "300201 회로이론", "300201 회로이론 전공필수 3",
    "300-201 회로이론 전공 3 a0 - -", "회로이론 전필 전기공학부 3 A0 - -", "전기공학부 3 A0 재수강 2012-1학기",
    "1. 300.201 회로이론 전필 전기공학부 3 a0 - -", "2) 300.202 전자기학 전필 전기공학부 3 P",
    "12. 회로이론 전필 전기공학부 3 NP", "041.001 학점", "300.201 총 3", "300.201 회로이론 교양 -3 B0 - -",
    "041.001 체육 교양 0.5 A0 - -",
};

// A text of the table. QString::fromUtf8 would drop the byte-order mark a number begins with.
QString utf8(const char *text)
{
    if (QByteArray(text).startsWith("\xEF\xBB\xBF"))
        return QChar(0xFEFF) + QString::fromUtf8(text + 3);
    return QString::fromUtf8(text);
}

// The grade scale in tenths of a point, as the university prints it.
int tenths(const QString &grade)
{
    static const std::map<QString, int> scale = {{"A+", 43}, {"A0", 40}, {"A-", 37}, {"B+", 33}, {"B0", 30},
                                                 {"B-", 27}, {"C+", 23}, {"C0", 20}, {"C-", 17}, {"D+", 13},
                                                 {"D0", 10}, {"D-", 7},  {"F", 0}};
    return scale.at(grade);
}
bool passFail(const QString &grade) { return grade == QLatin1String("S") || grade == QLatin1String("U"); }
// The points as the sheet writes them: "4.3", "4.0", "0.0".
QString pointsText(const QString &grade) { return QStringLiteral("%1.%2").arg(tenths(grade) / 10).arg(tenths(grade) % 10); }

// An average of points given in tenths over whole credits, cut (never rounded) to two decimals
// and written without trailing zeros: 3.70 is "3.7", 4.00 is "4".
QString average(long long pointTenths, long long credits)
{
    const long long hundredths = pointTenths * 10 / credits;
    QString text = QString::number(hundredths / 100) + QLatin1Char('.')
                   + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// ---- The pages.

enum class LineKind { Course, Furniture, Named };
struct PageLine {
    LineKind kind;
    int index; // into kCourses, kFurniture or kNamed
};
struct Term {
    int year;
    int part; // 1, 2; 3 for 여름 (between them), 4 for 겨울 (after the second)
    std::vector<PageLine> lines;
    bool regular() const { return part <= 2; }
    QString text() const
    {
        static const char *const parts[] = {"", "1학기", "2학기", "여름학기", "겨울학기"};
        return QStringLiteral("%1-%2").arg(year).arg(QString::fromUtf8(parts[part]));
    }
};
struct Page {
    QString name;
    std::vector<Term> terms; // in the order of the text
    QString gap;             // what parts the fields: a blank, a TAB, a no-break or ideographic space
    bool tabLayout = false;
};

// Each generated page: terms from 2003 on, a regular term now and then with no course, a
// seasonal term now and then, the courses of the table dealt out over them from a place of their
// own, a line of the page's own or a line that is no course here and there. The even pages list
// their terms latest first, as the portal does; the odd ones, the same terms oldest first.
constexpr int kPageCount = 24;
Page generatedPage(int n)
{
    std::minstd_rand random(unsigned(n / 2) * 7919u + 17u);
    auto pick = [&](int below) { return int(random() % unsigned(below)); };
    Page page;
    static const char *const gaps[] = {" ", "\t", "\u00a0", "\u3000"};
    page.gap = QString::fromUtf8(gaps[(n / 2) % 4]);
    page.tabLayout = page.gap == QStringLiteral("\t") && (n / 2) % 8 == 1;
    int year = 2003 + pick(2), part = 1;
    const int termCount = 1 + pick(6);
    // One page in three has no F course, and no F message or label.
    const bool noF = (n / 2) % 3 == 2;
    int course = pick(int(std::size(kCourses)));
    for (int t = 0; t < termCount; ++t) {
        Term term{year, part, {}};
        const bool empty = term.regular() && t > 0 && pick(4) == 0;
        const int courses = empty ? 0 : 2 + pick(4);
        for (int c = 0; c < courses; ++c) {
            while (noF && QString::fromUtf8(kCourses[course].grade) == QLatin1String("F"))
                course = (course + 1) % int(std::size(kCourses));
            term.lines.push_back({LineKind::Course, course});
            course = (course + 1) % int(std::size(kCourses));
            if (pick(5) == 0) {
                const bool own = pick(2);
                term.lines.push_back({own ? LineKind::Furniture : LineKind::Named,
                                      pick(int(own ? std::size(kFurniture) : std::size(kNamed)))});
            }
        }
        page.terms.push_back(term);
        // The next term: the other regular term, now and then a seasonal one before it.
        const bool seasonal = pick(3) == 0;
        if (seasonal && part <= 2)
            part = part == 1 ? 3 : 4;
        else if (part == 1 || part == 3)
            part = 2;
        else {
            part = 1;
            ++year;
        }
    }
    // Latest first, as the portal lists them, for the even pages.
    std::reverse(page.terms.begin(), page.terms.end());
    if (n % 2)
        std::reverse(page.terms.begin(), page.terms.end());
    page.name = QStringLiteral("page %1, %2 terms %3, fields parted by U+%4%5")
                    .arg(n)
                    .arg(page.terms.size())
                    .arg(n % 2 ? QStringLiteral("oldest first") : QStringLiteral("latest first"))
                    .arg(page.gap.at(0).unicode(), 4, 16, QLatin1Char('0'))
                    .arg(page.tabLayout ? QStringLiteral(", tab layout") : QString());
    return page;
}

QString words(const char *text, const QString &gap)
{
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts).join(gap);
}

QString courseLine(const Course &c, const QString &gap)
{
    QStringList fields{utf8(c.number), words(c.title, gap), QString::fromUtf8(c.category)};
    if (*c.major)
        fields << QString::fromUtf8(c.major);
    fields << QString::number(c.credits) << QString::fromUtf8(c.grade);
    if (*c.tail)
        fields << words(c.tail, gap);
    return fields.join(gap);
}

// The page's text, and for each of its lines what it is.
struct Written {
    QString text;
    std::vector<std::pair<int, PageLine>> lines;     // line number in the text (from 1), what it is
    std::vector<std::pair<const Term *, int>> rows;  // the courses in the order of the text, with their term
};

Written write(const Page &page)
{
    const QString g = page.gap;
    QStringList out;
    if (page.tabLayout)
        out << QStringLiteral("MyVyr 누적성적-전체성적") << QStringLiteral("전체성적 조회\t \t 도움말      ");
    else
        out << QStringLiteral("전체성적 조회   도움말       ");
    Written w;
    for (const Term &t : page.terms) {
        out << (page.tabLayout ? QStringLiteral("학년도/학기:\t") + t.text() : QStringLiteral("학년도/학기:") + g + t.text() + QStringLiteral("  "));
        out << QStringList{"교과목번호", "교과목명", "교과구분", "학점", "성적"}.join(g);
        for (const PageLine &l : t.lines) {
            switch (l.kind) {
            case LineKind::Course: out << courseLine(kCourses[l.index], g); w.rows.push_back({&t, l.index}); break;
            case LineKind::Furniture: out << words(kFurniture[l.index], g); break;
            case LineKind::Named: out << words(kNamed[l.index], g); break;
            }
            w.lines.push_back({int(out.size()), l});
        }
        out << QString();
    }
    w.text = out.join(QStringLiteral("\r\n"));
    return w;
}

// ---- The oracle: the figures of the table the page was written from.

// One row as the what-if has it: its grade and category now, and whether it is counted.
struct RowState {
    const Course *course;
    int year;
    QString grade, category;
    bool counted = true, gradeChanged = false;
    bool major() const
    {
        // A course counts in the major when it names its major; once moved to the other
        // elective, 전선 counts in it and 일선 does not.
        if (category != QString::fromUtf8(course->category))
            return category == QStringLiteral("전선");
        return *course->major;
    }
};

struct Sums {
    long long credits = 0, gpaCredits = 0, points = 0; // points in tenths
    long long majorCredits = 0, majorGpaCredits = 0, majorPoints = 0;
};

Sums sums(const std::vector<RowState> &rows)
{
    Sums s;
    for (const RowState &r : rows) {
        if (!r.counted || r.grade == QLatin1String("U"))
            continue;
        const int c = r.course->credits;
        s.credits += c;
        if (r.major())
            s.majorCredits += c;
        if (passFail(r.grade))
            continue;
        s.gpaCredits += c;
        s.points += c * tenths(r.grade);
        if (r.major()) {
            s.majorGpaCredits += c;
            s.majorPoints += c * tenths(r.grade);
        }
    }
    return s;
}

// real1 to real4 (and v1 to v4 after the import): an average over no credit is not shown.
QStringList labels(const Sums &s)
{
    return {QString::number(s.credits), s.gpaCredits ? average(s.points, s.gpaCredits) : QString(),
            QString::number(s.majorCredits), s.majorGpaCredits ? average(s.majorPoints, s.majorGpaCredits) : QString()};
}

struct PageFigures {
    QStringList real;
    QString hakgis, recent, fLabel;
    long long fCredits = 0;
};

PageFigures figuresOf(const Written &w)
{
    PageFigures f;
    std::vector<RowState> rows;
    // The regular terms with a course, each once, and the graded credits and points of each.
    std::map<std::pair<int, int>, std::pair<long long, long long>> regular;
    std::map<std::pair<int, int>, bool> graded;
    for (const auto &[term, index] : w.rows) {
        const Course &c = kCourses[index];
        rows.push_back({&c, term->year, QString::fromUtf8(c.grade), QString::fromUtf8(c.category)});
        const QString grade = QString::fromUtf8(c.grade);
        if (grade == QLatin1String("F"))
            f.fCredits += c.credits;
        if (!term->regular())
            continue;
        auto &termSums = regular[{term->year, term->part}];
        if (!passFail(grade)) {
            termSums.first += c.credits;
            termSums.second += c.credits * tenths(grade);
            graded[{term->year, term->part}] = true;
        }
    }
    f.real = labels(sums(rows));
    f.hakgis = QString::number(regular.size());
    long long recentCredits = 0, recentPoints = 0;
    int taken = 0;
    for (auto t = regular.rbegin(); t != regular.rend() && taken < 2; ++t)
        if (graded[t->first]) {
            recentCredits += t->second.first;
            recentPoints += t->second.second;
            ++taken;
        }
    if (regular.size() > 1 && recentCredits > 0)
        f.recent = QStringLiteral("최근 2개 정규학기 평균평점 : ") + average(recentPoints, recentCredits);
    if (f.fCredits > 0)
        f.fLabel = QStringLiteral("F학점 %1학점 포함한 이수학점").arg(f.fCredits);
    return f;
}

// What a line of the page shows in a message: its words parted by blanks.
QString shown(const QString &line)
{
    QString text = line;
    for (QChar &c : text)
        if (c.isSpace())
            c = QLatin1Char(' ');
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

} // namespace

class PageFiguresTest : public SheetWindow, public ::testing::WithParamInterface<int> {
protected:
    // New from the File menu, the page pasted and read in; the boxes it shows answered OK.
    std::vector<DialogCall> import(const QString &text, int boxes)
    {
        ScriptedDialogs dialogs;
        for (int i = 0; i < boxes; ++i)
            dialogs.answer(platform::vbOK);
        bool closed = false;
        onModal<Form2>([&](Form2 &f) {
            f.Text1->setPlainText(text);
            QTest::mouseClick(f.ButtonPlus1, Qt::LeftButton);
            closed = !f.isVisible();
        });
        w.MNUFile[0]->trigger();
        EXPECT_TRUE(closed);
        return dialogs.calls();
    }

    // A click on a cell as a person makes it, the row scrolled into view first.
    void clickCell(int r, int c)
    {
        w.grdThis->ensureVisible(r);
        ASSERT_TRUE(w.grdThis->viewport()->rect().contains(w.grdThis->cellRect(r, c))) << "row " << r;
        click(r, c);
    }
};

TEST_P(PageFiguresTest, EveryFigureIsTheSumOfTheCoursesTheSheetShows)
{
    const Page page = generatedPage(GetParam());
    SCOPED_TRACE(page.name.toStdString());
    const Written written = write(page);
    const PageFigures expected = figuresOf(written);

    // The lines that are no course and not the page's own are named, each once; the page's own
    // lines are not. Then the F message, when an F course was read.
    const QStringList pasted = written.text.split(QStringLiteral("\r\n"));
    std::vector<int> named;
    for (const auto &[number, line] : written.lines)
        if (line.kind == LineKind::Named)
            named.push_back(number);
    ASSERT_LE(named.size(), 20u); // the most a message names one by one
    const std::vector<DialogCall> calls = import(written.text, int(!named.empty()) + int(expected.fCredits > 0));
    size_t call = 0;
    if (!named.empty()) {
        ASSERT_LT(call, calls.size());
        const QString &message = calls[call++].text;
        EXPECT_EQ(message.count(QStringLiteral("번째 줄: ")), qsizetype(named.size())) << message.toStdString();
        for (int number : named)
            EXPECT_TRUE(message.contains(QStringLiteral("\r\n\r\n%1번째 줄: \"%2\"\r\n").arg(number).arg(shown(pasted[number - 1]))))
                << number << ": " << pasted[number - 1].toStdString() << "\n" << message.toStdString();
    }
    if (expected.fCredits > 0) {
        ASSERT_LT(call, calls.size());
        EXPECT_TRUE(calls[call++].text.contains(QStringLiteral("F학점을 받은 과목이 있습니다")));
    }
    EXPECT_EQ(calls.size(), call);

    // Every course is a row, with its own fields, in the order of the text.
    ASSERT_EQ(w.grdThis->rows(), int(written.rows.size()));
    std::vector<RowState> rows;
    for (int r = 1; r <= w.grdThis->rows(); ++r) {
        const auto &[term, index] = written.rows[size_t(r - 1)];
        const Course &c = kCourses[index];
        const QString title = QString::fromUtf8(c.title);
        EXPECT_EQ(rowTexts(r).mid(0, 9),
                  (QStringList{term->text(), utf8(c.number).remove(QChar(0xFEFF)), QString(),
                               title.contains(QLatin1Char(' ')) ? title : title + QLatin1Char(' '),
                               QString::fromUtf8(c.category), QString::fromUtf8(c.major), QString::number(c.credits),
                               QString::fromUtf8(c.grade),
                               passFail(QString::fromUtf8(c.grade)) ? QString() : pointsText(QString::fromUtf8(c.grade))}))
            << "row " << r;
        rows.push_back({&c, term->year, QString::fromUtf8(c.grade), QString::fromUtf8(c.category)});
    }

    // The figures below the sheet.
    EXPECT_EQ(currentLabels(), expected.real);
    EXPECT_EQ(virtualLabels(), expected.real);
    EXPECT_EQ(w.hakgis->text(), expected.hakgis);
    EXPECT_EQ(w.vhakgis->text(), expected.hakgis);
    EXPECT_EQ(w.Label12->text(), expected.recent);
    EXPECT_EQ(w.Label13->text(), expected.fLabel);

    // Each what-if move on each row, one after another: after every one the virtual figures are
    // the sums of the rows as they now stand, and the current figures stay the page's. An
    // average over no credit is not formed: its label keeps the text it had.
    QStringList shownVirtual = virtualLabels();
    auto check = [&](const char *move, int r) {
        QStringList want = labels(sums(rows));
        for (int i : {1, 3})
            if (want[i].isEmpty())
                want[i] = shownVirtual[i];
        shownVirtual = want;
        EXPECT_EQ(virtualLabels(), want) << move << " on row " << r << " (" << rowTexts(r).join(QLatin1Char('|')).toStdString() << ")";
        EXPECT_EQ(currentLabels(), expected.real) << move << " on row " << r;
    };
    static const QStringList grades = {"A+", "A0", "A-", "B+", "B0", "B-", "C+", "C0", "C-", "D+", "D0", "D-", "F"};
    auto gradeMove = [&](int r, const char *move) {
        RowState &row = rows[size_t(r - 1)];
        clickCell(r, Hak2);
        const bool opens = row.counted && !passFail(row.grade)
                           && (row.year <= 2005 || tenths(row.grade) <= 23 || row.gradeChanged);
        QComboBox *chooser = shownChooser();
        EXPECT_EQ(chooser, opens ? w.Combo1 : nullptr) << move << " on row " << r;
        if (!opens || chooser != w.Combo1)
            return;
        const QString grade = grades[(grades.indexOf(row.grade) + 5 + r) % grades.size()];
        choose(w.Combo1, grade);
        row.grade = grade;
        row.gradeChanged = true;
        check(move, r);
    };
    auto categoryMove = [&](int r, const char *move) {
        RowState &row = rows[size_t(r - 1)];
        clickCell(r, Att);
        const bool elective = row.category == QStringLiteral("전선") || row.category == QStringLiteral("일선");
        QComboBox *chooser = shownChooser();
        EXPECT_EQ(chooser, elective ? w.Combo3 : nullptr) << move << " on row " << r;
        if (!elective || chooser != w.Combo3)
            return;
        const QString other = row.category == QStringLiteral("전선") ? QStringLiteral("일선") : QStringLiteral("전선");
        choose(w.Combo3, other);
        if (row.counted)
            row.category = other;
        EXPECT_EQ(w.grdThis->cellText(r, Att), row.category) << move << " on row " << r;
        // The change mark stands while the category is not the page's.
        EXPECT_EQ(w.grdThis->cellBackColor(r, Att),
                  row.category == QString::fromUtf8(row.course->category) ? platform::DefaultColour : kChangeMark)
            << move << " on row " << r;
        check(move, r);
    };
    auto ignoreMove = [&](int r, const QString &item, bool counted, const char *move) {
        clickCell(r, Name);
        ASSERT_EQ(shownChooser(), w.Combo2) << move << " on row " << r;
        choose(w.Combo2, item);
        rows[size_t(r - 1)].counted = counted;
        check(move, r);
    };
    for (int r = 1; r <= w.grdThis->rows(); ++r) {
        gradeMove(r, "a new grade");
        categoryMove(r, "the category moved");
        ignoreMove(r, QStringLiteral("이 강의를 무시"), false, "left out");
        gradeMove(r, "a new grade on a course left out");
        categoryMove(r, "the category moved on a course left out");
        ignoreMove(r, QStringLiteral("원래대로 반영"), true, "taken back in");
        categoryMove(r, "the category moved back");
        gradeMove(r, "another grade");
    }
    // The sheet's own figures never moved.
    EXPECT_EQ(w.hakgis->text(), expected.hakgis);
    EXPECT_EQ(w.Label12->text(), expected.recent);
}

INSTANTIATE_TEST_SUITE_P(GeneratedPages, PageFiguresTest, ::testing::Range(0, kPageCount));

// The generated pages hold every kind of line the table has, terms in both orders, regular
// terms with no course and seasonal terms: what the figures above are checked over.
TEST(GeneratedPages, HoldEveryKindOfLineAndTerm)
{
    std::set<int> courses, furniture, named;
    int emptyTerms = 0, seasonal = 0, tabLayouts = 0, withoutF = 0, oneRegularTerm = 0, invisible = 0;
    std::set<QString> gaps;
    for (int n = 0; n < kPageCount; ++n) {
        const Page page = generatedPage(n);
        gaps.insert(page.gap);
        tabLayouts += page.tabLayout;
        const Written written = write(page);
        withoutF += figuresOf(written).fCredits == 0;
        oneRegularTerm += figuresOf(written).hakgis == QStringLiteral("1");
        invisible += written.text.contains(QChar(0xFEFF));
        for (const Term &t : page.terms) {
            emptyTerms += t.regular() && t.lines.empty();
            seasonal += !t.regular();
            for (const PageLine &l : t.lines)
                (l.kind == LineKind::Course ? courses : l.kind == LineKind::Furniture ? furniture : named).insert(l.index);
        }
    }
    EXPECT_EQ(courses.size(), std::size(kCourses));
    EXPECT_GE(invisible, 2);
    EXPECT_GE(furniture.size(), 5u);
    EXPECT_GE(named.size(), 5u);
    EXPECT_GE(emptyTerms, 3);
    EXPECT_GE(seasonal, 3);
    EXPECT_EQ(gaps.size(), 4u);
    EXPECT_GE(tabLayouts, 1);
    EXPECT_GE(withoutF, 2);
    EXPECT_GE(oneRegularTerm, 2);
}
