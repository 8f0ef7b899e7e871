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

QString bundledLauncher()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(launcherName());
}

qint64 launcherLength() { return launcherBuiltLength; }

LauncherState launcherState(qint64 expectedLength)
{
    const QFileInfo launcher(launcherPath());
    if (!launcher.isFile())
        return LauncherState::Missing;
    return launcher.size() == expectedLength ? LauncherState::Intact : LauncherState::Altered;
}

namespace {

bool sameBytes(const QString &a, const QString &b)
{
    QFile fa(a), fb(b);
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

} // namespace

bool installLauncher(const QString &from)
{
    const QString target = launcherPath();
    if (!QFileInfo(from).isFile())
        return false;
    if (QFileInfo(target).isFile() && sameBytes(from, target))
        return true;
    // Written whole: a half-copied launcher is never the launcher. Kept writable for the next
    // installation.
    return platform::copyWholeFile(from, target, nullptr,
                                   QFile::permissions(from) | QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                       | QFileDevice::WriteOwner);
}

QString gradeCalculatorPath(const QString &programFolder)
{
    const QDir here(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder);
    const QString beside = here.filePath(QStringLiteral("pellund"));
    const QString inBuild = QDir::cleanPath(here.filePath(QStringLiteral("../calculator/pellund")));
    for (const QString &candidate : {beside, inBuild})
        if (QFileInfo(candidate).isFile())
            return candidate;
    return beside;
}

} // namespace app
