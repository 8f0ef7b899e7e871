// The lab-room chooser "실습반 강의실 선택": up to six rooms of a course, the chosen one put in place
// of "실습반" in the course edit's room text.
#pragma once

#include <QDialog>
#include <QStringList>

#include <array>

class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace platform {
class ButtonPlus;
}

namespace timetable {

class selectsil : public QDialog
{
    Q_OBJECT
public:
    // `room` is the course edit's room box, which the choice rewrites.
    explicit selectsil(QLineEdit &room, QWidget *parent = nullptr);

    QGroupBox *FramePlus1 = nullptr;
    std::array<QRadioButton *, 6> Option1{}; // hidden until the lookup gives them a room
    platform::ButtonPlus *ButtonPlus3 = nullptr; // "확인"
    platform::ButtonPlus *ButtonPlus2 = nullptr; // "닫기"

    // The rooms offered, each shown exactly as given (an "&" is no shortcut mark); the rest stay
    // hidden.
    void setChoices(const QStringList &rooms);
    // Every "실습반" of the room box becomes the chosen room; no choice leaves it as it was.
    void ButtonPlus3_Click();

private:
    QLineEdit &m_room;
    QStringList m_rooms; // as given, for the choice: a caption doubles its "&"
};

} // namespace timetable
