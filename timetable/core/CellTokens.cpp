#include "timetable/core/CellTokens.h"

#include "common/core/ClassTimeCell.h"
#include "common/core/TimeText.h"
#include "timetable/core/PlacementTexts.h"

#include <algorithm>
#include <tuple>

namespace timetable {

namespace {

const QString kDayLetters = QStringLiteral("월화수목금토일");
const QString kCrlf = QStringLiteral("\r\n");

void appendToken(QString &cells, const QString &row, int column)
{
    cells += QLatin1Char('(') + row + QLatin1Char(',') + QString::number(column) + QLatin1Char(')');
}

bool isComma(QChar c) { return c == QLatin1Char(',') || c == QChar(0xFF0C); }

// A "," that no period follows: two in a row, or one at the end of the text. The cell reads
// such a list as if the empty item were not there, but a typed one is more likely a period
// left out than a comma too many.
bool hasEmptyItem(const QString &time)
{
    for (qsizetype i = 0; i < time.size(); ++i) {
        if (!isComma(time.at(i)))
            continue;
        qsizetype next = i + 1;
        while (next < time.size() && time.at(next) == QLatin1Char(' '))
            ++next;
        if (next >= time.size() || isComma(time.at(next)))
            return true;
    }
    return false;
}

using MeetingKey = std::tuple<int, long long, long long>;

// The meetings of a text as the reader of times reads it, in the order of the week; nothing
// when some segment of it is no meeting to that reader.
std::optional<QVector<MeetingKey>> meetingsRead(const QString &time)
{
    const QVector<common::TimeSegment> segments = common::readTimeText(time);
    if (!std::all_of(segments.begin(), segments.end(), [](const common::TimeSegment &s) { return s.isMeeting(); }))
        return std::nullopt;
    QVector<MeetingKey> out;
    for (const common::Meeting &m : common::meetingsOf(segments))
        out.append({m.weekday, m.first, m.last});
    std::sort(out.begin(), out.end());
    return out;
}

// A part the cell reader tells, named as typed, a line each: every form of it that runs past
// midnight, however it is written, on a line of its own with that reason ("목13-5 금13-5", "월, 화
// (23:00-01:00)"), the words between them together as typed ("수 14-16", "abc").
QStringList unreadableLines(const QString &part)
{
    QStringList lines;
    qsizetype at = 0;
    const auto between = [&](qsizetype to) {
        const QString words = part.mid(at, to - at).trimmed();
        if (!words.isEmpty())
            lines << words;
    };
    for (const common::PastMidnightForm &form : common::pastMidnightForms(part)) {
        between(form.from);
        lines << part.mid(form.from, form.to - form.from) + QStringLiteral(" (") +
                     form.meetings.join(QStringLiteral(", ")) + QStringLiteral(": 자정을 넘습니다)");
        at = form.to;
    }
    between(part.size());
    if (lines.isEmpty())
        lines << part;
    return lines;
}

QString unreadableText(const QStringList &parts)
{
    QStringList lines;
    for (const QString &p : parts)
        lines << unreadableLines(p);
    return QStringLiteral("입력하신 강의시간대 중 다음 부분은 시간으로 읽을 수 없어 저장하지 않았습니다.") + kCrlf + kCrlf +
           toldTimeText(lines) + kCrlf + kCrlf +
           QStringLiteral("요일 다음에 시작 교시와 시간 길이를 -로 이어 쓰거나(월1-1.5), 교시를 ,로 이어 쓰거나(화3,4), "
                          "시각을 괄호 안에 써 주십시오(수(13:30-15:00)). 자정을 넘어 이어지는 시간은 입력하실 수 없습니다.");
}

QString emptyRefusal()
{
    return QStringLiteral("강의시간대를 입력해 주십시오. 시간이 정해지지 않은 강의는 미정으로 입력해 주십시오.");
}

QString dayLetterRefusal(const QString &time)
{
    return QStringLiteral("강의시간대는 요일(월, 화, 수, 목, 금, 토, 일)로 시작해야 합니다: ") + time;
}

QString emptyItemRefusal(const QString &time)
{
    return QStringLiteral("쉼표 사이나 뒤에 교시가 빠져 있습니다: ") + time;
}

} // namespace

TypedTime readTypedTime(const QString &typed)
{
    TypedTime out;
    // Read with its blanks and dashes as the reader reads them, and kept so.
    QString time = common::plainTimeText(typed);
    // Blanks at its edges are nothing a person sees in the field: not the time, and not saved.
    // One blank alone is the catalogue's own text for no time; more are a field left empty.
    if (time != QLatin1String(" "))
        time = time.trimmed();
    // A word such as "미정", "N/A" or "online" says the course has no time; beside a meeting the
    // cell reads ("월1-2 미정") it is a part that is no time, told below like any other.
    const auto meets = [](const common::ClassTimes &read) {
        return std::any_of(read.parts.begin(), read.parts.end(), [](const common::CellPart &p) { return p.meeting; });
    };
    if (time == QLatin1String(" ") ||
        ((time.contains(QLatin1Char('n')) || time.contains(QLatin1Char('N')) || time.contains(QStringLiteral("미정"))) &&
         !meets(common::readClassTimes(time)))) {
        out.saved = CellString{time, QStringLiteral("null")};
        return out;
    }
    if (time.isEmpty()) {
        out.refusal = emptyRefusal();
        return out;
    }
    if (!kDayLetters.contains(time.at(0))) {
        out.refusal = dayLetterRefusal(time);
        return out;
    }

    // One meeting typed twice is one meeting; three or more equal ones stay as typed.
    if (const QStringList twice = time.split(QLatin1Char(' ')); twice.size() == 2 && twice[0] == twice[1])
        time = twice[0];

    // The same text in the catalogue's cell: what it tells as no time is no time here either.
    const common::ClassTimes cell = common::readClassTimes(time);
    for (const common::CellPart &part : cell.parts)
        if (!part.meeting)
            out.unreadable << time.mid(part.from, part.to - part.from);
    if (!out.unreadable.isEmpty()) {
        out.refusal = unreadableText(out.unreadable);
        return out;
    }
    if (hasEmptyItem(time)) {
        out.refusal = emptyItemRefusal(time);
        return out;
    }
    // As typed where the board reads it as the cell does; otherwise as the cell stores it, so
    // that the board, the panel and the calendar read the meetings the cell reads.
    const std::optional<QVector<MeetingKey>> asTyped = meetingsRead(time);
    if (!asTyped || asTyped != meetingsRead(cell.label))
        time = cell.label;

    // Every meeting takes its cells, six or more too, as the catalogue's cells of the same text
    // do: a course whose cells were left out would pass the time-slot searches as free.
    CellString saved{time, QString()};
    for (const QString &segment : time.split(QLatin1Char(' '))) {
        // The empty segment of a doubled blank names no cell.
        if (segment.isEmpty())
            continue;
        const common::TimeSegment seg = common::readTimeText(segment).value(0);
        // Each meeting in its own day's column; Sunday has none and takes no cell.
        const int column = seg.column();
        if (column == 0)
            continue;
        // The rows the reader gives each item, in the order written: a period is its hour's rows.
        for (const common::RowSpan &item : seg.items)
            for (long long row = item.first; row <= item.last; ++row)
                appendToken(saved.cells, QString::number(row), column);
    }
    out.saved = saved;
    return out;
}

} // namespace timetable
