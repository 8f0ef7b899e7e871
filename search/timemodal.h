// The time-slot picker "특정 시간대 선택 검색": half-hour cells of the week marked on a grid and
// made into the time-slot condition, searched at once or kept as a search option.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace platform {
class ButtonPlus;
class Grid;
} // namespace platform

namespace search {

// What the picker writes of the main window.
struct TimePickerHost {
    QString &timecondition;
    QCheckBox &Check2; // "선택된 시간대에서 검색하기"
};

class timemodal : public QDialog
{
    Q_OBJECT
public:
    // Loads the window: the grid's columns and period labels, no cell marked, AND chosen.
    explicit timemodal(TimePickerHost host, QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    platform::ButtonPlus *ButtonPlus2 = nullptr; // "선택 초기화"
    platform::ButtonPlus *Buttonfind = nullptr;  // "시간대 검색을 바로 실행"
    platform::ButtonPlus *ButtonPlus3 = nullptr; // "확인 (검색 옵션으로 설정하고 창 닫기)"
    platform::ButtonPlus *ButtonPlus1 = nullptr; // "취소"
    platform::Grid *grdthis2 = nullptr;

    // Marks a day cell (row 1 to 28, column 2 to 7) beside the cells marked before.
    void markCell(int row, int column);

    void ButtonPlus2_Click();
    void Buttonfind_Click();
    void ButtonPlus3_Click();
    void ButtonPlus1_Click();

    // How the last showing ended: the title bar's close box (the window is then unloaded), and
    // whether the time-slot search was asked for (it runs once the window is put away).
    bool closedByBox() const { return m_closedByBox; }
    bool takeSearchRequest();
    // Clears both before a showing.
    void beginShowing();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    void buildGrid();
    // Writes timecondition from the marked day cells and the option; true when it is complete.
    bool buildCondition();
    void grdthis2_MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, QPoint at);

    TimePickerHost m_host;
    bool m_closedByBox = false;
    bool m_searchRequested = false;
};

} // namespace search
