#include "timetable/core/PlacementTexts.h"

namespace timetable {

QString alreadyPlacedText(const QString &name) { return name + QStringLiteral(" :: 이미 시간표에 넣은 강좌입니다."); }

} // namespace timetable
