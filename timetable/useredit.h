// The course edit dialog "강의 정보 수정": a search-list course's name, professor, time text, rooms
// and remarks corrected in the catalogue and in the list, with the lab-room chooser.
#pragma once

#include "timetable/core/CourseEdit.h"

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace common {
class MainState;
}
namespace platform {
class ButtonPlus;
class Grid;
}

namespace timetable {

struct UserEditHost {
    const common::MainState &state; // the panel's course: the lab-room lookup reads it
    platform::Grid &grdThis;        // the search list whose selected row is rewritten
    const CourseEdit &handover;     // the row the dialog starts from
    // The search list's selection handler, run for the rewritten row.
    std::function<void(int row, int col)> grdThis_SelectionChange{};
};

class useredit : public QDialog
{
    Q_OBJECT
public:
    // Builds the window and fills it from the hand-over.
    explicit useredit(UserEditHost host, QWidget *parent = nullptr);

    QGroupBox *FramePlus1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLabel *Label6 = nullptr; // the note on the time format
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr;
    platform::ButtonPlus *ButtonPlus1 = nullptr; // "실습반 강의실 선택"
    platform::ButtonPlus *ButtonPlus3 = nullptr; // "확인"
    platform::ButtonPlus *ButtonPlus2 = nullptr; // "닫기"

    // The lab rooms of the panel's course offered in the chooser, when the room holds "실습반".
    void ButtonPlus1_Click();
    // Saves the five texts into the catalogue and the list row, or says why not.
    void ButtonPlus3_Click();

private:
    void build();
    void Form_Load();
    void warn(const QString &text, const QString &title);
    void saveFailed();

    UserEditHost m_host;
    bool m_saving = false;
};

} // namespace timetable
