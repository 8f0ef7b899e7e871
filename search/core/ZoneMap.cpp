#include "search/core/ZoneMap.h"

#include "catalogue/core/ZoneFinder.h"

namespace search {

namespace {

const QString kCRLF = QStringLiteral("\r\n");

constexpr ZoneLabelPlace kPlaces[kZoneLabels] = {
    {u"I-1", 9480, 1560, 40, 72},  {u"A", 8880, 1920, 0, 96},    {u"B", 9720, 1920, 56, 96},
    {u"I-2", 9720, 1200, 56, 48},  {u"C-2", 10560, 1560, 112, 72}, {u"D", 11040, 1920, 144, 96},
    {u"C-1", 10920, 1200, 136, 48}, {u"H", 10320, 1080, 96, 40},  {u"G", 11160, 840, 152, 24},
    {u"E", 11520, 1320, 176, 56},  {u"F", 12120, 960, 216, 32},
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
