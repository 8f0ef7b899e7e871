// Fuzzes the field normalisers and the zone lookup with workbook cell texts; the time label
// always has its blank-separated shape, and every character of the cell is read or told: at
// the add too, where a course with such text is selected and its told text named, as the cell
// writes it; no meeting read from a cell ends past midnight; the time as shown holds nothing
// unseen and reads back, from a list file, to the same meetings and the same text shown.
#include "catalogue/core/Normalisers.h"
#include "catalogue/core/ZoneFinder.h"
#include "common/core/ClassTimeCell.h"
#include "common/core/Segments.h"
#include "common/core/TimeText.h"
#include "lists/core/CourseDetail.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString cell = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    (void)catalogue::subn(cell);
    (void)catalogue::subnd(cell);
    // A time label is one blank, or tokens joined by single blanks: a blank at either end or
    // an empty token would hide meetings from the readers that split it.
    const common::ClassTimes times = common::readClassTimes(cell);
    if (times.label != QStringLiteral(" ")
        && (times.label.isEmpty() || times.label.startsWith(QLatin1Char(' ')) || times.label.endsWith(QLatin1Char(' '))
            || times.label.contains(QStringLiteral("  ")) || times.unread < 0))
        __builtin_trap();
    // Nothing dropped: every character that is no separator lies in exactly one meeting form
    // or told stretch, in cell order, and what is told is no meeting to the reader of times.
    // The full-width comma and slash part meetings as their ASCII twins do.
    const auto separator = [](QChar c) {
        return c == u'/' || c == u',' || c == u'\uFF0F' || c == u'\uFF0C' || c.isSpace();
    };
    qsizetype before = 0;
    for (const common::CellPart &p : times.parts) {
        if (p.from < before || p.to < p.from || p.to > cell.size())
            __builtin_trap();
        for (qsizetype k = before; k < p.from; ++k)
            if (!separator(cell[k]))
                __builtin_trap();
        before = p.to;
    }
    for (qsizetype k = before; k < cell.size(); ++k)
        if (!separator(cell[k]))
            __builtin_trap();
    for (const QString &told : times.told)
        if (common::readTimeText(told).value(0).isMeeting())
            __builtin_trap();
    // A told stretch is kept as the cell writes it, one token: its blanks no-break spaces, and
    // nothing added but unseen word joiners (a lone dash is the export's mark "-").
    QString seen = times.label;
    seen.remove(QChar(common::kWordJoiner));
    for (const common::CellPart &p : times.parts) {
        if (p.meeting || (p.to - p.from == 1 && common::plainTimeText(cell.mid(p.from, 1)) == QLatin1String("-")))
            continue;
        QString written = cell.mid(p.from, p.to - p.from);
        written.remove(QChar(common::kWordJoiner));
        for (QChar &c : written)
            if (c.isSpace())
                c = QChar(common::kJoiningBlank);
        if (!seen.contains(written))
            __builtin_trap();
    }
    // What a person sees of the time holds nothing unseen; written so into a list file and read
    // back, it is stored again as the catalogue stores it: the same meetings, the same text
    // shown, and a second reading changes nothing.
    const QString shown = common::shownTime(times.label);
    if (shown.contains(QChar(common::kWordJoiner)) || shown.contains(QChar(common::kJoiningBlank)))
        __builtin_trap();
    const QString stored = common::storedTime(shown);
    if (common::shownTime(stored) != shown || common::meetingsOf(stored) != common::meetingsOf(times.label)
        || common::storedTime(stored) != stored)
        __builtin_trap();
    // No meeting of the cell runs past the midnight that ends its day (row 32 is 23:30-24:00).
    for (const common::Meeting &m : common::meetingsOf(times.label))
        if (m.last > 32)
            __builtin_trap();
    if (times.unread != times.told.size())
        __builtin_trap();
    // The add names exactly the told text: the selection's time (pieces shorter than two
    // characters left out, touching meetings joined) keeps every told token, the placement
    // names each, and the selection's preview never fails on one. A time the lists take for
    // none ("null") is the stored mark for no time.
    if (lists::hasTimes(times.label)) {
        const lists::NormalisedTime n = lists::normaliseTime(times.label, QStringLiteral(" "));
        const auto none = [](int, int) { return QString(); };
        if (n.empty
            || common::planCourse(n.text, QStringLiteral("K"), common::Reading::Placement, none).unread != times.told
            || common::planCourse(n.text, QStringLiteral("K"), common::Reading::Preview, none).failedAt >= 0)
            __builtin_trap();
    } else if (!times.told.isEmpty() && times.label.size() < 2) {
        __builtin_trap();
    }
    (void)catalogue::forjungwon(cell);
    (void)catalogue::zonefinder(cell);
    if (const auto label = catalogue::subnt(cell); !label.isEmpty())
        (void)catalogue::howtime(label);
    (void)catalogue::howtime(cell);
    return 0;
}
