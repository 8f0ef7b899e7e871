#include "calculator/core/Start.h"

#include "common/core/Hosts.h"

namespace calculator {

bool namesGradeSheet(const QString &commandLine)
{
    const QString end = commandLine.right(5);
    return end == QLatin1String(".tvl2") || end == QLatin1String(".TVL2");
}

QString helpPage() { return common::webSpaceFile(QStringLiteral("pellund.html")); }

} // namespace calculator
