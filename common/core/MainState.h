// The main window's shared state: counters and flags of the timetable, the current course of
// the detail panel, the last query and the search conditions, the undo journal, the colours.
#pragma once

#include "common/core/Board.h"
#include "common/core/CommandGuard.h"
#include "common/core/CommonDialogControl.h"
#include "common/core/SettingsFiles.h"
#include "common/core/StarMask.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace platform {
class RecordSet;
}

namespace common {

// The detail panel's captions, in the order the panel shows them.
enum class Detail {
    labelnum,     // course number
    Labelsubnum,  // section number
    Labelname,    // course name
    Labelprof,    // professor
    Labelhak,     // credits
    Labeltimex,   // time text
    Labelwhere,   // rooms
    Labeljungwon, // capacity (enrolment)
    labelbigo2,   // remarks
};
inline constexpr int kDetailCount = 9;

// Which of the panel's add/remove buttons (command2/command3) and favourites buttons
// (ButtonPlus7/ButtonPlus8) a selection shows; until the first selection the layout decides.
enum class PanelButtons {
    Layout,
    SearchList,    // command2 and ButtonPlus7
    Favourites,    // command2 and ButtonPlus8
    TimetableList, // command3 and ButtonPlus7
};

struct DetailCaption {
    QString caption;
    QString tooltip;
    bool operator==(const DetailCaption &) const = default;
};

// Why the add path refused a course: a replay that reports its refusals together names them.
enum class Refusal {
    NoCourse,       // the row holds no course number
    NoTimes,        // a replayed course whose time text is too short to read
    NoRoom,         // no blocks left for its meetings, or more meetings than a course may have
    TooManyCourses, // 15 courses already placed
    Clash,          // a cell it needs holds another course
};

// A hidden label of the main window that holds a mark in its caption and another in its tag:
// the user-defined block slots 001-005 and 006-010.
struct SlotMarks {
    QString caption = QStringLiteral("N");
    QString tag = QStringLiteral("N");
};

// One object, owned by the main window; every subsystem that reads or writes this state holds a
// reference to it. The counters that the window shows (choclass, chonum) and the detail panel
// are changed through setters, which tell the window to redraw; the rest are plain members.
class MainState : public QObject
{
    Q_OBJECT
public:
    explicit MainState(QObject *parent = nullptr);

    // ---- the timetable's counters and flags ----
    int choclass() const { return m_choclass; } // courses placed, shown beside "총 강의 수"
    void setChoclass(int v);
    double chonum() const { return m_chonum; } // credit total, shown beside "총 학점"
    void setChonum(double v);
    int realclass = 0;   // rows of the timetable list, user-defined blocks included
    int controlhap = 0;  // placed blocks shown
    int controlshap = 65; // the last preview block drawn; 65: none
    QString henko = QStringLiteral("Y");      // "Y": the timetable changed since saved or loaded
    QString howloading = QStringLiteral("N"); // "Y" while a timetable is replayed
    std::array<SlotMarks, 5> btime{};         // btime1 … btime5
    QString bsubnum = QStringLiteral("001");  // next free user-defined slot
    QString undolog;                          // "command2/…" or "command3/…"
    // While a timetable file is replayed the add path shows no box for a course it refuses: it
    // notes why here, and the open names every row it left out in one message.
    bool noteRefusals = false;
    std::optional<Refusal> refusal;
    // While an undo puts back what a removal took: those courses held their places until the
    // removal and nothing was added since, so the course limit and the reserve of blocks are
    // not tested again (in another order they could refuse a course that was there).
    bool puttingBack = false;

    // ---- the board: the cells of the week grid and the 81 blocks ----
    Board board;
    // The rooms of the current course, one per meeting in the order of its time text:
    // Labelwhere split at "," by the selection handlers, or nothing (a single room, or not split
    // yet). roomcursor counts the blocks that took their room from the list. roomtimes is the
    // time text the rooms are written for, as the course's list row holds it (the panel then
    // shows it with touching meetings joined); empty when the panel's own time is that text.
    std::optional<QStringList> roomlist;
    int roomcursor = 0;
    QString roomtimes;

    // ---- commands under way, for the re-entry guard ----
    RunningCommands running;

    // ---- rows the commands work on ----
    int searchrow = 0, favrow = 0, listrow = 0;
    // The block whose menu opened last, and the block pressed last with the right button.
    int blockindex = 0, popupblock = 0;
    // The cell of the timetable grid chosen last (row 1..28, column 1..7); 0 until one is.
    int Label9 = 0, Label10 = 0;
    // Where a course list reported its right-button press, in twips from the list's corner.
    int popupx = 0, popupy = 0;

    // ---- the catalogue and the last query ----
    QString catyear, catterm, catpath, catsql;
    // The record set a running fill reads; moving it to its last record stops the fill.
    platform::RecordSet *catrs = nullptr;
    void stopFill();

    // ---- search conditions left by the dialogs ----
    QString timecondition, smartcondition, freecondition;

    // ---- block colours, read at start-up and rewritten by the settings dialog ----
    ColourTable colortable{};

    // ---- the window's common dialog control, as its last user left it ----
    CommonDialogControl CommonDialog1;

    // ---- the current course of the detail panel ----
    const DetailCaption &detail(Detail d) const { return m_details[size_t(d)]; }
    void setDetail(Detail d, const QString &caption, const QString &tooltip);
    void setDetail(Detail d, const QString &caption) { setDetail(d, caption, detail(d).tooltip); }

    // The rest of the panel: the tooltip of the caption label Label2, the count of further
    // selected rows (Label14), the mask over the stars (Label15) and the buttons shown.
    const QString &label2Tip() const { return m_label2Tip; }
    void setLabel2Tip(const QString &tip);
    const QString &label14() const { return m_label14; }
    void setLabel14(const QString &text);
    const StarMask &starMask() const { return m_starMask; }
    void setStarMask(const StarMask &mask);
    // A selection sets both pairs at once; a header click of the timetable or favourites list
    // shows the remove button of its own pair only.
    void setPanelButtons(PanelButtons b);
    // Which button of each pair shows: command3 rather than command2, ButtonPlus8 rather than
    // ButtonPlus7; nothing until something chose (the layout decides).
    std::optional<bool> removeShown() const { return m_removeShown; }
    std::optional<bool> favouriteRemoveShown() const { return m_favouriteRemoveShown; }
    void showRemove(bool on);
    void showFavouriteRemove(bool on);
    // The blank panel: " " in every caption and tooltip but the remarks, which are empty, as
    // are Label14; the stars covered. panelBlanked follows, once the captions have settled.
    void blankPanel();
    // No course is shown: the course number reads a single blank or nothing.
    bool panelIsBlank() const;

    // The values of one course, set one by one, settle together: while a batch stands,
    // detailsSettled waits for its end (the outermost one's), so that the panel is laid out once
    // for the course rather than once for each of its values. Outside a batch every change
    // settles at once.
    class DetailBatch {
    public:
        explicit DetailBatch(MainState &state) : m_state(state) { ++m_state.m_detailBatches; }
        ~DetailBatch();
        DetailBatch(const DetailBatch &) = delete;
        DetailBatch &operator=(const DetailBatch &) = delete;

    private:
        MainState &m_state;
    };

signals:
    void countersChanged();
    void panelChanged();
    void detailChanged(common::Detail d);
    // One or more details changed and no batch is open any more.
    void detailsSettled();
    // The panel was blanked: what stands beside it (the lists' highlight, the buttons) follows.
    void panelBlanked();

private:
    int m_choclass = 0;
    double m_chonum = 0;
    std::array<DetailCaption, kDetailCount> m_details{};
    int m_detailBatches = 0;
    bool m_detailsUnsettled = false;
    QString m_label2Tip;
    QString m_label14;
    StarMask m_starMask = kNoStars;
    std::optional<bool> m_removeShown;
    std::optional<bool> m_favouriteRemoveShown;
};

} // namespace common
