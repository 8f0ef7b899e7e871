/*
 * Keeps for each zone label a running count of courses, their list, and the text later searched
 * for day letters. Rows enter one at a time through count(), which finds the zone from the rooms;
 * the readers take a label index from 0 to 10 and do not check it. The order of kPlaces ties
 * everything together: a label's index there is also its index in the counters.
 */
#include "search/core/ZoneMap.h"

#include "catalogue/core/ZoneFinder.h"

namespace search {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// The zones stand in three rows of four, each a label with its letter above it; the fourth of
// the bottom row holds the dormitories J and K, which take no label.
constexpr ZoneLabelPlace kPlaces[kZoneLabels] = {
    {u"I-1", 3, 64},   {u"A", 3, 111},   {u"B", 72, 111}, {u"I-2", 3, 17},   {u"C-2", 72, 64}, {u"D", 141, 111},
    {u"C-1", 141, 64}, {u"H", 72, 17},   {u"G", 141, 17}, {u"E", 210, 64},   {u"F", 210, 17},
};

int labelOf(const QString &zone)
{
    for (int i = 0; i < kZoneLabels; ++i)
        if (zone == QStringView(kPlaces[i].zone))
            return i;
    return -1;
}

} // namespace

std::span<const ZoneLabelPlace> zoneLabelPlaces() { return kPlaces; }

ZoneMap::ZoneMap() = default;

bool ZoneMap::counts(int choclass, int rows) { return choclass > 0 && rows >= 1; }

int ZoneMap::count(const TimetableRow &row)
{
    if (row.time == QLatin1String("null"))
        return -1;
    const int label = labelOf(catalogue::zonefinder(row.rooms));
    if (label < 0)
        return -1;
    Label &l = m_labels[size_t(label)];
    l.tag += row.name + QStringLiteral(" / ") + row.time + QStringLiteral(" (") + row.rooms + u')' + kCRLF + kCRLF;
    l.texts += row.time + row.rooms;
    ++l.count;
    return label;
}

// The days follow the week and appear once, whatever order the rows came in: two courses, the
// first on 수 and the second on 월, give "2개 강의" and "월수" on the next line.
QString ZoneMap::caption(int label) const
{
    const Label &l = m_labels[size_t(label)];
    QString days;
    for (const QChar day : QStringLiteral("월화수목금토"))
        if (l.texts.contains(day))
            days += day;
    return QString::number(l.count) + QStringLiteral("개 강의") + kCRLF + days;
}

QString designNotice()
{
    return QStringLiteral("단, Tavolin에서 나타나는 현원은 수강편람 마법사를 실행했을 때로부터 1분 이내의 정보이므로 "
                          "실제 현원과 동일하지 않을 수 있음을 주의하십시오.");
}

QString catalogueNotice(const QString &logtime)
{
    return QStringLiteral("단, Tavolin에서 나타나는 현원은 ") + logtime
           + QStringLiteral("보다 1~2분 이전의 정보이므로 실제 현원과 동일하지 않을 수 있음을 주의하십시오.");
}

} // namespace search
