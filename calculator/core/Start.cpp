/*
 * Decides by its ending whether the command line names a grade sheet, and explains a refusal by
 * actually trying to read the file.
 */
#include "calculator/core/Start.h"

#include "calculator/core/SheetItems.h"
#include "common/core/Hosts.h"

namespace calculator {

bool namesGradeSheet(const QString &commandLine)
{
    const QString end = commandLine.right(5);
    return end == QLatin1String(".tvl2") || end == QLatin1String(".TVL2");
}

QString notOpenedAtStartText(const QString &commandLine)
{
    if (commandLine.isEmpty() || namesGradeSheet(commandLine))
        return {};
    QString why;
    // A successful read leaves why empty: the content is a sheet, so only its name is at fault.
    if (readSheetFile(commandLine, &why))
        why = QStringLiteral("이름이 .tvl2로 끝나는 파일만 성적표 파일로 엽니다.");
    return unreadableSheetText(commandLine, why);
}

QString helpPage() { return common::webSpaceFile(QStringLiteral("pellund.html")); }

} // namespace calculator
