#include "calculator/core/Transcript.h"

#include "common/core/Text.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace calculator {

namespace {

const QString kTabHeader = QStringLiteral("전체성적 조회\t \t 도움말      ");
const QString kBlank = QStringLiteral(" ");
const QString kCrlf = QStringLiteral("\r\n");
// The most lines a message names one by one.
constexpr int kNamedLines = 20;

// A line without the blanks and TABs at its end, which a person neither sees nor types alike:
// what a line means never depends on them.
QString bare(const QString &line)
{
    qsizetype n = line.size();
    while (n > 0 && (line.at(n - 1) == QLatin1Char(' ') || line.at(n - 1) == QLatin1Char('\t')))
        --n;
    return line.left(n);
}

bool isPageHeader(const QString &line) { return bare(line) == bare(kPageHeader); }
bool isTabHeader(const QString &line) { return bare(line) == bare(kTabHeader); }

// The category words between blanks and their marked form, in the order they are marked; a
// course line is cut at the first mark.
const std::vector<std::pair<QString, QString>> &categoryMarks()
{
    static const std::vector<std::pair<QString, QString>> marks = [] {
        std::vector<std::pair<QString, QString>> m;
        for (const char *word : {"교양", "전선", "전필", "일선", "전탐", "교직", "대학원"}) {
            const QString w = QString::fromUtf8(word);
            m.emplace_back(kBlank + w + kBlank, QStringLiteral(" *") + w + kBlank);
        }
        return m;
    }();
    return marks;
}

// Sums keep the widths of their fields: a page that would overflow one is not a page this
// calculator can show, and it is refused whole rather than shown wrong.
template <class Int>
bool addTo(Int &field, qint64 delta)
{
    const qint64 sum = qint64(field) + delta;
    if (sum < std::numeric_limits<Int>::min() || sum > std::numeric_limits<Int>::max())
        return false;
    field = Int(sum);
    return true;
}

bool addTo(double &field, double delta)
{
    const double sum = field + delta;
    if (!std::isfinite(sum))
        return false;
    field = sum;
    return true;
}

// The credits of a line: its field's leading number, halves to the even neighbour, 16 bits.
std::optional<qint16> creditsOf(const QString &field)
{
    const double v = readNumber(field);
    if (!(std::fabs(v) <= 32768.5))
        return std::nullopt;
    const long long c = txt::roundEven(v);
    if (c < std::numeric_limits<qint16>::min() || c > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(c);
}

// A term line is its blank-layout form, its text and the two blanks that end it.
QString asTermLine(const QString &line) { return bare(line) + QStringLiteral("  "); }
// A course line ends in the one blank that closes its last field.
QString asCourseLine(const QString &line) { return bare(line) + kBlank; }

bool isSemesterLine(const QString &line) { return line.endsWith(QStringLiteral("학기  ")); }

bool isRegularSemesterLine(const QString &line)
{
    return line.endsWith(QStringLiteral("1학기  ")) || line.endsWith(QStringLiteral("2학기  "));
}

QString semesterText(const QString &line)
{
    // A TAB between the label and the term is as good as a blank.
    QString s = txt::replaceAll(txt::replaceAll(line, kBlank, QString()), QStringLiteral("\t"), QString());
    s = txt::replaceAll(s, QStringLiteral("학년도/학기:"), QString());
    return txt::replaceAll(s, QStringLiteral("년도/학기:"), QString());
}

bool hasGradeLetter(const QString &text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('A') || c == QLatin1Char('B') || c == QLatin1Char('C')
            || c == QLatin1Char('D') || c == QLatin1Char('F'))
            return true;
    return false;
}

// The tab layout (cells parted by TABs, an extra first line) brought to the blank layout; true
// when the text was in it.
bool toBlankLayout(QStringList &lines)
{
    if (lines.size() < 2 || !isTabHeader(lines[1]))
        return false;
    // Every line moves up by one; the last keeps its own text too, so it is read twice.
    for (int k = 0; k + 1 < lines.size(); ++k) {
        QString l = lines[k + 1];
        l.replace(QLatin1Char('\t'), QLatin1Char(' '));
        l += kBlank;
        if (l.startsWith(QStringLiteral("학년도/")))
            l += kBlank;
        lines[k] = l;
    }
    lines[0] = kPageHeader;
    return true;
}

// One course line as the sheet gets it; or, for a line the reader cannot read whole, why.
struct CourseLine {
    CourseRow row;
    bool letter = false;
    bool major = false;
    QString grade;
};
struct CourseRead {
    std::optional<CourseLine> line;
    QString reason; // empty with no line: no category word, so no course line at all
};

// The course text: runs of three blanks made one, every category word between blanks marked.
QString courseText(const QString &line)
{
    QString course = txt::replaceAll(line, QStringLiteral("   "), kBlank);
    for (const auto &[word, marked] : categoryMarks())
        course = txt::replaceAll(course, word, marked);
    return course;
}

bool isGrade(const QString &field)
{
    return score(field) != field || field == QLatin1String("S") || field == QLatin1String("U");
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A course line, given by its course text.
CourseRead readCourseLine(const QString &course, const QString &semester)
{
    const int star = course.indexOf(QLatin1Char('*'));
    if (star < 0)
        return {};
    const QString kFields = QStringLiteral("교과구분 다음의 칸이 과목 줄의 칸(학점, 성적 …)과 맞지 않습니다.");
    const QStringList front = txt::split(course.left(star), kBlank);
    const int next = course.indexOf(QLatin1Char('*'), star + 1);
    const QStringList back =
        txt::split(next < 0 ? course.mid(star + 1) : course.mid(star + 1, next - star - 1), kBlank);
    // A "*" of the page's own before the marked category word can leave a line without a title
    // or without the fields it needs; such a line does not fit, like any other.
    if (front.size() < 2)
        return {std::nullopt, QStringLiteral("교과목번호와 교과목명을 읽을 수 없습니다.")};
    const int m = int(back.size()) - 1;

    CourseLine out;
    out.letter = hasGradeLetter(course);
    int credits = 0; // index of the credits field in back
    bool retake = false;
    if (out.letter) {
        if (m == 5)
            credits = 1;
        else if (m == 6)
            credits = 2;
        else
            return {std::nullopt, kFields};
        out.grade = back[credits + 1];
        retake = course.contains(QStringLiteral("재수강"));
    } else {
        const bool u = course.contains(QLatin1Char('U'));
        const int k = m + (u ? 1 : 0);
        if (k <= 6 && m >= 2)
            credits = 1;
        else if (k == 7)
            credits = 2;
        else
            return {std::nullopt, kFields};
        out.grade = u ? QStringLiteral("U") : QStringLiteral("S");
    }
    out.major = credits == 2;
    // The fields where the credits and the grade stand must be those: a line whose fields
    // moved (a major without its blank at the end, a field too many or too few) is not read.
    if (!wholeNumber(back[credits]))
        return {std::nullopt, QStringLiteral("학점 칸이 숫자가 아닙니다: ") + quoted(back[credits])};
    if (!isGrade(back[credits + 1]))
        return {std::nullopt, QStringLiteral("성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: ") + quoted(back[credits + 1])};

    QString title = front[1] + kBlank;
    for (int i = 2; i + 1 < front.size(); ++i)
        title += (i > 2 ? kBlank : QString()) + front[i];

    CourseRow &row = out.row;
    row[When] = semester;
    row[Fullnum] = front[0];
    row[Name] = title;
    row[Att] = back[0];
    if (out.major)
        row[Att2] = back[1];
    row[Hak1] = back[credits];
    row[Hak2] = out.grade;
    row[Hak3] = out.letter ? score(out.grade) : QStringLiteral("");
    if (retake) {
        row[Re1] = back[credits + 2];
        row[Re2] = back[credits + 3];
    }
    return {std::move(out), QString()};
}

// What one written course line adds to the statistics; false when a field would overflow.
bool count(const CourseLine &l, bool recent, GradeStats &s, bool &fRead)
{
    const std::optional<qint16> credits = creditsOf(*l.row[Hak1]);
    if (!credits)
        return false;
    const qint16 c = *credits;
    const double p = readNumber(*l.row[Hak3]);
    bool ok = addTo(s.totalcredits, c) && (!l.major || addTo(s.majorcredits, c));
    if (l.letter && l.grade == QLatin1String("F")) {
        ok = ok && addTo(s.fcredits, c);
        fRead = true;
    }
    if (l.grade == QLatin1String("S"))
        return ok && addTo(s.totalscredits, c) && (!l.major || addTo(s.majorscredits, c));
    if (l.grade == QLatin1String("U"))
        return ok && addTo(s.totalcredits, -c) && (!l.major || addTo(s.majorcredits, -c));
    // Only letter lines come here: any other grade field counts with its numeric value.
    const double points = c * p;
    ok = ok && addTo(s.totalgpacredits, c) && addTo(s.totalpoints, points);
    if (l.major)
        ok = ok && addTo(s.majorgpacredits, c) && addTo(s.majorpoints, points);
    if (recent)
        ok = ok && addTo(s.recentcredits, c) && addTo(s.recentpoints, points);
    return ok;
}

} // namespace

QString wrongPageMessage(const QString &lacking)
{
    return kWrongPageMessage + QStringLiteral("\r\n\r\n") + lacking;
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

QString leftOutMessage(const std::vector<LeftOutLine> &lines)
{
    QString text = QStringLiteral("아래 줄은 과목 줄로 읽을 수 없어 성적표에 넣지 않았습니다. 붙여넣은 글에서 고친 뒤 "
                                  "다시 입력하면 함께 들어갑니다.");
    int named = 0;
    for (const LeftOutLine &l : lines) {
        if (named++ == kNamedLines) {
            text += kCrlf + kCrlf + QStringLiteral("그 밖에 %1줄이 더 있습니다.").arg(lines.size() - kNamedLines);
            break;
        }
        text += kCrlf + kCrlf + QStringLiteral("%1번째 줄: ").arg(l.number) + quoted(l.text) + kCrlf + l.reason;
    }
    return text;
}

namespace {

// The words and the runs of blanks of a line, in order.
QStringList blankRuns(const QString &line)
{
    QStringList out;
    for (qsizetype i = 0; i < line.size();) {
        const bool blank = line.at(i) == QLatin1Char(' ');
        qsizetype j = i;
        while (j < line.size() && (line.at(j) == QLatin1Char(' ')) == blank)
            ++j;
        out << line.mid(i, j - i);
        i = j;
    }
    return out;
}

bool isBlankRun(const QString &run) { return run.startsWith(QLatin1Char(' ')); }

// Where a first line first differs from the page's title line, in words a person can check
// against the screen: blanks are counted, since a message shows them only as gaps.
QString titleDifference(const QString &line)
{
    const QStringList want = blankRuns(bare(kPageHeader));
    const QStringList have = blankRuns(bare(line));
    QString text = QStringLiteral("첫 줄: ") + quoted(bare(line)) + kCrlf;
    for (int k = 0;; ++k) {
        if (k == want.size())
            return text + QStringLiteral("첫 줄 끝에 ") + quoted(QStringList(have.mid(k)).join(QString()).trimmed())
                   + QStringLiteral(" 부분이 더 있습니다.");
        if (k == have.size())
            return text + QStringLiteral("첫 줄에 ") + quoted(QStringList(want.mid(k)).join(QString()).trimmed())
                   + QStringLiteral(" 부분이 없습니다.");
        if (want[k] == have[k])
            continue;
        if (isBlankRun(have[k]) && k == 0)
            return text + QStringLiteral("첫 줄 앞에 빈칸이 %1개 있습니다.").arg(have[k].size());
        if (isBlankRun(have[k]) && isBlankRun(want[k]))
            return text + quoted(have[k - 1]) + QStringLiteral(" 다음의 빈칸이 %1개입니다(제목 줄에는 %2개).")
                              .arg(have[k].size())
                              .arg(want[k].size());
        return text + QStringLiteral("%1번째 낱말이 ").arg(k / 2 + 1) + quoted(have[k])
               + QStringLiteral("입니다(제목 줄에는 ") + quoted(want[k]) + QStringLiteral(").");
    }
}

// What the first line lacks: the title line elsewhere in the text, or how the first line
// differs from it.
QString pageHeaderLack(const QStringList &pasted)
{
    for (int i = 1; i < pasted.size(); ++i)
        if (isPageHeader(pasted[i]))
            return kLacksPageHeader + kCrlf
                   + QStringLiteral("제목 줄은 %1번째 줄에 있습니다. 그 위의 줄을 지우고 다시 입력해 주십시오.").arg(i + 1);
    return kLacksPageHeader + kCrlf + titleDifference(pasted.isEmpty() ? QString() : pasted[0]);
}

// The first line after the first that holds `mark`, named with what keeps it from being the
// line the reader looked for and did not find.
QString nearMiss(const QStringList &pasted, const QString &mark, const QString &lack)
{
    for (int i = 1; i < pasted.size(); ++i)
        if (pasted[i].contains(mark))
            return kCrlf + QStringLiteral("%1번째 줄 ").arg(i + 1) + quoted(bare(pasted[i])) + QStringLiteral(": ") + lack;
    return QString();
}

} // namespace

TranscriptResult parseTranscript(const QString &text)
{
    TranscriptResult result;
    if (text.size() < 10) {
        result.refusal = kNoDataMessage;
        return result;
    }
    const QStringList pasted = splitLines(text);
    QStringList lines = pasted;
    const bool tabLayout = toBlankLayout(lines);
    if (!isPageHeader(lines[0]) || lines.size() < 2) {
        // The header line alone is the page's start without anything under it.
        result.refusal = wrongPageMessage(isPageHeader(lines[0]) ? kLacksSemesterLine : pageHeaderLack(pasted));
        return result;
    }
    // The number a line of the blank layout had in the pasted text, from 1.
    auto pastedNumber = [tabLayout](int i) { return tabLayout ? i + 2 : i + 1; };

    Transcript &t = result.transcript;
    GradeStats &s = t.stats;
    auto refuse = [&result](const QString &why) {
        result.refusal = why.isEmpty() ? kWrongPageMessage : wrongPageMessage(why);
        result.transcript = Transcript();
        return result;
    };
    int tableStart = 9999;
    bool semesterLineRead = false, tableHeaderRead = false;
    QString semester = QStringLiteral("");
    // True under the first two regular semester lines; each import starts without it.
    bool recentflag = false;
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        const bool numbered = readNumber(txt::left(line, 6)) > 0;
        const bool courseNumber = i > tableStart && numbered;
        QString course = numbered ? courseText(asCourseLine(line)) : QString();
        // The tab layout's last line, read a second time as it was pasted, keeps the meaning its
        // blanks give it; every other line is read in its blank-layout form, decided from the
        // line without the blanks at its end. A line that begins with a course number and names
        // a category is a course line, even one that ends in "학기" (a retake's earlier term).
        // One that begins with a number, ends in "학기" and names none is a term line only when
        // it is one word (a term typed without its label, "2013-1학기"): with more words it may
        // be a course line of another layout, which never becomes a term.
        const bool rawCopy = tabLayout && i == lines.size() - 1;
        if (!rawCopy && course.contains(QLatin1Char('*'))) {
            line = asCourseLine(line);
        } else if (!rawCopy) {
            const QString b = bare(line);
            if (b.endsWith(QStringLiteral("학기")) && !(numbered && b.trimmed().contains(kBlank)))
                line = asTermLine(line);
            else if (numbered)
                line = asCourseLine(line);
        }
        if (isSemesterLine(line)) {
            semesterLineRead = true;
            semester = semesterText(line);
            recentflag = false;
        }
        if (isRegularSemesterLine(line)) {
            if (!addTo(s.semestercount, 1))
                return refuse(QString());
            if (s.semestercount < 3)
                recentflag = true;
        }
        if (line.startsWith(QStringLiteral("교과목번호"))) {
            tableHeaderRead = true;
            tableStart = i;
        }
        if (!courseNumber)
            continue;
        CourseRead read = readCourseLine(rawCopy ? courseText(line) : course, semester);
        if (!read.line) {
            if (!read.reason.isEmpty() && !rawCopy)
                t.leftOut.push_back({pastedNumber(i), bare(lines[i]), read.reason});
            continue;
        }
        if (!count(*read.line, recentflag, s, t.fCourseRead))
            return refuse(QStringLiteral("%1번째 줄 ").arg(pastedNumber(i)) + quoted(bare(lines[i]))
                          + QStringLiteral(": 학점이나 평점, 또는 그 합이 학점계산기가 셀 수 있는 범위를 넘습니다."));
        t.rows.push_back(std::move(read.line->row));
    }

    // A page that gives not one course would leave an empty sheet behind a closed window, as if
    // it had been read: it is refused with the first thing it lacks, and where it came near.
    if (t.rows.empty()) {
        QString lack;
        if (!semesterLineRead)
            lack = kLacksSemesterLine
                   + nearMiss(pasted, QStringLiteral("년도/학기"),
                              QStringLiteral("\"학기\"로 끝나지 않습니다."));
        else if (!tableHeaderRead)
            lack = kLacksTableHeader
                   + nearMiss(pasted, QStringLiteral("교과목번호"),
                              QStringLiteral("\"교과목번호\"로 시작하지 않습니다."));
        else if (!t.leftOut.empty())
            lack = kLacksCourseRows + kCrlf + QStringLiteral("%1번째 줄 ").arg(t.leftOut[0].number)
                   + quoted(t.leftOut[0].text) + QStringLiteral(": ") + t.leftOut[0].reason;
        else
            lack = kLacksCourseRows;
        return refuse(lack);
    }
    // Every course graded C+ or lower, an F and a U included, may be taken again.
    for (CourseRow &row : t.rows)
        row.retakeMark = readNumber(*row[Hak3]) <= 2.3 && *row[Hak2] != QLatin1String("S");

    s.vmajorpoints = s.majorpoints;
    s.vtotalpoints = s.totalpoints;
    s.vmajorgpacredits = s.majorgpacredits;
    s.vmajorcredits = s.majorcredits;
    s.vtotalcredits = s.totalcredits;
    s.vtotalgpacredits = s.totalgpacredits;
    return result;
}

} // namespace calculator
