#include "app/HelpMenu.h"
#include "app/Startup.h"

#include "app/core/Launcher.h"
#include "app/show1.h"
#include "app/show2.h"
#include "common/core/DataFolder.h"
#include "common/core/MainServices.h"
#include "common/core/UpdateCheck.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/core/Web.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace app {

using platform::MsgButtons;
using platform::MsgIcon;

QList<HelpMenuEntry> helpMenuEntries()
{
    return {
        {0, QStringLiteral("&How To Use?"), QKeySequence(Qt::Key_F1)},
        {2, QStringLiteral("업데이트 확인"), {}},
        {3, QStringLiteral("-"), {}},
        {4, QStringLiteral("메모장에서 교과목번호 보기"), {}},
        {5, QStringLiteral("누적성적 학점계산기"), {}},
        {6, QStringLiteral("&About Tavolin"), {}},
    };
}

void fillHelpMenu(QMenu *menu, const HelpMenuHost &host)
{
    for (const HelpMenuEntry &entry : helpMenuEntries()) {
        QAction *action = entry.caption == QLatin1String("-") ? menu->addSeparator()
                                                              : menu->addAction(entry.caption);
        action->setObjectName(QStringLiteral("mnuhelp_%1").arg(entry.index));
        if (!entry.shortcut.isEmpty())
            action->setShortcut(entry.shortcut);
        const int index = entry.index;
        QObject::connect(action, &QAction::triggered, menu, [index, host] { mnuhelp_Click(index, host); });
    }
}

void mnuhelp_Click(int index, const HelpMenuHost &host)
{
    switch (index) {
    case 0:
        showHowTo(host.owner);
        break;
    case 2:
        helpUpdateCheck(host);
        break;
    case 4:
        helpMemo(host);
        break;
    case 5:
        helpGradeCalculator(host);
        break;
    case 6:
        showAbout(host.owner, host.programFolder);
        break;
    default:
        break;
    }
}

// Both windows are made afresh at every opening and shown modally.
void showHowTo(QWidget *owner)
{
    show1 window(owner);
    window.exec();
}

void showAbout(QWidget *owner, const QString &programFolder)
{
    show2 window(owner, programFolder);
    window.exec();
}

void helpUpdateCheck(const HelpMenuHost &host)
{
    updatecheck(host.owner, common::UpdateVariant::HelpMenu, host.closeMainWindow);
}

bool launcherReady(LauncherUse use, const std::function<void()> &closeMainWindow, QWidget *owner,
                   const QString &programFolder)
{
    const bool memo = use == LauncherUse::Memo;
    LauncherState state = launcherState();
    // The start-up installs the launcher; one missing or changed since is put back from the
    // build's own before anyone is asked to reinstall, which would do no more. Only what cannot
    // be written is told, with the file and the cause.
    const QString bundled = bundledLauncher(programFolder);
    if (state != LauncherState::Intact && QFileInfo(bundled).isFile()) {
        platform::WriteFailure failure;
        if (!installLauncher(bundled, &failure)) {
            platform::warn(owner, launcherNotInstalledText(failure), QString::fromUtf8(common::programTitle));
            return false;
        }
        state = launcherState();
    }
    switch (state) {
    case LauncherState::Missing:
        platform::dialogs().messageBox(
            owner, QStringLiteral("Tavolin이 올바르게 설치되지 않았습니다. 다시 설치해 주세요."),
            memo ? QStringLiteral("이 기능을 실행하는 데 필요한 파일이 없습니다.")
                 : QStringLiteral("파일 없음"),
            MsgButtons::OK, MsgIcon::Exclamation);
        return false;
    case LauncherState::Altered: {
        if (platform::dialogs().messageBox(owner, alteredLauncherQuestion(memo),
                                           QString::fromUtf8(common::programTitle), MsgButtons::OKCancel,
                                           MsgIcon::None)
            != platform::vbOK) {
            if (closeMainWindow)
                closeMainWindow();
            return false;
        }
        break;
    }
    case LauncherState::Intact:
        break;
    }
    return true;
}

void startLauncher(const QStringList &arguments)
{
    // An argument vector: the search text reaches the launcher as one argument, whatever it holds.
    platform::desktop().startProgram(launcherPath(), arguments, common::dataFolder());
}

bool runLauncher(LauncherUse use, const QStringList &arguments,
                 const std::function<void()> &closeMainWindow, QWidget *owner, const QString &programFolder)
{
    if (!launcherReady(use, closeMainWindow, owner, programFolder))
        return false;
    startLauncher(arguments);
    return true;
}

void helpMemo(const HelpMenuHost &host)
{
    const QList<MemoRow> rows = host.timetableRows ? host.timetableRows() : QList<MemoRow>{};
    if (rows.isEmpty()) {
        platform::dialogs().messageBox(host.owner,
                                       QStringLiteral("시간표에 입력된 강의가 없습니다. 다시 입력해 주세요."),
                                       QStringLiteral("입력 오류"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    // A failed write is passed over: the launcher still shows whatever memo file there is.
    writeMemoFile(rows);
    runLauncher(LauncherUse::Memo, {QStringLiteral("notepad")}, host.closeMainWindow, host.owner, host.programFolder);
}

void helpGradeCalculator(const HelpMenuHost &host)
{
    const QString calculator = gradeCalculatorPath(host.programFolder);
    if (!QFileInfo(calculator).isFile()) {
        platform::dialogs().messageBox(
            host.owner,
            QStringLiteral("학점계산기가 설치되지 않았습니다. Tavolin을 설치하실 때, 학점계산기를 "
                           "설치 옵션에서 선택해 주세요."),
            QStringLiteral("Tavolin"), MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    platform::desktop().startProgram(calculator, {});
}

// The advertised service's address is not ours to know; a name that never resolves keeps an
// unconfigured banner from sending anybody to a stranger's host.
QString adServicePage() { return QStringLiteral("http://restaurant.service.invalid/"); }

void ad1_Click() { platform::desktop().openUrl(adServicePage()); }

} // namespace app
