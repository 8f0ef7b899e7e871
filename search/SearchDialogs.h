// The search's dialogs as the main window opens them: the time-slot picker and the "RUVAR UZIR!"
// window, which stay loaded between showings until their close box or the main window's close,
// and the area finder, made anew at every opening.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QWidget;

namespace common {
class MainState;
}
namespace platform {
class Grid;
}

namespace search {

class ruvaruzir;
class timemodal;

struct SearchDialogsHost {
    common::MainState &state;  // timecondition, smartcondition, choclass
    platform::Grid &grdthis12; // the timetable list the zone map counts
    QComboBox &Combo1;         // the area box: entry 0 and the favourite slots 24 to 26
    QCheckBox &Check2;         // "선택된 시간대에서 검색하기"
    QCheckBox &Check6;         // "RUVAR UZIR! 지정 조건 사용"
    QWidget *owner = nullptr;  // the main window: owns the dialogs and their messages

    // Other components' procedures.
    std::function<void()> timesearch_Click{};
    std::function<void()> hidePreview{};
    // Where the program looks for the grade calculator.
    std::function<QString()> gradeCalculator{};
};

class SearchDialogs
{
public:
    explicit SearchDialogs(SearchDialogsHost host);
    ~SearchDialogs();
    SearchDialogs(const SearchDialogs &) = delete;
    SearchDialogs &operator=(const SearchDialogs &) = delete;

    // The main window's "특정 시간대 선택 검색": the preview put away, the picker shown.
    void ButtonPlus3_Click();
    // The timetable grid's double-click: the picker gets that day cell marked beside its
    // earlier marks and is shown.
    void timePickerCell(int row, int column);
    // The main window's "RUVAR UZIR! 조건 설정".
    void ButtonPlus9_Click();
    // The main window's "찾기", and the area box on an unset favourite slot: the area finder.
    void ButtonPlus10_Click();
    // The main window's close: the picker and the "RUVAR UZIR!" window are unloaded.
    void unloadOtherWindows();

    // The loaded windows, or null.
    timemodal *picker() const;
    ruvaruzir *filter() const;

private:
    timemodal &loadPicker();
    void showPicker();
    void unloadPicker();
    void unloadFilter();

    SearchDialogsHost m_host;
    QPointer<timemodal> m_picker;
    QPointer<ruvaruzir> m_filter;
};

} // namespace search
