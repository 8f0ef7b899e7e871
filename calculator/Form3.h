// The virtual-entry window: a regular semester, a summer or winter term or a single course not
// taken yet, added to the grade sheet as virtual rows to see how the averages would move.
#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace platform {
class ButtonPlus;
}

namespace calculator {

class Form1;
struct VirtualEntry;

class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(Form1 &sheet);

    // The add: a semester's two parts or a single course into the sheet and its virtual
    // statistics, then the window closes; a refused entry is told and leaves it open as typed.
    void ButtonPlus4_Click();

    // 0 until a kind button is pressed; 21, 9 and 6 (the semesters' credit limits) or 5.
    qint16 entrykind = 0;
    // 0 until chosen; 2 major, 1 not major.
    qint16 majorchoice = 0;

    QGroupBox *FramePlus1 = nullptr; // the kind of entry
    platform::ButtonPlus *ButtonPlus1 = nullptr, *ButtonPlus2 = nullptr, *ButtonPlus3 = nullptr,
                         *ButtonPlus5 = nullptr;
    QLabel *Label1 = nullptr;
    QGroupBox *FramePlus2 = nullptr; // a semester's credits
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QLabel *Label5 = nullptr;
    QGroupBox *FramePlus3 = nullptr; // a semester's averages
    QLineEdit *Text3 = nullptr, *Text4 = nullptr;
    QLabel *Label2 = nullptr;
    QGroupBox *FramePlus4 = nullptr; // a single course
    platform::ButtonPlus *ButtonPlus6 = nullptr, *ButtonPlus7 = nullptr;
    std::array<QRadioButton *, 5> Option2{};
    QComboBox *Combo1 = nullptr;
    platform::ButtonPlus *ButtonPlus4 = nullptr; // add

private:
    void chooseKind(qint16 kind);
    void chooseMajor(qint16 choice);
    void addSemester();
    void addSingleCourse();
    void addEntry(const VirtualEntry &entry);

    Form1 &m_sheet;
};

} // namespace calculator
