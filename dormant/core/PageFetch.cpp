/*
 * Fetches pages into the data folder and clears out those left by runs. A fetch counts as done
 * when its file exists, whatever the download call returns, which is why fetchPage must remove an
 * old file before the first try.
 */
#include "dormant/core/PageFetch.h"

#include "common/core/DataFolder.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace dormant {

bool fetchPage(const QString &address, const QString &file)
{
    const QString target = common::dataFile(file);
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    for (int i = 0; i < fetchTries; ++i) {
        if (i > 0)
            platform::doevents();
        bool atBound = false;
        platform::downloadFile(address, target, platform::downloadTimeLimitMs(), {}, nullptr, &atBound);
        // Tested before atBound, so a file that is there counts even when a bound was reported.
        if (QFile::exists(target))
            return true;
        // A page past its bounds (too long, too slow, sent elsewhere) would be so again.
        if (atBound)
            return false;
    }
    return false;
}

bool isRunPageFile(const QString &fileName)
{
    // The anchors make the whole name count: "9-31data.txt" matches, but "data.txt" has no leading
    // number and stays.
    static const QRegularExpression pattern(QStringLiteral(
        "^(?:[0-9]+(?:-[0-9]+)*data|totaltmp|part[0-9A-Za-z]+|temph(?:1|2|22))\\.txt$"));
    return pattern.match(fileName).hasMatch();
}

QStringList deleteRunPageFiles()
{
    QStringList failed;
    QDir data(common::dataFolder());
    // The names are listed in full before the first removal, so deleting does not disturb the
    // loop.
    for (const QString &name : data.entryList({QStringLiteral("*.txt")}, QDir::Files))
        if (isRunPageFile(name) && !data.remove(name))
            failed << name;
    return failed;
}

RunStopped pageMissing(const QString &label)
{
    return RunStopped(label + QStringLiteral(" 수강편람 파일을 다운로드할 수 없습니다."),
                      QStringLiteral("다운로드 오류"));
}

} // namespace dormant
