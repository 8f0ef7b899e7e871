#include "lists/CourseLists.h"

#include "common/core/Text.h"
#include "lists/core/CourseDetail.h"
#include "lists/core/ListRules.h"
#include "platform/Dialogs.h"
#include "platform/Grid.h"
#include "platform/core/Runtime.h"

#include <QAction>
#include <QEvent>
#include <QTabBar>

namespace lists {

using common::Detail;
using common::PanelButtons;

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kUserDefined = QStringLiteral("999.999");

} // namespace

// Tells a tab chosen by a person (a click, a key or the wheel on the strip) from one selected
// by code: the strip's change signal fires for both, the handler runs for the first only.
class CourseLists::PersonChoice : public QObject
{
public:
    explicit PersonChoice(QTabBar &tabs) : m_tabs(tabs) { tabs.installEventFilter(this); }
    bool choosing() const { return m_choosing; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_tabs || m_choosing)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Wheel: {
            // Delivered here, inside the mark, so that the change it makes counts as a choice.
            m_choosing = true;
            const bool handled = static_cast<QObject &>(m_tabs).event(event);
            m_choosing = false;
            return handled;
        }
        default:
            return false;
        }
    }

private:
    QTabBar &m_tabs;
    bool m_choosing = false;
};

CourseLists::CourseLists(CourseListsHost host)
    : m_host(host), m_personChoice(std::make_unique<PersonChoice>(host.tabTest))
{
    QObject::connect(&m_host.tabTest, &QTabBar::currentChanged, m_personChoice.get(), [this](int) {
        if (m_personChoice->choosing())
            tabTest_Click();
        // A list brought to the front by code beside a blank panel.
        else if (m_host.state.panelIsBlank())
            agreeWithBlankPanel();
    });
    // Every way the panel goes blank (the tabs, the last course removed or undone, a new
    // timetable, the last favourite removed) ends here.
    QObject::connect(&m_host.state, &common::MainState::panelBlanked, m_personChoice.get(),
                     [this] { agreeWithBlankPanel(); });
    // F5 ticks the item and gives every list the new switch at once.
    m_host.multiSelect.setCheckable(true);
    QObject::connect(&m_host.multiSelect, &QAction::toggled, m_personChoice.get(), [this](bool on) {
        for (platform::Grid *g : {&m_host.grdThis, &m_host.grdthis12, &m_host.grdthisi})
            g->setMultiSelect(on);
    });
}

CourseLists::~CourseLists() = default;

void CourseLists::setDetail(Detail d, const QString &text)
{
    if (d == Detail::Labelwhere)
        setWhere(text, text);
    else
        m_host.state.setDetail(d, text, text);
}

void CourseLists::setWhere(const QString &text, const QString &tooltip)
{
    const bool changed = m_host.state.detail(Detail::Labelwhere).caption != text;
    m_host.state.setDetail(Detail::Labelwhere, text, tooltip);
    if (changed && m_host.Labelwhere_Change)
        m_host.Labelwhere_Change();
}

void CourseLists::selectionFailed(platform::Grid &list, bool warn)
{
    list.setRedraw(true);
    m_host.hidePreview();
    if (warn)
        platform::dialogs().messageBox(m_host.owner, scrollTooFastText(), scrollTooFastTitle(),
                                       platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
}

bool CourseLists::prepareAndPreview(bool &warned)
{
    common::MainState &s = m_host.state;
    warned = false;
    const QString where = s.detail(Detail::Labelwhere).caption;
    s.controlshap = common::Board::kUnshown;
    const QString listTime = s.detail(Detail::Labeltimex).caption;
    const NormalisedTime time = normaliseTime(listTime, where);
    // Nothing longer than a character to rejoin: the text cannot be shown as times.
    if (time.empty)
        return false;
    s.setDetail(Detail::Labeltimex, time.text);
    // The rooms are written one per meeting of the list's time, before touching ones joined.
    s.roomtimes = listTime;
    const int colour =
        previewColour(time.text, [&s](int row, int col) { return s.board.cellKey(row, col); });
    s.roomlist.reset();
    s.roomcursor = 0;
    if (where.contains(QLatin1Char(','))) {
        s.roomlist = txt::split(where, QStringLiteral(","));
        platform::doevents();
    }
    platform::doevents();
    // Seven meetings or more: the panel shows the course, the board has no preview for it.
    if (time.segments < 1 || time.segments > 6)
        return true;
    // The handlers draw one and three meetings themselves, the board's routine the other
    // counts; only the routine ends by giving the search list its redraw back.
    const bool ownDrawing = time.segments == 1 || time.segments == 3;
    if (!m_host.previewcourse(colour)) {
        warned = true;
        // A course drawn by the handler ends the whole selection on the failure path.
        return !ownDrawing;
    }
    if (!ownDrawing)
        m_host.grdThis.setRedraw(true);
    return true;
}

void CourseLists::endUserDefined()
{
    common::MainState &s = m_host.state;
    if (s.detail(Detail::labelnum).caption != kUserDefined)
        return;
    s.setDetail(Detail::labelbigo2, QString());
    s.setDetail(Detail::Labeljungwon, QString());
}

// ---------------------------------------------------------------------------------------------
// The search list

void CourseLists::grdThis_SelectionChange(int row, int)
{
    platform::Grid &list = m_host.grdThis;
    common::MainState &s = m_host.state;
    platform::doevents();
    // The redraw switch is the list's busy mark: a fill or a run of this handler has it off.
    if (!list.redraw())
        return;
    list.setRedraw(false);
    s.setPanelButtons(PanelButtons::SearchList);
    s.controlshap = common::Board::kUnshown;
    {
        // The course's values settle together: the panel is laid out once for them.
        const common::MainState::DetailBatch batch(s);
        for (const PanelSource &src : kPanelSources) {
            if (repairedToBlank(src.column) && list.cellIsNull(row, src.column))
                list.setCellText(row, src.column, kBlank);
            setDetail(src.detail, list.cellText(row, src.column));
            if (src.detail == Detail::labelnum)
                s.setLabel2Tip(list.cellText(row, 1));
        }
    }
    s.setStarMask(starRule(list.cellText(row, 13), list.cellText(row, 1), s.starMask()));
    m_host.areapicker();
    m_host.hidePreview();
    if (hasTimes(s.detail(Detail::Labeltimex).caption)) {
        bool warned = false;
        if (!prepareAndPreview(warned)) {
            selectionFailed(list, !warned);
            return;
        }
    }
    endUserDefined();
    list.setRedraw(true);
}

// ---------------------------------------------------------------------------------------------
// The favourites

void CourseLists::grdthisi_SelectionChange(int row, int)
{
    // A selection change served by a pump of a run in progress is dropped, as the search list
    // drops its own through its redraw switch.
    if (m_favouriteRunning)
        return;
    m_favouriteRunning = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_favouriteRunning};

    platform::Grid &list = m_host.grdthisi;
    common::MainState &s = m_host.state;
    list.setRedraw(false);
    s.setPanelButtons(PanelButtons::Favourites);
    s.controlshap = common::Board::kUnshown;
    {
        const common::MainState::DetailBatch batch(s);
        for (const PanelSource &src : kPanelSources) {
            if (list.cellIsNull(row, src.column)) {
                if (!repairedToBlank(src.column)) {
                    // A value the panel cannot show as text.
                    selectionFailed(list, true);
                    return;
                }
                list.setCellText(row, src.column, kBlank);
            }
            setDetail(src.detail, list.cellText(row, src.column));
            if (src.detail == Detail::labelnum)
                s.setLabel2Tip(list.cellText(row, 1));
        }
    }
    m_host.areapicker();
    m_host.hidePreview();
    if (!hasTimes(s.detail(Detail::Labeltimex).caption)) {
        list.setRedraw(true);
        return;
    }
    bool warned = false;
    if (!prepareAndPreview(warned)) {
        selectionFailed(list, !warned);
        return;
    }
    s.setLabel14(selectedCountText(list.selectedCount()));
    list.setRedraw(true);
    endUserDefined();
}

// ---------------------------------------------------------------------------------------------
// The timetable list: no preview, no failure path

void CourseLists::grdthis12_SelectionChange(int row, int)
{
    platform::Grid &list = m_host.grdthis12;
    common::MainState &s = m_host.state;
    s.setPanelButtons(PanelButtons::TimetableList);
    if (list.cellIsNull(row, 9))
        list.setCellText(row, 9, kBlank);
    {
        const common::MainState::DetailBatch batch(s);
        setWhere(list.cellText(row, 9), list.cellText(row, 9));
        QString time = list.cellText(row, 8);
        if (hasTimes(time)) {
            s.controlshap = common::Board::kUnshown;
            const NormalisedTime n = normaliseTime(time, list.cellText(row, 9));
            // Nothing left to rejoin: the list's text stays.
            if (!n.empty)
                time = n.text;
        }
        for (const PanelSource &src : kPanelSources) {
            if (src.detail == Detail::Labeltimex) {
                s.setDetail(Detail::Labeltimex, time, time);
                continue;
            }
            if (repairedToBlank(src.column) && list.cellIsNull(row, src.column))
                list.setCellText(row, src.column, kBlank);
            setDetail(src.detail, list.cellText(row, src.column));
            if (src.detail == Detail::labelnum)
                s.setLabel2Tip(list.cellText(row, 1));
        }
    }
    if (s.howloading != QLatin1String("Y"))
        m_host.areapicker();
    platform::doevents();
    s.setLabel14(selectedCountText(list.selectedCount()));
    endUserDefined();
}

void CourseLists::showSelectedCount(platform::Grid &list)
{
    m_host.state.setLabel14(selectedCountText(list.selectedCount()));
}

// ---------------------------------------------------------------------------------------------
// The tabs

void CourseLists::tabTest_Click()
{
    m_host.hidePreview();
    tabopen(m_host.tabTest.currentIndex() + 1);
    for (platform::Grid *g : {&m_host.grdThis, &m_host.grdthis12, &m_host.grdthisi})
        g->clearSelection();
    const bool whereChanged = m_host.state.detail(Detail::Labelwhere).caption != kBlank;
    m_host.state.blankPanel();
    if (whereChanged && m_host.Labelwhere_Change)
        m_host.Labelwhere_Change();
    const int k = m_host.tabTest.currentIndex() + 1;
    setTabPictures(k == 1 ? 0 : 3, k == 2 ? 1 : 4, k == 3 ? 2 : 5);
}

void CourseLists::agreeWithBlankPanel()
{
    for (platform::Grid *g : {&m_host.grdThis, &m_host.grdthis12, &m_host.grdthisi})
        g->clearSelection();
    static constexpr PanelButtons kButtonsOf[] = {PanelButtons::SearchList, PanelButtons::TimetableList,
                                                  PanelButtons::Favourites};
    const int front = m_host.tabTest.currentIndex();
    if (front >= 0 && front < 3)
        m_host.state.setPanelButtons(kButtonsOf[front]);
}

void CourseLists::tabopen(int list)
{
    platform::doevents();
    platform::Grid *const lists[] = {&m_host.grdThis, &m_host.grdthis12, &m_host.grdthisi};
    for (int i = 0; i < 3; ++i)
        if (i + 1 != list)
            lists[i]->hide();
    // The list in front offers several rows while the File menu says so, one otherwise.
    platform::Grid &front = *lists[list - 1];
    front.setMultiSelect(m_host.multiSelect.isChecked());
    front.show();
    for (int i = 0; i < 3; ++i) {
        if (i + 1 == list)
            continue;
        lists[i]->setMultiSelect(false);
        lists[i]->clearSelection();
    }
    setTabPictures(list == 1 ? 0 : 3, list == 2 ? 1 : 4, list == 3 ? 2 : 5);
    platform::doevents();
}

void CourseLists::setTabPictures(int first, int second, int third)
{
    const int pictures[] = {first, second, third};
    for (int i = 0; i < 3 && i < m_host.tabTest.count(); ++i)
        m_host.tabTest.setTabIcon(i, m_host.ilsIcons.value(pictures[i]));
}

} // namespace lists
