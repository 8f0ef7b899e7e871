#include "map/CourseLinks.h"

#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "common/core/Hosts.h"
#include "platform/ButtonPlus.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/core/Db.h"

namespace map {

using common::Detail;

namespace {

const QString kInputError = QStringLiteral("입력 오류");

} // namespace

CourseLinks::CourseLinks(CourseLinksHost host) : m_host(std::move(host)) {}

bool CourseLinks::panelHoldsCourse()
{
    const QString labelnum = m_host.state.detail(Detail::labelnum).caption;
    // A user-defined block is told first: its number is never a course of the server.
    if (labelnum == QLatin1String("999.999")) {
        platform::warn(m_host.owner, QStringLiteral("사용자 정의 시간대는 세부정보를 보실 수 없습니다."), kInputError);
        return false;
    }
    if (labelnum.isEmpty() || labelnum == QLatin1String(" ")) {
        platform::warn(m_host.owner, QStringLiteral("강의가 선택되지 않았습니다!"), kInputError);
        return false;
    }
    return true;
}

void CourseLinks::openCoursePage(CoursePage page)
{
    if (!panelHoldsCourse())
        return;
    common::MainState &state = m_host.state;
    // The year and term are read once and kept; while both are known the catalogue is not
    // opened, so a catalogue replaced since still gives the pages of the term shown.
    if (state.catyear.isEmpty() || state.catterm.isEmpty()) {
        bool read = false;
        try {
            state.catpath = common::catalogPath();
            read = m_host.readCatalogueTerm();
        } catch (const platform::DbError &e) {
            // A missing or unreadable catalogue names no term either; a busy one is said so.
            if (e.failure() != platform::DbFailure::Damaged) {
                common::warnCatalogueError(m_host.owner, e, QString());
                return;
            }
        }
        if (!read) {
            platform::warn(m_host.owner, QStringLiteral("에러 발생 : Tavolin 수강편람 파일이 올바르지 않습니다."),
                           QStringLiteral("파일 오류"));
            return;
        }
    }
    // The browser's result is not waited for; a desktop without one shows nothing.
    platform::desktop().openUrl(coursePageAddress(common::registrationServer(), page, state.catyear, state.catterm,
                                                  state.detail(Detail::labelnum).caption,
                                                  state.detail(Detail::Labelsubnum).caption));
}

void CourseLinks::ButtonPlus1_Click() { openCoursePage(CoursePage::Information); }

void CourseLinks::ButtonPlus12_Click() { openCoursePage(CoursePage::Syllabus); }

void CourseLinks::showInformation(bool information)
{
    m_host.ButtonPlus1.setVisible(information);
    m_host.ButtonPlus12.setVisible(!information);
}

// A right press on the button shown puts the other in its place. The hidden flag, not what the
// screen shows, says which is shown, so a window not yet on screen swaps them alike.
void CourseLinks::ButtonPlus1_MouseDown(int button)
{
    if (button == platform::vbRightButton)
        showInformation(m_host.ButtonPlus1.isHidden());
}

void CourseLinks::ButtonPlus12_MouseDown(int button)
{
    if (button == platform::vbRightButton)
        showInformation(!m_host.ButtonPlus12.isHidden());
}

void CourseLinks::ButtonPlus6_MouseUp(int, int, int x, int)
{
    // Right of 170 pixels lies the arrow part: it only opens the drop-down.
    if (x > 170) {
        m_host.armTimer10();
        return;
    }
    if (!m_host.launcherReady())
        return;
    const ChosenSearch chosen = chosenSearch(m_host.ButtonPlus6.caption());
    if (chosen.site == Site::None || !panelHoldsCourse() || chosen.word.isEmpty())
        return;
    const Detail text = chosen.byProfessor ? Detail::Labelprof : Detail::Labelname;
    // One argument for the text: quotes or blanks in a name need no escaping.
    m_host.startLauncher({chosen.word, m_host.state.detail(text).caption});
}

void CourseLinks::ButtonPlus6_Click(int item)
{
    const CommunitySearch search = communitySearch(item);
    if (search.caption.isEmpty())
        return;
    m_host.ButtonPlus6.setCaption(search.caption);
    m_host.ButtonPlus6.setToolTip(search.tooltip);
    m_host.setCommunityMenuCaption(search.menuCaption);
    const QString labelnum = m_host.state.detail(Detail::labelnum).caption;
    if (labelnum.isEmpty() || labelnum == QLatin1String(" "))
        return;
    m_host.releaseOnButtonPlus6(platform::vbLeftButton, 0, 100, 10);
}

void CourseLinks::mnuNET_Click(int index)
{
    const QString address = linkAddress(index, configuredLinkHosts());
    if (!address.isEmpty())
        platform::desktop().openUrl(address);
}

} // namespace map
