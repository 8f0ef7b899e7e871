/*
 * Makes the picker and the filter window on first use, holds them in guarded pointers and runs
 * them modally. Since exec runs an event loop in which a window may be deleted, the pointers are
 * tested again once it returns. The area finder needs no such care: it lives on the stack for one
 * call.
 */
#include "search/SearchDialogs.h"

#include "common/core/CatalogDb.h"
#include "common/core/MainState.h"
#include "platform/Dialogs.h"
#include "search/ruvaruzir.h"
#include "search/sugangareadirect.h"
#include "search/timemodal.h"

namespace search {

SearchDialogs::SearchDialogs(SearchDialogsHost host) : m_host(std::move(host)) {}

// The windows belong to the main window; they go before the hosts they refer to do.
SearchDialogs::~SearchDialogs()
{
    delete m_picker.data();
    delete m_filter.data();
}

timemodal *SearchDialogs::picker() const { return m_picker; }
ruvaruzir *SearchDialogs::filter() const { return m_filter; }

// ---- the time-slot picker ----

timemodal &SearchDialogs::loadPicker()
{
    if (!m_picker)
        m_picker = new timemodal(TimePickerHost{m_host.state.timecondition, m_host.Check2}, m_host.owner);
    return *m_picker;
}

void SearchDialogs::showPicker()
{
    timemodal &picker = loadPicker();
    // During a showing, exec is still running further up the stack; a second one must not start.
    if (picker.isVisible())
        return;
    picker.beginShowing();
    picker.exec();
    if (!m_picker)
        return;
    // Tested before the search request: closing by the box deletes the picker, so no search
    // follows.
    if (m_picker->closedByBox()) {
        unloadPicker();
        return;
    }
    if (m_picker->takeSearchRequest() && m_host.timesearch_Click)
        m_host.timesearch_Click();
}

void SearchDialogs::ButtonPlus3_Click()
{
    if (m_host.hidePreview)
        m_host.hidePreview();
    showPicker();
}

void SearchDialogs::timePickerCell(int row, int column)
{
    // Marked before showing, so a picker already on screen still gets the cell although showPicker
    // then returns at once.
    loadPicker().markCell(row, column);
    showPicker();
}

// Deleting null does nothing, and the QPointer clears itself, so repeated calls are harmless.
void SearchDialogs::unloadPicker() { delete m_picker.data(); }

// ---- the "RUVAR UZIR!" window ----

void SearchDialogs::ButtonPlus9_Click()
{
    if (!m_filter)
        m_filter = new ruvaruzir(FilterHost{m_host.state, m_host.grdthis12, m_host.Check6, m_host.gradeCalculator},
                                 m_host.owner);
    if (m_filter->isVisible())
        return;
    m_filter->beginShowing();
    m_filter->exec();
    if (m_filter && m_filter->closedByBox())
        unloadFilter();
}

void SearchDialogs::unloadFilter()
{
    // Unlike the picker, this window has Unload called on it before deletion, so null must be
    // ruled out first.
    if (!m_filter)
        return;
    m_filter->Unload();
    delete m_filter.data();
}

// ---- the area finder ----

void SearchDialogs::ButtonPlus10_Click()
{
    if (!common::catalogExists()) {
        platform::dialogs().messageBox(m_host.owner,
                                       QStringLiteral("Tavolin 수강편람 파일이 없습니다! 수강편람 마법사를 실행해 주세요."),
                                       QStringLiteral("수강편람 생성 요청"), platform::MsgButtons::OK,
                                       platform::MsgIcon::Exclamation);
        return;
    }
    sugangareadirect finder(m_host.Combo1, m_host.owner);
    finder.exec();
}

void SearchDialogs::unloadOtherWindows()
{
    unloadPicker();
    unloadFilter();
}

} // namespace search
