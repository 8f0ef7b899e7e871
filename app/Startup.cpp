#include "app/Startup.h"

#include "app/core/Startup.h"
#include "app/Wiring.h"
#include "app/frmDemo.h"
#include "common/CatalogueWarning.h"
#include "common/core/CatalogDb.h"
#include "common/core/CatalogueLock.h"
#include "common/core/DataFolder.h"
#include "common/core/MainServices.h"
#include "common/core/SettingsFiles.h"
#include "common/core/Text.h"
#include "files/core/TimetableFile.h"
#include "lists/CourseLists.h"
#include "lists/core/Favourites.h"
#include "lists/core/ListColumns.h"
#include "lists/core/ListFileTimes.h"
#include "platform/Desktop.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"
#include "platform/core/Web.h"

#include <QFile>
#include <QTabBar>
#include <QUrl>

namespace app {

namespace {

using platform::MsgButtons;
using platform::MsgIcon;

// The command-line timetable: the list is loaded here and handed to the File menu's open path for the rest.
void openCommandLineTimetable(frmDemo &w, const QString &path)
{
    w.setStatus(loadingTimetableStatus());
    if (!w.grdthis12->loadFromFile(path)) {
        // The start-up has nothing to replay; say so rather than show an empty timetable as
        // if the file had been opened.
        platform::dialogs().messageBox(&w, files::unreadableTimetableText(), QStringLiteral("파일 오류"),
                                       MsgButtons::OK, MsgIcon::Exclamation);
        return;
    }
    w.wiring().replayTimetable();
}

// The catalogue check, with the offer of the wizard.
void checkCatalogue(frmDemo &w)
{
    w.setStatus(checkingCatalogueStatus());
    auto offerWizard = [&w](const QString &question) {
        if (platform::dialogs().messageBox(&w, question, startTitle(), MsgButtons::YesNo, MsgIcon::None)
            == platform::vbYes)
            w.wiring().openWizard();
    };
    if (!common::catalogExists()) {
        offerWizard(noCatalogueQuestion());
        return;
    }
    w.setStatus(checkingCatalogueTimeStatus());
    common::MainState &state = w.state();
    state.catpath = common::catalogPath();
    state.catsql = QStringLiteral("SELECT * FROM log");
    bool empty = true;
    QString logtime;
    try {
        platform::Database db = common::openCatalog(state.catpath);
        platform::RecordSet rs = db.openRecordset(state.catsql);
        empty = rs.bof() && rs.eof();
        if (!empty) {
            rs.moveLast();
            logtime = rs.text(QStringLiteral("logtime"));
        }
    } catch (const platform::DbError &e) {
        // A catalogue that will not open is as good as none: the wizard builds a new one. One
        // that another program holds is fine: it is said so, and nothing is offered.
        if (e.failure() != platform::DbFailure::Damaged) {
            common::warnCatalogueError(&w, e, QString());
            return;
        }
        empty = true;
    }
    if (empty) {
        offerWizard(emptyCatalogueQuestion());
        return;
    }
    // A logtime that is not a date gives no age, and no question with a made-up number.
    const std::optional<int> age = catalogueAge(logtime, platform::now().date());
    if (age && catalogueIsOld(*age)) {
        w.setStatus(oldCatalogueStatus());
        offerWizard(oldCatalogueQuestion(*age));
    }
}

// The favourites migration: a list of stamps 1506 to 1549 rebuilt in the current layout.
void migrateFavourites(frmDemo &w, const QString &file)
{
    platform::Grid *fav = w.grdthisi;
    platform::Grid *old = w.grdthisold3;
    fav->clear();
    old->clear();
    old->loadFromFile(file);
    using platform::CellAlign::Centre;
    using platform::CellAlign::Left;
    for (int d = 1; d <= old->rows(); ++d) {
        for (int c = 1; c <= 10; ++c)
            fav->setCell(d, c, old->cellText(d, c), c == 3 ? Left : Centre);
        const bool userDefined = old->cellText(d, 1) == QLatin1String("999.999");
        fav->setCell(d, 11, userDefined ? QStringLiteral(" ") : QString::number(old->cellItem(d, 2)), Centre);
        fav->setCell(d, 12, old->cellText(d, 11), Left);
        fav->setCellItem(d, 1, old->cellItem(d, 1));
        fav->setCellItem(d, 2, old->cellItem(d, 2));
        fav->setCellItem(d, 3, lists::kLayoutStamp);
        fav->setCellItem(d, 4, old->cellItem(d, 4));
    }
}

// The favourites of the last session, reconciled with the catalogue.
void loadFavourites(frmDemo &w)
{
    const QString file = lists::favouritesFile();
    if (!QFile::exists(file))
        return;
    w.setStatus(loadingFavouritesStatus());
    const bool timetableInFront = w.tabTest->currentIndex() == 1;
    if (!timetableInFront) {
        w.tabTest->setCurrentIndex(2);
        w.tab3open();
    }
    // A file the grid cannot read is damaged, not of an older layout: it is kept, not deleted.
    const bool read = w.grdthisi->loadFromFile(file);
    FavouritesLayout layout = FavouritesLayout::Keep;
    if (read && w.grdthisi->rows() > 0)
        layout = favouritesLayout(w.grdthisi->cellItem(1, 3), w.grdthisi->cellText(1, 1),
                                  w.grdthisi->cellText(1, 10));
    if (!read) {
        w.wiring().lists->keepDamagedFavourites(file);
    } else if (layout == FavouritesLayout::Migrate) {
        migrateFavourites(w, file);
    } else if (layout == FavouritesLayout::Refuse) {
        w.grdthisi->clear();
        platform::dialogs().messageBox(&w, oldFavouritesWarning(), QString::fromUtf8(common::programTitle), MsgButtons::OK,
                                       MsgIcon::Exclamation);
        if (QFile::exists(file))
            QFile::remove(file);
    }
    if ((!read || layout == FavouritesLayout::Refuse) && w.tabTest->currentIndex() != 1) {
        w.tabTest->setCurrentIndex(0);
        w.tab1open();
    }
    // The file holds each time as the list showed it; the readers read the stored form.
    if (platform::GridData rows = w.grdthisi->data(); lists::readListFileTimes(rows))
        w.grdthisi->setData(rows);
    w.wiring().favcheck();
}

} // namespace

common::UpdatePage readUpdatePage(QObject *owner)
{
    common::UpdatePage page;
    page.line = platform::urlpeekline(common::updatepageurl(), common::updatepagebytes, &page.whole,
                                      platform::peekTimeLimitMs(), &page.reason, owner);
    return page;
}

UpdateOutcome updatecheck(QWidget *owner, common::UpdateVariant variant,
                          const std::function<void()> &closeMainWindow)
{
    // The read pumps: the window may be closed while it waits, and then there is nobody left
    // to tell or to offer anything to; the read itself ends at once then.
    const bool ownerShown = owner && owner->isVisible();
    const common::UpdatePage page = readUpdatePage(owner);
    if (ownerShown && !owner->isVisible())
        return UpdateOutcome::Abandoned;
    const std::optional<common::UpdateNotice> notice = common::updatenotice(page, variant);
    if (!notice)
        return UpdateOutcome::Current;

    using Notice = common::UpdateNotice;
    const MsgIcon icon = notice->icon == Notice::Icon::Information ? MsgIcon::Information
                         : notice->icon == Notice::Icon::Warning   ? MsgIcon::Exclamation
                                                                   : MsgIcon::None;
    const bool offer = notice->buttons == Notice::Buttons::YesNo;
    const platform::MsgResult answer = platform::dialogs().messageBox(
        owner, notice->text, notice->title, offer ? MsgButtons::YesNo : MsgButtons::OK, icon);
    if (!offer)
        return UpdateOutcome::Reported;
    if (answer != platform::vbYes)
        return UpdateOutcome::Declined;
    platform::desktop().openUrl(notice->address);
    if (closeMainWindow)
        closeMainWindow();
    return UpdateOutcome::Accepted;
}

QString commandLineText(const QStringList &arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

bool runStartupChecks(frmDemo &w, const QString &commandLine)
{
    // The replay and the update check pump, and the window can be closed from those pumps.
    // Once it has closed, nothing more is asked, deleted or loaded on its behalf.
    if (namesTimetable(commandLine))
        openCommandLineTimetable(w, commandLine);
    if (w.isUnloaded())
        return false;

    w.setStatus(common::updatecheckstatus());
    if (updatecheck(&w, common::UpdateVariant::StartUp, [&w] { w.close(); }) == UpdateOutcome::Accepted
        || w.isUnloaded())
        return false;

    // The setting stays; only the settings dialog clears it. The deletion is a writer's: never
    // under a catalogue run, a restore or a write-back of another program.
    if (common::readSettings().deleteAtStart == 1 && common::catalogExists()) {
        if (const common::CatalogueLock writing; writing)
            common::removeCatalog();
        else
            platform::warn(&w, writing.refusalText(), writing.refusalTitle());
    }

    // Our date text is built in the Korean form, not taken from the machine's locale; the
    // check stays as the guard of that form.
    if (!txt::isKoreanDateTime(txt::koreanDateTime(platform::now())))
        platform::dialogs().messageBox(&w, dateFormatWarning(), dateFormatTitle(), MsgButtons::OK,
                                       MsgIcon::Exclamation);

    checkCatalogue(w);

    loadFavourites(w);
    return true;
}

} // namespace app
