// The older catalogue runs of the catalogue wizard: their download conditions, the course-guide
// page fetchers and the full run's start. Nothing visible starts them; they are bound to a
// wizard window through its build hook and reached by the window's hidden controls.
#pragma once

#include "dormant/core/PageFetch.h"
#include "dormant/core/Requests.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class wizard;

namespace platform {
class ButtonPlus;
}

namespace dormant {

// What the runs need of the main window.
struct DormantHost
{
    // Empties the main window's favourites list when a run deletes the favourites file.
    std::function<void()> clearFavourites;
};

class DormantWizard : public QObject
{
    Q_OBJECT
public:
    // Binds to w (and lives as long as it): connects ButtonPlus2, ButtonPlus3 to ButtonPlus5,
    // Check5 and command2.
    explicit DormantWizard(wizard &w, DormantHost host = {});
    // The one bound to w, or null.
    static DormantWizard *of(wizard &w);

    wizard &window() const { return m_w; }
    const DormantHost &host() const { return m_host; }

    // ---- the download conditions ----
    // An area box's value: 0 unticked, 1 ticked, 2 greyed.
    int col(int index) const;
    void setCol(int index, int value);
    // Captions of the 29 area boxes; boxes 0 to 14 and 27 ticked, 15 to 21 and 28 unticked and
    // disabled, 22 to 26 as they were. Nothing calls it; the parsers' colcaptions is this one.
    void areaboxsetup();
    // The group toggles: all 29 boxes, boxes 22 to 26, boxes 0 to 21 with 27 and 28.
    void ButtonPlus3_Click();
    void ButtonPlus4_Click();
    void ButtonPlus5_Click();
    // Shows the run button of the chosen run and explains it.
    void Check5_Click();
    // Widens the window to show the conditions, centred on the screen.
    void command2_Click();
    // Writes the conditions file with the run's letter ("Y" full, "E" Express) while Check3 is
    // ticked, "N" while it is unticked, nothing while it is greyed. False when a write failed.
    bool writeconditions(const QString &runLetter);

    // ---- the course-guide page fetchers ----
    // Each downloads one page of the year and term in Combo1 and Combo2 into file in the data
    // folder, unless its gate list switches the label's group off: then it returns false at
    // once, touching nothing. A page that does not arrive stops the run: RunStopped naming
    // the label.
    bool fetcharea(const QString &file, const QString &label, const QString &upperCode,
                   const QString &areaCode);
    bool fetchcollege(const QString &file, const QString &label, const QString &departmentCode);
    bool fetchteaching(const QString &file, const QString &label, const QString &areaCode);
    bool fetchelective(const QString &file, const QString &label);
    bool fetchcollege2(const QString &file, const QString &label, const QString &departmentCode);
    bool fetchcollege3(const QString &file, const QString &label, const QString &departmentCode);
    bool fetchareabigo(const QString &file, const QString &label, const QString &upperCode,
                       const QString &areaCode);
    bool fetchcollegebigo(const QString &file, const QString &college, const QString &collegeCode);
    // fetchareabigo over the 21 liberal-arts areas, moving the progress bar.
    void allareabigo();
    void allareabigo2();

    // ---- the full run ----
    // The click of ButtonPlus2: the checks, the window locked, the new empty catalogue under a
    // staging name (window().mdbpath), then runStages().
    void ButtonPlus2_Click();
    // Everything after the empty catalogue stands: downloads, parsing, remarks and completion,
    // or the graduate branch. It may throw RunStopped, which ends the run as stopRun says.
    void runStages();
    // The run's term name from Combo2 ("2학기"), set by the click; empty for another text.
    QString termname;
    // Puts the staging catalogue (window().mdbpath) in the place of "Tavolin.mdb"; from then on
    // a stopped run keeps it. Throws RunStopped when the file cannot be renamed.
    void installCatalogue();
    // The catalogue the readers and imports write: the run's staging file while a run builds
    // one, else the data folder's own.
    QString runCatalogPath() const;
    // Ends a run that cannot go on: the staging catalogue (unless installed) and the run's page
    // files deleted, the window enabled with the default pointer and its start button back,
    // then the message when why has one.
    void stopRun(const RunStopped &why);

    // ---- the Express run and the popularity list ----
    // The click of ButtonPlus1: the 21 liberal-arts pages for the section labels, the whole
    // term's page for every course, and that table made the catalogue.
    void ButtonPlus1_Click();
    // The click of Command1: the popularity database "Tavolin2.MDB" built from the web space's
    // list, under a temporary name put in place when complete; "DONE" once the list was read.
    void Command1_Click();
    // The popularity list's values into `section` of the catalogue's sections, matched by title
    // and lecturer. A list that cannot be had is told in the run's warnings. Returns the
    // number of list lines left out for their form.
    int scoretextadd();

    // ---- the remarks imports and the section driver ----
    // The whole term's enrolment page ("totaltmp.txt", left in the data folder) into `bigo`,
    // one row per course section; Label1 and the pointer show it, the bar moves every 10,000
    // lines while Check1 is unticked. A page that does not come, or is no course-guide page,
    // is told as a download error and the call ends there.
    void totalbigo();
    // One area's enrolment page ("part" + code + ".txt", deleted afterwards) into `bigo`, then
    // the merge over the whole table and the area's first course's time; nothing at all while
    // the area's box is unticked. A download error is told and the page kept.
    void partbigo(const QString &area, const QString &areaCode);
    // Remarks, enrolment, rooms and time of `bigo` into `sugang`; section labels of `sugang`
    // into `bigo`. Rows without a partner keep their values.
    void gatherbigo();
    void gatherbigo2();
    // The whole term's enrolment page into the twenty-column `bigo` of the Express run; the bar
    // from 40, one step every 3,000 lines.
    void expressbigo();

    // Every page of the section table downloaded, then parsed (a page not downloaded is passed
    // over), the whole-catalogue remarks imported and the page files deleted; the bar from 2 to
    // 52 over the downloads, to 91 over the parses, then 98.
    void allsections();
    // Deletes the section pages, the older runs' working files and the whole-catalogue page;
    // the bar shows 97 half way.
    void killsectionfiles();


private:
    bool fetch(const QString &caption, const QString &label, const QString &pathAndQuery,
               const QString &file);
    bool gated(GateList list, const QString &group) const;
    bool fetchDepartment(GateList gates, const QString &kind, const QString &file, const QString &label,
                         const QString &departmentCode);
    void toggle(platform::ButtonPlus *button, const std::vector<int> &boxes);
    void failCheck();
    // Locks the window behind button, deletes the run's page files and makes the run's empty
    // catalogue under the staging name; the bar shows firstStep, + 1, + 2 on the way.
    void startRun(platform::ButtonPlus *button, int firstStep, bool express);

    wizard &m_w;
    DormantHost m_host;
    bool m_installed = false;
    platform::ButtonPlus *m_runButton = nullptr; // the start button of the running run
};

} // namespace dormant
