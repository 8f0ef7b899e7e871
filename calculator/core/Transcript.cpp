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

bool isSemesterLine(const QString &line) { return line.endsWith(QStringLiteral("학기  ")); }

bool isRegularSemesterLine(const QString &line)
{
    return line.endsWith(QStringLiteral("1학기  ")) || line.endsWith(QStringLiteral("2학기  "));
}

QString semesterText(const QString &line)
{
    QString s = txt::replaceAll(line, kBlank, QString());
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

// The tab layout (cells parted by TABs, an extra first line) brought to the blank layout.
void toBlankLayout(QStringList &lines)
{
    if (lines.size() < 2 || lines[1] != kTabHeader)
        return;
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
}

// One course line as the sheet gets it, or nothing when it does not fit.
struct CourseLine {
    CourseRow row;
    bool letter = false;
    bool major = false;
    QString grade;
};

std::optional<CourseLine> readCourseLine(const QString &line, const QString &semester)
{
    QString course = txt::replaceAll(line, QStringLiteral("   "), kBlank);
    for (const auto &[word, marked] : categoryMarks())
        course = txt::replaceAll(course, word, marked);
    const int star = course.indexOf(QLatin1Char('*'));
    if (star < 0)
        return std::nullopt;
    const QStringList front = txt::split(course.left(star), kBlank);
    const int next = course.indexOf(QLatin1Char('*'), star + 1);
    const QStringList back =
        txt::split(next < 0 ? course.mid(star + 1) : course.mid(star + 1, next - star - 1), kBlank);
    // A "*" of the page's own before the marked category word can leave a line without a title
    // or without the fields it needs; such a line does not fit, like any other.
    if (front.size() < 2)
        return std::nullopt;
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
            return std::nullopt;
        out.grade = back[credits + 1];
        retake = course.contains(QStringLiteral("재수강"));
    } else {
        const bool u = course.contains(QLatin1Char('U'));
        const int k = m + (u ? 1 : 0);
        if (k <= 6 && m >= 1)
            credits = 1;
        else if (k == 7)
            credits = 2;
        else
            return std::nullopt;
        out.grade = u ? QStringLiteral("U") : QStringLiteral("S");
    }
    out.major = credits == 2;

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
    return out;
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

TranscriptResult parseTranscript(const QString &text)
{
    TranscriptResult result;
    if (text.size() < 10) {
        result.refusal = kNoDataMessage;
        return result;
    }
    QStringList lines = splitLines(text);
    toBlankLayout(lines);
    if (lines.size() < 2 || lines[0] != kPageHeader) {
        // The header line alone is the page's start without anything under it.
        result.refusal = wrongPageMessage(lines[0] == kPageHeader ? kLacksSemesterLine : kLacksPageHeader);
        return result;
    }

    Transcript &t = result.transcript;
    GradeStats &s = t.stats;
    auto refuse = [&result] {
        result.refusal = kWrongPageMessage;
        result.transcript = Transcript();
        return result;
    };
    int tableStart = 9999;
    bool semesterLineRead = false, tableHeaderRead = false;
    QString semester = QStringLiteral("");
    // True under the first two regular semester lines; each import starts without it.
    bool recentflag = false;
    for (int i = 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (isSemesterLine(line)) {
            semesterLineRead = true;
            semester = semesterText(line);
            recentflag = false;
        }
        if (isRegularSemesterLine(line)) {
            if (!addTo(s.semestercount, 1))
                return refuse();
            if (s.semestercount < 3)
                recentflag = true;
        }
        if (line.startsWith(QStringLiteral("교과목번호"))) {
            tableHeaderRead = true;
            tableStart = i;
        }
        if (i <= tableStart || !(readNumber(txt::left(line, 6)) > 0))
            continue;
        std::optional<CourseLine> course = readCourseLine(line, semester);
        if (!course)
            continue;
        if (!count(*course, recentflag, s, t.fCourseRead))
            return refuse();
        t.rows.push_back(std::move(course->row));
    }

    // A page that gives not one course would leave an empty sheet behind a closed window, as if
    // it had been read: it is refused with the first thing it lacks.
    if (t.rows.empty()) {
        result.refusal = wrongPageMessage(!semesterLineRead ? kLacksSemesterLine
                                          : !tableHeaderRead ? kLacksTableHeader
                                                             : kLacksCourseRows);
        result.transcript = Transcript();
        return result;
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
