#include "calculator/core/Transcript.h"

#include "common/core/Text.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <map>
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
// what a line means never depends on them. Every other space character (the no-break space a
// browser copies for a run of blanks, the ideographic space) is the blank it shows as.
// An invisible character (a byte-order mark U+FEFF, a zero-width space, a soft hyphen: a
// character of the format category) shows nothing and parts nothing: it is not read.
bool isInvisible(QChar c) { return c.category() == QChar::Other_Format; }

QString bare(const QString &line)
{
    QString s = line;
    s.removeIf(isInvisible);
    for (QChar &c : s)
        if (c != QLatin1Char('\t') && c.isSpace())
            c = QLatin1Char(' ');
    qsizetype n = s.size();
    while (n > 0 && (s.at(n - 1) == QLatin1Char(' ') || s.at(n - 1) == QLatin1Char('\t')))
        --n;
    s.truncate(n);
    return s;
}

bool isPageHeader(const QString &line) { return bare(line) == bare(kPageHeader); }
bool isTabHeader(const QString &line) { return bare(line) == bare(kTabHeader); }

// A course line is cut at its first word that is a category word, standing on its own.
bool isCategoryWord(const QString &word)
{
    static const QStringList words = {QStringLiteral("교양"), QStringLiteral("전선"), QStringLiteral("전필"),
                                      QStringLiteral("일선"), QStringLiteral("전탐"), QStringLiteral("교직"),
                                      QStringLiteral("대학원")};
    return words.contains(word);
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

// The credits a line counts (countedCredits, as the what-if moves them), 16 bits.
std::optional<qint16> creditsOf(const QString &field)
{
    const double c = countedCredits(field);
    if (!(c >= std::numeric_limits<qint16>::min() && c <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return qint16(c);
}

// A line as the reader takes it: its words, one blank between them. Blanks, TABs and every
// other space character (the no-break space a browser copies from a table cell, the ideographic
// space of a Korean input method) before, between and after the words only part them, however
// many there are, as on the screen.
QString wordLine(const QString &line)
{
    QString out;
    out.reserve(line.size());
    bool gap = false;
    for (const QChar c : line) {
        if (isInvisible(c))
            continue;
        if (c.isSpace()) {
            gap = true;
            continue;
        }
        if (gap && !out.isEmpty())
            out += QLatin1Char(' ');
        gap = false;
        out += c;
    }
    return out;
}

// A line as a message quotes it: as pasted, a TAB shown as the gap it makes, without the blanks
// before and after its words.
QString shownLine(const QString &line)
{
    QString s = line;
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    qsizetype from = 0;
    while (from < s.size() && s.at(from) == QLatin1Char(' '))
        ++from;
    return bare(s.mid(from));
}

const QString kHeaderStart = QStringLiteral("교과목번호");
// The portal may print its first column's name in two words.
const QString kHeaderStartApart = QStringLiteral("교과목 번호");
const QString kTermEnd = QStringLiteral("학기");

QString semesterText(const QString &words)
{
    QString s = txt::replaceAll(words, kBlank, QString());
    s = txt::replaceAll(s, QStringLiteral("학년도/학기:"), QString());
    return txt::replaceAll(s, QStringLiteral("년도/학기:"), QString());
}

// The tab layout is the blank layout below an extra first line, its title's parts and its cells
// parted by TABs, which part words as blanks do: the extra line goes and the title becomes the
// blank layout's. Every line is read once. True when the text was in the tab layout.
bool toBlankLayout(QStringList &lines)
{
    if (lines.size() < 2 || !isTabHeader(lines[1]))
        return false;
    lines.removeFirst();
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
    QString reason;
};

// A grade on the 4.3 scale, A+ to F; or a pass or fail course's S or U.
bool isLetterGrade(const QString &field) { return score(field) != field; }
bool isPassFail(const QString &field) { return field == QLatin1String("S") || field == QLatin1String("U"); }
bool isGrade(const QString &field) { return isLetterGrade(field) || isPassFail(field); }

bool isCredits(const QString &field) { return wholeNumber(field).has_value(); }

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

const QString kFieldsDoNotFit = QStringLiteral("교과구분 다음의 칸이 과목 줄의 칸(학점, 성적 …)과 맞지 않습니다.");
QString creditsFault(const QString &field) { return QStringLiteral("학점 칸이 숫자가 아닙니다: ") + quoted(field); }
QString gradeFault(const QString &field)
{
    return QStringLiteral("성적 칸이 성적(A+부터 F까지, S, U)이 아닙니다: ") + quoted(field);
}

// Where the credits and the grade stand among the fields after the category word, found by what
// they look like (a number, then a grade) rather than by how many fields there are, so that a
// line that does not fit is named by the field a person sees is wrong.
struct Located {
    int credits = -1; // index in the fields; the major, when there is one, stands before it
    QString fault;
};

Located locate(const QStringList &f)
{
    int grade = -1;
    for (int i = 0; i < f.size() && grade < 0; ++i)
        if (isGrade(f[i]))
            grade = i;
    int credits = -1;
    for (int i = 0; i < (grade < 0 ? f.size() : grade) && credits < 0; ++i)
        if (isCredits(f[i]))
            credits = i;
    if (credits == 0 || credits == 1) {
        if (grade == credits + 1)
            return {credits, QString()};
        if (credits + 1 < f.size())
            return {-1, gradeFault(f[credits + 1])};
        return {-1, QStringLiteral("학점 다음에 성적 칸이 없습니다.")};
    }
    if (credits >= 2 && (grade < 0 || grade == credits + 1))
        return {-1, QStringLiteral("교과구분과 학점 사이에 전공 한 칸보다 많은 칸이 있습니다: ")
                        + quoted(QStringList(f.mid(0, credits)).join(kBlank))};
    if (grade >= 0)
        return {-1, creditsFault(f[qMax(grade - 1, 0)])};
    if (f.isEmpty())
        return {-1, kFieldsDoNotFit};
    return {-1, creditsFault(f[0])};
}

// A course line, given by its words. Its words are cut by where they stand and what they are,
// never by a mark written among the page's own characters: a "*" or any letter of a title is
// the title's.
CourseRead readCourseLine(const QString &words, const QString &semester)
{
    const QStringList w = words.split(kBlank);
    // The category is the last category word of the line: what follows it on the page is a
    // major, credits, a grade, 재수강 and a term, never a category word, so one before it is the
    // title's own ("교양", "한국 교양 문화").
    int at = -1;
    for (int i = int(w.size()) - 1; i >= 1 && at < 0; --i)
        if (isCategoryWord(w[i]))
            at = i;
    if (at < 0)
        return {std::nullopt, QStringLiteral("교과구분 칸(교양, 전선, 전필, 일선, 전탐, 교직, 대학원 가운데 하나를 앞뒤를 띄어 "
                                             "적은 칸)이 없습니다.")};
    // The number and the title's words before the category word; the category word and the
    // fields after it. Each ends in the empty field of the gap after it, as the page lays a
    // line out, with a blank after its last cell.
    const QStringList front = w.mid(0, at) << QString();
    const QStringList back = w.mid(at) << QString();
    const QString &category = back[0];
    QStringList after = back.mid(1);
    after.removeAll(QString());
    // A category typed as two words ("교양 필수") would put its second word where the major
    // stands and count the course as a major course.
    if (!after.isEmpty() && (after[0] == QStringLiteral("필수") || after[0] == QStringLiteral("선택")))
        return {std::nullopt, QStringLiteral("교과구분이 두 낱말입니다: %1. 교과구분은 %2처럼 한 낱말입니다.")
                                  .arg(quoted(category + kBlank + after[0]), quoted(category))};
    // Required and elective major courses name their major; without it the course would count
    // as no major course.
    const bool namesMajor = category == QStringLiteral("전필") || category == QStringLiteral("전선");
    const QString noMajor = QStringLiteral("교과구분이 %1인데 그 다음에 전공 칸이 없습니다.").arg(quoted(category));
    const int m = int(back.size()) - 1;

    // What kind of course a line is, its grade field tells: A+ to F a graded course, S or U a
    // pass or fail course, whatever letters its title holds. Where the grade field stands, the
    // page's own layout tells by the count of fields after the category word: the credits second
    // or, after the major, third; a graded line has two fields after its grade, a pass or fail
    // line up to three (a U line one fewer, a U counting as a field there).
    CourseLine out;
    int credits = 0;
    const int letterAt = m == 5 ? 1 : m == 6 ? 2 : 0;
    if (letterAt > 0 && isCredits(back[letterAt]) && isLetterGrade(back[letterAt + 1])) {
        credits = letterAt;
        out.letter = true;
    } else {
        for (int c = 1; c <= 2 && c + 1 <= m && credits == 0; ++c) {
            const QString &grade = back[c + 1];
            if (!isPassFail(grade) || !isCredits(back[c]))
                continue;
            const int k = m + (grade == QLatin1String("U") ? 1 : 0);
            if (c == 1 ? m >= 2 && k <= 6 : k == 7)
                credits = c;
        }
    }
    // A retake is told by 재수강 among the fields, never by a title that names one.
    const bool retakeField = QStringList(w.mid(at)).join(kBlank).contains(QStringLiteral("재수강"));
    QString major, creditsField;
    bool retake = false;
    if (credits > 0) {
        if (credits == 1 && namesMajor)
            return {std::nullopt, noMajor};
        out.major = credits == 2;
        if (out.major)
            major = back[1];
        creditsField = back[credits];
        out.grade = back[credits + 1];
        retake = out.letter && retakeField;
    } else {
        const Located found = locate(after);
        if (found.credits == 0 && namesMajor)
            return {std::nullopt, noMajor};
        if (!found.fault.isEmpty())
            return {std::nullopt, found.fault};
        const int grade = found.credits + 1;
        out.grade = after[grade];
        out.letter = isLetterGrade(out.grade);
        const qsizetype trailing = after.size() - grade - 1;
        // After the grade a graded line has its retake and earlier-term fields, "- -" when it
        // is no retake; a pass or fail line has at most three fields there, two with a U.
        const qsizetype most = out.letter || out.grade == QLatin1String("U") ? 2 : 3;
        if (trailing > most)
            return {std::nullopt, QStringLiteral("성적 다음에 칸이 더 있습니다: ")
                                      + quoted(QStringList(after.mid(grade + 1 + most)).join(kBlank))};
        if (out.letter && trailing < 2)
            return {std::nullopt, QStringLiteral("성적 다음에 재수강, 기이수학기 두 칸이 없습니다(재수강이 아니면 \"- -\").")};
        if (out.letter)
            return {std::nullopt, kFieldsDoNotFit};
        // A pass or fail course of a major with fewer fields after its grade than the count of
        // fields expects: the fields say what they are.
        out.major = found.credits == 1;
        if (out.major)
            major = after[0];
        creditsField = after[found.credits];
    }
    // A course's credits are a whole number of zero or more. The statistics count whole credits:
    // a half credit taken in would stand on the sheet beside figures that do not hold it.
    const double creditsValue = readNumber(creditsField);
    if (creditsValue < 0)
        return {std::nullopt, QStringLiteral("학점 칸이 0보다 작은 수입니다: %1. 학점은 0 이상의 수입니다.").arg(quoted(creditsField))};
    if (creditsValue != std::floor(creditsValue))
        return {std::nullopt, QStringLiteral("학점 칸이 정수가 아닙니다: %1. 학점계산기의 합계는 정수 학점만 셀 수 있어, 이 "
                                             "과목을 넣으면 합계가 성적표의 학점과 맞지 않게 됩니다.")
                                  .arg(quoted(creditsField))};

    QString title = front[1] + kBlank;
    for (int i = 2; i + 1 < front.size(); ++i)
        title += (i > 2 ? kBlank : QString()) + front[i];

    CourseRow &row = out.row;
    row[When] = semester;
    row[Fullnum] = front[0];
    row[Name] = title;
    row[Att] = category;
    if (out.major)
        row[Att2] = major;
    row[Hak1] = creditsField;
    row[Hak2] = out.grade;
    row[Hak3] = out.letter ? score(out.grade) : QStringLiteral("");
    if (retake) {
        row[Re1] = back[credits + 2];
        row[Re2] = back[credits + 3];
    }
    return {std::move(out), QString()};
}

// A course number as the page writes it first on a course line: a number (033.019, 300201), or
// capital letters before one, as the newer numbers are (M1522.000100).
bool beginsWithCourseNumber(const QString &words)
{
    if (readNumber(txt::left(words, 6)) > 0)
        return true;
    static const QRegularExpression lettered(QStringLiteral("^[A-Z]{1,3}[0-9]+(\\.[0-9]+)?$"));
    return lettered.match(asciiForms(words.section(kBlank, 0, 0))).hasMatch();
}

// A word written as a course number: 033.019, 300-201, 300201, 300201-01, 4190101, M33.019,
// M1522.000100. A figure of the sums (130, 3.46), a grade (A0) or a date (2014.12, 2009-02-25)
// is none.
bool isCourseNumberWord(const QString &word)
{
    static const QRegularExpression shape(
        QStringLiteral("^(?:[A-Z]{1,3}[0-9]+\\.[0-9]+|[A-Z]{1,3}[0-9]{3,}|[0-9]{3}[.-][0-9]{3,}(?:-[0-9]+)?|[0-9]{5,}(?:-[0-9]+)?)$"));
    return shape.match(asciiForms(word)).hasMatch();
}

// The mark of a numbered note or of a numbering put before a line: "1.", "2)", "12.".
bool isNoteMark(const QString &word)
{
    static const QRegularExpression mark(QStringLiteral("^[0-9]{1,2}[.)]$"));
    return mark.match(asciiForms(word)).hasMatch();
}

// A line that holds a course number, or a category word with a number after it (회로이론 전필
// 전기공학부 3 NP), looks like a course: it is never passed over as the page's own.
bool looksLikeCourse(const QStringList &w)
{
    for (qsizetype i = 0; i < w.size(); ++i) {
        if (isCourseNumberWord(w[i]))
            return true;
        if (isCategoryWord(w[i]))
            for (qsizetype j = i + 1; j < w.size(); ++j)
                if (wholeNumber(w[j]))
                    return true;
    }
    return false;
}

// The lines a page prints under its tables for itself, each by its shape (architecture, "The
// pasted transcript"); a line under a table that is neither read whole as a course nor one of
// these is named to the person, never dropped.
//
// The sums: numbers and the words of sums alone ("합계 20 학점", "평점평균 3.46", "17 15 평점 3.05",
// "성적 평점 3.46", "평점평균 3.46/4.3", "이수학점합계 130", "신청 학점: 18 취득 학점: 18").
// A word of sums is one of the sums' parts or several of them joined (이수학점합계 is 이수, 학점
// and 합계); an average may carry its scale (3.46/4.3).
bool isSumsWord(const QString &word)
{
    static const QStringList parts = {
        QStringLiteral("합계"), QStringLiteral("소계"), QStringLiteral("총계"), QStringLiteral("누계"),
        QStringLiteral("계"),   QStringLiteral("총"),   QStringLiteral("학점"), QStringLiteral("평점"),
        QStringLiteral("평균"), QStringLiteral("신청"), QStringLiteral("취득"), QStringLiteral("이수"),
        QStringLiteral("성적"), QStringLiteral("학기"), QStringLiteral("백분위")};
    if (word.isEmpty())
        return false;
    for (const QString &part : parts)
        if (word == part || (word.startsWith(part) && isSumsWord(word.mid(part.size()))))
            return true;
    return false;
}

bool isSumsFigure(const QString &word)
{
    QString figure = word;
    if (figure.endsWith(QStringLiteral("학점")))
        figure.chop(2);
    const qsizetype slash = figure.indexOf(QLatin1Char('/'));
    if (slash > 0 && !wholeNumber(figure.mid(slash + 1)))
        return false;
    return wholeNumber(slash > 0 ? figure.left(slash) : figure).has_value();
}

bool isSumsLine(const QStringList &w)
{
    // A line that ends in 학기 is a term, or a term with a gap named as none ("2014 학기"), never sums.
    if (w.last().endsWith(kTermEnd))
        return false;
    bool named = false;
    for (const QString &word : w) {
        QString bareWord = asciiForms(word);
        if (bareWord.endsWith(QLatin1Char(':')))
            bareWord.chop(1);
        if (bareWord.isEmpty())
            continue;
        if (isSumsWord(bareWord)) {
            named = true;
            continue;
        }
        if (!isSumsFigure(bareWord))
            return false;
    }
    return named;
}

// The print date: a date (2009-02-25, 2009.02.25, 2009/2/25, 2009년 2월 25일, or as a Korean
// browser writes it, 2009. 2. 25.), a weekday in parentheses after it or not ((수)), a time of day
// beside it or not (14:03, 오후 2:03:10), and 출력 or 출력일 beside it or not, its colon joined to
// it or apart (출력일자 : 2009-02-25); a year and month alone (2014.12, 2014. 12.) only with 출력,
// since alone they could be a course number.
bool isPrintDate(const QStringList &w)
{
    static const QRegularExpression date(
        QStringLiteral("^(?:19|20)[0-9]{2}([-./])(?:0?[1-9]|1[0-2])(\\1(?:0?[1-9]|[12][0-9]|3[01]))?\\.?$"));
    static const QRegularExpression year(QStringLiteral("^(?:19|20)[0-9]{2}년$"));
    static const QRegularExpression month(QStringLiteral("^(?:0?[1-9]|1[0-2])월$"));
    static const QRegularExpression day(QStringLiteral("^(?:0?[1-9]|[12][0-9]|3[01])일$"));
    static const QRegularExpression pointYear(QStringLiteral("^(?:19|20)[0-9]{2}\\.$"));
    static const QRegularExpression pointMonth(QStringLiteral("^(?:0?[1-9]|1[0-2])\\.$"));
    static const QRegularExpression pointDay(QStringLiteral("^(?:0?[1-9]|[12][0-9]|3[01])\\.?$"));
    static const QRegularExpression weekday(QStringLiteral("^\\([월화수목금토일](?:요일)?\\)$"));
    static const QRegularExpression time(QStringLiteral("^(?:[01]?[0-9]|2[0-3]):[0-5][0-9](?::[0-5][0-9])?$"));
    static const QStringList printWords = {QStringLiteral("출력"), QStringLiteral("출력일"), QStringLiteral("출력일자"),
                                           QStringLiteral("출력일시")};
    static const QStringList halfDays = {QStringLiteral("오전"), QStringLiteral("오후"), QStringLiteral("AM"),
                                         QStringLiteral("PM")};
    int dates = 0, times = 0, printed = 0, weekdays = 0;
    bool dayKnown = false;
    auto matches = [&w](const QRegularExpression &re, qsizetype i) {
        return i < w.size() && re.match(asciiForms(w[i])).hasMatch();
    };
    for (qsizetype i = 0; i < w.size(); ++i) {
        QString word = asciiForms(w[i]);
        if (word.endsWith(QLatin1Char(':')) && printWords.contains(word.chopped(1)))
            word.chop(1);
        if (printWords.contains(word)) {
            ++printed;
            if (i + 1 < w.size() && asciiForms(w[i + 1]) == QLatin1String(":"))
                ++i;
        } else if (weekday.match(word).hasMatch()) {
            ++weekdays;
        } else if (matches(pointYear, i) && matches(pointMonth, i + 1)) {
            ++dates;
            ++i;
            dayKnown = matches(pointDay, i + 1);
            if (dayKnown)
                ++i;
        } else if (halfDays.contains(word)) {
        } else if (time.match(word).hasMatch()) {
            ++times;
        } else if (const QRegularExpressionMatch m = date.match(word); m.hasMatch()) {
            ++dates;
            dayKnown = m.capturedLength(2) > 0;
        } else if (year.match(word).hasMatch() && i + 1 < w.size() && month.match(asciiForms(w[i + 1])).hasMatch()) {
            ++dates;
            ++i;
            dayKnown = i + 1 < w.size() && day.match(asciiForms(w[i + 1])).hasMatch();
            if (dayKnown)
                ++i;
        } else {
            return false;
        }
    }
    return dates == 1 && times <= 1 && printed <= 1 && weekdays <= 1 && (dayKnown || printed == 1);
}

// A numbered note: "1." or "1)" and its words ("1. 재수강한 과목은 …", "2. 교양 과목의 학점은 …").
bool isNumberedNote(const QStringList &w) { return w.size() >= 2 && isNoteMark(w[0]); }

// The footer's address: the university's five-digit postal code and its address ("08826 서울특별시
// 관악구 …"), the postal code no course number since a city or province follows it.
bool isFooter(const QStringList &w)
{
    static const QRegularExpression postcode(QStringLiteral("^[0-9]{5}$"));
    static const QRegularExpression region(QStringLiteral("^\\p{Hangul}+[시도]$"));
    return w.size() >= 2 && postcode.match(asciiForms(w[0])).hasMatch() && region.match(w[1]).hasMatch()
           && !looksLikeCourse(w.mid(1));
}

// Each shape is narrow: a line that looks like a course (a note or sums that hold a course
// number, "1. 300.201 회로이론 …", "041.001 학점") is read or named, never passed over.
bool isPageFurniture(const QString &words)
{
    const QStringList w = words.split(kBlank);
    return isFooter(w) || (!looksLikeCourse(w) && (isSumsLine(w) || isPrintDate(w) || isNumberedNote(w)));
}

// A numbering put before a course line ("1. 300.201 회로이론 …", "2) 300.202 …", "100. 300.201 …",
// or "1 300.201 …" as a copied row-number column gives it, without a point) is no part of the
// course: the line is read from its course number on. No course number is so short, so a number
// of one to four digits before a course-number word is always a numbering, never the course's
// number with the real one taken into its title. Any other line comes back as it is.
bool isNumbering(const QString &word)
{
    static const QRegularExpression mark(QStringLiteral("^[0-9]{1,4}[.)]?$"));
    return mark.match(asciiForms(word)).hasMatch();
}

QString withoutNumbering(const QString &words)
{
    const QStringList w = words.split(kBlank);
    if (w.size() >= 2 && isNumbering(w[0]) && isCourseNumberWord(w[1]))
        return QStringList(w.mid(1)).join(kBlank);
    return words;
}

// A line of a year and a term with a gap in it ("2014년 1학기") is no term: the reader cannot
// tell it from a course line that begins with a number.
bool looksLikeTerm(const QString &words)
{
    const QStringList w = words.split(kBlank);
    if (w.size() > 3 || !words.endsWith(QStringLiteral("학기")))
        return false;
    for (const QString &word : w)
        if (isCategoryWord(word))
            return false;
    return true;
}

const QString kTermNotRead = QStringLiteral(
    "학기 줄로 읽지 않았습니다. 학기 줄은 \"학년도/학기: 2014-1학기\"나 \"2014-1학기\"처럼 연도와 학기를 붙여 적습니다. "
    "그 아래의 과목은 그 위의 학기에 들어갔습니다.");
const QString kRestOfRetakeRow = QStringLiteral(
    "앞 줄 끝의 \"재수강\" 다음 칸(기이수학기)이 이 줄로 나뉜 것으로 보여 학기 줄로 읽지 않았습니다. 앞 줄과 한 줄로 "
    "이어 적어 주십시오.");
const QString kNoHeaderAbove = QStringLiteral(
    "과목 줄인데 그 위에 성적표의 머리 줄(\"교과목번호\"로 시작하는 줄)이 없습니다. 학기 줄과 과목 줄 사이에 머리 줄까지 "
    "함께 복사해 붙여넣어 주십시오.");
const QString kNoCourseNumber = QStringLiteral(
    "교과목번호(033.019처럼)로 시작하지 않습니다. 과목 줄이라면 맨 앞에 교과목번호를 적고, 한 과목이 두 줄로 "
    "나뉘었다면 한 줄로 이어 적어 주십시오.");

// What one written course line adds to the statistics; false when a field would overflow.
bool count(const CourseLine &l, GradeStats &s, bool &fRead)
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
    // Only graded lines come here, their grade A+ to F counting with its points.
    const double points = c * p;
    ok = ok && addTo(s.totalgpacredits, c) && addTo(s.totalpoints, points);
    if (l.major)
        ok = ok && addTo(s.majorgpacredits, c) && addTo(s.majorpoints, points);
    return ok;
}

// A regular term by its year and its part (1 or 2), as "2013-1학기" or "2013학년도1학기" name it:
// the later of two is the greater.
struct TermKey {
    qint64 year = 0;
    int part = 0;
    auto operator<=>(const TermKey &) const = default;
};

// Where a term's text begins: an ASCII digit, or its full-width form.
bool beginsWithYear(const QString &semester)
{
    const QString first = asciiForms(semester.left(1));
    return !first.isEmpty() && first.at(0) >= QLatin1Char('0') && first.at(0) <= QLatin1Char('9');
}

std::optional<TermKey> regularTerm(const QString &semester)
{
    const QString text = asciiForms(semester);
    int part = 0;
    if (text.endsWith(QStringLiteral("1학기")))
        part = 1;
    else if (text.endsWith(QStringLiteral("2학기")))
        part = 2;
    else
        return std::nullopt;
    qsizetype n = 0;
    while (n < text.size() && text.at(n).isDigit() && text.at(n).unicode() < 128)
        ++n;
    // A year longer than any is kept at the greatest that fits: such a term is the latest.
    return TermKey{n > 12 ? qint64(999999999999) : text.left(n).toLongLong(), part};
}

// The figures of one regular term: its graded credits and their points.
struct TermSums {
    qint32 credits = 0;
    double points = 0;
    bool graded = false;
};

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
            return kCrlf + QStringLiteral("%1번째 줄 ").arg(i + 1) + quoted(shownLine(pasted[i])) + QStringLiteral(": ") + lack;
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
    // The regular terms that have a course on the sheet, by year and part, and their graded sums.
    std::map<TermKey, TermSums> terms;
    // The course line before, read or named, ended in 재수강: a row the copy broke before its
    // earlier term.
    bool brokenRetake = false;
    for (int i = 1; i < lines.size(); ++i) {
        // Each line is one of the grammar's kinds, told from its words alone (architecture,
        // "The pasted transcript").
        const QString words = wordLine(lines[i]);
        // A course line is read from its course number, after a numbering put before it; a line
        // that begins with a numbering and no course number is none ("12. 회로이론 …").
        const QString fromNumber = withoutNumbering(words);
        const bool numbered = beginsWithCourseNumber(fromNumber) && !isNoteMark(fromNumber.section(kBlank, 0, 0));
        // A term alone under a row broken after its 재수강 is that row's earlier term, not the
        // term of the rows below it.
        const bool restOfRetake = brokenRetake && !words.contains(kBlank) && words.endsWith(kTermEnd);
        if (!words.isEmpty())
            brokenRetake = false;
        if (restOfRetake) {
            t.leftOut.push_back({pastedNumber(i), shownLine(lines[i]), kRestOfRetakeRow});
            continue;
        }
        // The table's header, whatever columns the page prints after its first (the portal's
        // last, 기이수학기, ends in "학기"), starts a table and is never a term.
        if (words.startsWith(kHeaderStart) || words.startsWith(kHeaderStartApart)) {
            tableHeaderRead = true;
            tableStart = i;
            continue;
        }
        // A line that begins with a course number and has more words is a course line, even one
        // that ends in "학기" (a retake's earlier term): only as one word ("2013-1학기", a term
        // typed without its label) is a numbered line a term. A term begins with its year: the
        // end of a course line cut in two ("재수강 2012-1학기") is none.
        if (words.endsWith(kTermEnd) && !(numbered && words.contains(kBlank))) {
            const QString text = semesterText(words);
            if (beginsWithYear(text)) {
                semesterLineRead = true;
                semester = text;
                continue;
            }
        }
        if (words.isEmpty())
            continue;
        if (i <= tableStart) {
            // Above the first header is the page's top. A course line there (its table's header
            // missing from the copy) is no row, and is named rather than lost. A line with its
            // category word is such a course line, whole or not; one without it that begins with a
            // course-number word (a note, "1. 300.201 과목은 재수강할 수 없습니다.") is no course
            // that lost its header, and is named by its wrong field, as under a table.
            if (numbered && !isPageFurniture(words)) {
                const CourseRead above = readCourseLine(fromNumber, semester);
                bool categorised = false;
                for (const QString &word : fromNumber.split(kBlank).mid(1))
                    categorised = categorised || isCategoryWord(word);
                if (above.line || categorised)
                    t.leftOut.push_back({pastedNumber(i), shownLine(lines[i]), kNoHeaderAbove});
                else if (isCourseNumberWord(fromNumber.section(kBlank, 0, 0)))
                    t.leftOut.push_back({pastedNumber(i), shownLine(lines[i]), above.reason});
            }
            continue;
        }
        CourseRead read;
        if (numbered)
            read = readCourseLine(fromNumber, semester);
        if (!read.line) {
            // Under a table every line is a course, the page's own furniture, or named.
            if (!isPageFurniture(words)) {
                t.leftOut.push_back({pastedNumber(i), shownLine(lines[i]),
                                     looksLikeTerm(words) ? kTermNotRead : numbered ? read.reason : kNoCourseNumber});
                brokenRetake = words.endsWith(QStringLiteral(" 재수강"));
            }
            continue;
        }
        const CourseLine &course = *read.line;
        bool ok = count(course, s, t.fCourseRead);
        if (const std::optional<TermKey> term = regularTerm(semester); term && ok) {
            TermSums &sums = terms[*term];
            if (course.letter) {
                const qint16 c = *creditsOf(*course.row[Hak1]);
                sums.graded = true;
                ok = addTo(sums.credits, c) && addTo(sums.points, c * readNumber(*course.row[Hak3]));
            }
        }
        if (!ok)
            return refuse(QStringLiteral("%1번째 줄 ").arg(pastedNumber(i)) + quoted(shownLine(lines[i]))
                          + QStringLiteral(": 학점이나 평점, 또는 그 합이 학점계산기가 셀 수 있는 범위를 넘습니다."));
        // A pass or fail line ends whole in its 재수강 too: a term alone under it is still the
        // earlier term the copy broke off, as under a named line.
        brokenRetake = words.endsWith(QStringLiteral(" 재수강"));
        read.line->row.line = pastedNumber(i);
        t.rows.push_back(std::move(read.line->row));
    }
    // The regular terms are the terms the sheet has a course of, each once, in any order of the
    // text; a term's header with no course under it is no term studied. The recent average is
    // the two latest by year and part that hold a course entering an average.
    s.semestercount = qint32(terms.size());
    int recent = 0;
    for (auto term = terms.rbegin(); term != terms.rend() && recent < 2; ++term) {
        if (!term->second.graded)
            continue;
        ++recent;
        if (!addTo(s.recentcredits, term->second.credits) || !addTo(s.recentpoints, term->second.points))
            return refuse(QString());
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
