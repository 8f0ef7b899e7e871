// The favourites commands of the course lists: add from the search or timetable list, remove,
// and favremove with the deletion of the favourites file when the list becomes empty.
#include "lists/CourseLists.h"

#include "lists/core/CourseDetail.h"
#include "lists/core/Favourites.h"
#include "lists/core/ListColumns.h"
#include "lists/core/ListFileTimes.h"
#include "lists/core/ListGuard.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/GridFile.h"
#include "platform/core/Runtime.h"

#include <QFile>
#include <QTabBar>

namespace lists {

using common::Command;
using common::Detail;

namespace {

const QString kBlank = QStringLiteral(" ");

using platform::warn;

bool noCourse(const common::MainState &s)
{
    const QString &num = s.detail(Detail::labelnum).caption;
    return num == kBlank || num.isEmpty();
}

} // namespace

bool CourseLists::commandRunning() const
{
    const common::RunningCommands &r = m_host.state.running;
    return r.isRunning(Command::FavouritesAdd) || r.isRunning(Command::FavouritesRemove) ||
           r.isRunning(Command::DeleteResults);
}

// ---------------------------------------------------------------------------------------------
// The file

bool CourseLists::saveFavourites()
{
    platform::Grid &fav = m_host.grdthisi;
    if (fav.rows() == 0)
        return true;
    // Written beside the old file and renamed over it: a failed save leaves the old one whole.
    platform::WriteFailure failure;
    if (platform::saveGridFile(listFileData(fav.data()), favouritesFile(), &failure))
        return true;
    return platform::dialogs().messageBox(m_host.owner, favouritesSaveFailedText(failure), fileErrorTitle(),
                                          platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation)
           == platform::vbYes;
}

void CourseLists::keepDamagedFavourites(const QString &file)
{
    m_host.grdthisi.clear();
    QString aside = asideName(file, [](const QString &p) { return QFile::exists(p); });
    if (!QFile::rename(file, aside))
        aside.clear();
    warn(m_host.owner, damagedFavouritesText(file, aside), fileErrorTitle());
}

// ---------------------------------------------------------------------------------------------
// Add

void CourseLists::ButtonPlus7_Click()
{
    common::MainState &s = m_host.state;
    // The sources must keep their rows while the batch pumps: no fill, no removal from the
    // timetable or the results, no second favourites command.
    const ListGuard guard(s.running, Command::FavouritesAdd,
                          {Command::FavouritesRemove, Command::DeleteResults, Command::Remove, Command::Undo,
                           Command::Replay, Command::Fill});
    if (!guard)
        return;
    if (noCourse(s)) {
        warn(m_host.owner, noCourseText(), noCourseTitle());
        return;
    }
    // The tab is read again for the second list: a switch served by the first pass's pumps
    // lets the timetable list's selection follow.
    if (m_host.tabTest.currentIndex() + 1 == 1 && !appendFavourites(m_host.grdThis))
        return;
    if (m_host.tabTest.currentIndex() + 1 == 2)
        appendFavourites(m_host.grdthis12);
}

// False when the selection was too large and nothing was added.
bool CourseLists::appendFavourites(platform::Grid &source)
{
    common::MainState &s = m_host.state;
    platform::Grid &fav = m_host.grdthisi;
    const std::vector<int> rows = source.selectedRows();
    if (rows.size() > size_t(kMaxFavouritesBatch)) {
        warn(m_host.owner, tooManyFavouritesText(), tooManyFavouritesTitle());
        return false;
    }
    for (int r : rows) {
        platform::doevents();
        if (r > source.rows())
            continue;
        const QString num = source.cellText(r, 1), sub = source.cellText(r, 2);
        bool duplicate = false;
        for (int j = 1; j <= fav.rows() && !duplicate; ++j)
            duplicate = fav.cellText(j, 1) == num && fav.cellText(j, 2) == sub;
        if (duplicate)
            continue;
        platform::doevents();
        // The row count is read after the pump, so the new row is always the one after the last.
        const int n = fav.rows() + 1;
        for (int c = 1; c <= kFavouriteColumns; ++c)
            fav.setCell(n, c, source.cellText(r, c), favouriteAlign(c));
        fav.setCellItem(n, 1, source.cellItem(r, 1));
        fav.setCellItem(n, 2, source.cellItem(r, 2));
        fav.setCellItem(n, 3, kLayoutStamp);
        fav.setCellItem(n, 4, favouriteTermCode(s.catyear, s.catterm));
        platform::doevents();
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Remove

void CourseLists::ButtonPlus8_Click()
{
    common::MainState &s = m_host.state;
    const ListGuard guard(s.running, Command::FavouritesRemove,
                          {Command::FavouritesAdd, Command::Add, Command::Replay});
    if (!guard)
        return;
    if (noCourse(s)) {
        warn(m_host.owner, noCourseText(), noCourseTitle());
        return;
    }
    platform::Grid &fav = m_host.grdthisi;
    const int current = fav.selectedRow();
    if (current == 0)
        return;
    const std::vector<int> rows = fav.selectedRows();
    // A current row left unselected by a Ctrl+click is still the one the panel shows.
    if (rows.empty()) {
        s.favrow = current;
        grdthisi_SelectionChange(s.favrow, 1);
        platform::doevents();
        favremove();
        return;
    }
    const bool switched = m_host.screenmode() == 1280;
    if (switched)
        m_host.setscreenmode(1024);
    // The rows as selected at the start, the highest first, so that those still to go keep
    // their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        platform::doevents();
        if (*it > fav.rows())
            continue;
        s.favrow = *it;
        grdthisi_SelectionChange(s.favrow, 1);
        platform::doevents();
        favremove();
        platform::doevents();
    }
    if (switched)
        m_host.setscreenmode(1280);
}

void CourseLists::favremove()
{
    common::MainState &s = m_host.state;
    platform::Grid &fav = m_host.grdthisi;
    fav.removeRow(s.favrow);
    m_host.hidePreview();
    if (fav.rows() > 0) {
        showNeighbour(std::max(1, s.favrow - 1));
        return;
    }
    const QString file = favouritesFile();
    if (QFile::exists(file)) {
        QFile f(file);
        if (!f.remove())
            warn(m_host.owner, favouritesDeleteFailedText(file, f.errorString()), fileErrorTitle());
    }
    const bool whereChanged = s.detail(Detail::Labelwhere).caption != kBlank;
    s.blankPanel();
    if (whereChanged && m_host.Labelwhere_Change)
        m_host.Labelwhere_Change();
}

// The panel shows favourite `row` as the list holds it: no preview, no buttons, no count.
void CourseLists::showNeighbour(int row)
{
    common::MainState &s = m_host.state;
    platform::Grid &fav = m_host.grdthisi;
    row = std::min(row, fav.rows());
    {
        const common::MainState::DetailBatch batch(s);
        for (const PanelSource &src : kPanelSources) {
            if (repairedToBlank(src.column) && fav.cellIsNull(row, src.column))
                fav.setCellText(row, src.column, kBlank);
            setDetail(src.detail, fav.cellText(row, src.column));
            if (src.detail == Detail::Labelsubnum)
                s.setLabel2Tip(s.detail(Detail::labelnum).caption);
        }
    }
    if (s.detail(Detail::labelnum).caption != QLatin1String("999.999")) {
        m_host.areapicker();
        return;
    }
    s.setDetail(Detail::labelbigo2, QString());
    s.setDetail(Detail::Labeljungwon, QString());
}

} // namespace lists
