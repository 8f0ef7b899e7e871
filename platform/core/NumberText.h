// The old runtime's number-to-text conversion: the one rule for every number the program writes
// as text. It sits below the shared text rules (common/core/Text.h, which makes it part of them)
// because the workbook reader writes its number cells by the same rule.
#pragma once

#include <QString>

namespace txt {

// The shortest decimal text of a number, "." as decimal point, no leading blank:
// 10.5 -> "10.5", 5.0 -> "5", 0.25 -> "0.25", -3 -> "-3".
QString numText(double d);

} // namespace txt
