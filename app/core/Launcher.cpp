/*
 * Locates, tests and installs the launcher, and finds the grade calculator. The data folder's copy
 * and the bundled one share one file name, so only their folders tell them apart. The installed
 * copy's size is tested against a length generated at build time, while the copying itself is left
 * to the platform layer, whose failure record is then worded for the person.
 */
#include "app/core/Launcher.h"

#include "common/core/DataFolder.h"
#include "platform/core/WholeFile.h"

// Generated at build time by helpers/launcher.
#include "LauncherLength.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace app {

QString launcherName() { return QStringLiteral("Dravenhol.exe"); }

QString launcherPath() { return common::dataFile(launcherName()); }

QString bundledLauncher(const QString &programFolder)
{
    return QDir(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
        .filePath(launcherName());
}

qint64 launcherLength() { return launcherBuiltLength; }

LauncherState launcherState(qint64 expectedLength)
{
    // QFileInfo follows links, so a link whose target is gone or is a folder already ends as
    // Missing at the next test.
    const QFileInfo launcher(launcherPath());
    if (!launcher.isFile())
        return LauncherState::Missing;
    // A link leads to some file elsewhere, whatever its length: never the launcher installed.
    if (launcher.isSymLink())
        return LauncherState::Altered;
    return launcher.size() == expectedLength ? LauncherState::Intact : LauncherState::Altered;
}

QString alteredLauncherQuestion(bool memo)
{
    return QStringLiteral("Tavolin의 일부 파일이 변형되었습니다. 바이러스에 감염되었거나 알 수 없는 "
                          "이유로 손상되었을 수 있습니다.\r\n\r\n")
           + (memo ? QStringLiteral("이대로는 메모장 연결이 정상적으로 작동하지 않을 가능성이 높습니다. "
                                    "그래도 작업을 계속하시겠습니까?")
                   : QStringLiteral("이대로는 외부 페이지 연결이 정상적으로 작동하지 않을 가능성이 "
                                    "높습니다. 그래도 작업을 계속하시겠습니까?"))
           + QStringLiteral("\r\n\r\n(권장 사항 : 컴퓨터 환경을 점검하신 후, Tavolin을 다시 설치해 "
                            "주세요.)");
}

bool installLauncher(const QString &from, platform::WriteFailure *failure)
{
    return platform::installProgram(from, launcherPath(), failure);
}

QString launcherNotInstalledText(const platform::WriteFailure &failure)
{
    return platform::writeFailedText(
        QStringLiteral("이 기능에 필요한 Tavolin의 파일을 데이터 폴더에 설치하지 못했습니다."), failure);
}

QString gradeCalculatorPath(const QString &programFolder)
{
    const QDir here(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    const QString beside = here.filePath(QStringLiteral("pellund"));
    // cleanPath resolves the ".." in the text alone: from build/app this gives
    // build/calculator/pellund.
    const QString inBuild = QDir::cleanPath(here.filePath(QStringLiteral("../calculator/pellund")));
    for (const QString &candidate : {beside, inBuild})
        if (QFileInfo(candidate).isFile())
            return candidate;
    // Nothing was found, so a returned path is no proof that the file exists.
    return beside;
}

} // namespace app
