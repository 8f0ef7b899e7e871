#include "files/CatalogueCheck.h"

#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "common/core/MainServices.h"
#include "files/core/Reconcile.h"
#include "files/core/TimetableFile.h"
#include "lists/core/Favourites.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"
#include "common/core/Bookkeeping.h"

namespace files {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

const QString kLogQuery = QStringLiteral("SELECT * FROM log");

// The list's cells by their column numbers; both lists share the first twelve.
class GridRows : public CheckedRows
{
public:
    explicit GridRows(platform::Grid &grid) : m_grid(grid) {}
    int rowCount() const override { return m_grid.rows(); }
    ListRow row(int r) const override
    {
        auto t = [&](int c) { return m_grid.cellText(r, c); };
        return {t(1), t(2), t(3), t(4), t(8), t(9), t(12), t(7)};
    }
    void setCapacity(int r, const QString &text) override { m_grid.setCellText(r, 11, text); }
    void removeRow(int r) override { m_grid.removeRow(r); }
    void update(int r, const RowEdit &edit) override
    {
        for (const auto &[column, value] : {std::pair{4, edit.prof}, std::pair{7, edit.hak}, std::pair{8, edit.time},
                                            std::pair{9, edit.where}, std::pair{12, edit.bigo}})
            if (value)
                m_grid.setCellText(r, column, *value);
    }

private:
    platform::Grid &m_grid;
};

std::optional<QString> field(const platform::RecordSet &rs, const QString &name)
{
    if (rs.isNull(name))
        return std::nullopt;
    return rs.text(name);
}

// Each query goes into catsql as it runs, so that a search within results builds on the last;
// the window is served once a frame while the rows are looked up.
CourseLookup lookupIn(platform::Database &db, common::MainState &state)
{
    return [&db, &state](const QString &sql) -> std::optional<CatalogueCourse> {
        state.catsql = sql;
        platform::RecordSet rs = db.openRecordset(sql);
        platform::pumpFrame();
        if (rs.bof() && rs.eof())
            return std::nullopt;
        CatalogueCourse course;
        course.prof = field(rs, QStringLiteral("prof"));
        course.fulltime = field(rs, QStringLiteral("fulltime"));
        course.wheredong = field(rs, QStringLiteral("wheredong"));
        course.infobigo = field(rs, QStringLiteral("infobigo"));
        course.jungwon = field(rs, QStringLiteral("jungwon"));
        course.hyunwon = field(rs, QStringLiteral("hyunwon"));
        course.nouse1 = field(rs, QStringLiteral("nouse1"));
        return course;
    };
}

// A favourites list of another term: emptied, with its file, when the person agrees.
void offerToEmpty(platform::Grid &list, QWidget *owner)
{
    if (platform::dialogs().messageBox(owner, otherTermQuestion(), QStringLiteral("Tavolin"), MsgButtons::OKCancel,
                                       MsgIcon::None)
        != platform::vbOK)
        return;
    list.clear();
    const QString file = lists::favouritesFile();
    QString reason;
    if (!killifexists(file, &reason))
        platform::dialogs().messageBox(owner, lists::favouritesDeleteFailedText(file, reason),
                                       lists::fileErrorTitle(), MsgButtons::OK, MsgIcon::Exclamation);
}

void check(CheckedList kind, common::MainState &state, platform::Grid &list, QWidget *owner)
{
    if (!common::catalogExists())
        return;
    // Nothing to compare: a list without rows (such as favourites of an older layout, just
    // emptied by the start-up) has no term to read from its first row.
    if (list.rows() == 0)
        return;
    // Every database and record set is closed when its scope ends, on the failure path too,
    // and before any box is shown.
    try {
        state.catpath = common::catalogPath();
        if (!readCatalogueTerm(state)) {
            platform::dialogs().messageBox(owner, badCatalogueText(), badCatalogueTitle(), MsgButtons::OK,
                                           MsgIcon::Exclamation);
            return;
        }
        if (common::termCode(state.catyear, state.catterm) != list.cellItem(1, 4)) {
            if (kind == CheckedList::Favourites)
                offerToEmpty(list, owner);
            return;
        }
        GridRows rows(list);
        FirstPass found;
        {
            platform::Database db = common::openCatalog(state.catpath);
            found = firstPass(kind, rows, lookupIn(db, state));
        }
        if (found.count == 0)
            return;
        if (platform::dialogs().messageBox(owner, reportBoxText(kind, found.report), reportTitle(kind),
                                           MsgButtons::OKCancel, MsgIcon::None)
            != platform::vbOK)
            return;
        platform::Database db = common::openCatalog(state.catpath);
        secondPass(rows, lookupIn(db, state));
    } catch (const platform::DbError &e) {
        // What was written so far stays; the caller goes on with the list as it is.
        common::warnCatalogueError(owner, e, checkFailedText(kind), QStringLiteral("Tavolin"));
    }
}

} // namespace

bool readCatalogueTerm(common::MainState &state)
{
    platform::Database db = common::openCatalog(state.catpath);
    state.catsql = kLogQuery;
    platform::RecordSet rs = db.openRecordset(state.catsql);
    if (rs.bof() && rs.eof())
        return false;
    rs.moveLast();
    // A log row without a text names no term: the check cannot go on, and the file is no
    // catalogue the program wrote.
    if (rs.isNull(QStringLiteral("log")))
        throw platform::DbError("the catalogue's log names no term", 1, platform::DbFailure::Damaged);
    const common::CatalogTerm term = common::termFromLog(rs.text(QStringLiteral("log")));
    state.catyear = term.year;
    state.catterm = term.code;
    return true;
}

void timetablecheck(common::MainState &state, platform::Grid &grdthis12, QWidget *owner)
{
    check(CheckedList::Timetable, state, grdthis12, owner);
}

void favcheck(common::MainState &state, platform::Grid &grdthisi, QWidget *owner)
{
    check(CheckedList::Favourites, state, grdthisi, owner);
}

} // namespace files
