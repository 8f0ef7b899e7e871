// The dialog "사용자 정의 시간대 추가": a name, a time text, a room and one of five colours for a
// user-defined time block, checked before the block's row is written.
#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace platform {
class ButtonPlus;
}

namespace timetable {

class userdefine : public QDialog
{
    Q_OBJECT
public:
    // Writes the checked block: name, time text, room (" " when none) and colour.
    using WriteBlock = std::function<void(const QString &name, const QString &time, const QString &room, int colour)>;

    explicit userdefine(WriteBlock write, QWidget *parent = nullptr);

    QGroupBox *FramePlus1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
           *Label11 = nullptr, *Label12 = nullptr;
    QLineEdit *Text1 = nullptr; // the name
    QLineEdit *Text2 = nullptr; // the time text
    QLineEdit *Text3 = nullptr; // the room
    // The colour buttons left to right: ButtonPlus2, ButtonPlus4 (chosen at load), ButtonPlus3,
    // ButtonPlus5, ButtonPlus6.
    platform::ButtonPlus *ButtonPlus2 = nullptr, *ButtonPlus3 = nullptr, *ButtonPlus4 = nullptr,
                         *ButtonPlus5 = nullptr, *ButtonPlus6 = nullptr;
    platform::ButtonPlus *ButtonPlus7 = nullptr; // "사용자 정의 시간대 추가"
    platform::ButtonPlus *ButtonPlus8 = nullptr; // "닫기"

    // The colour of the new block.
    int blockcolor = 0;

    // Checks the input and writes the block, or says what is wrong and keeps the input.
    void ButtonPlus7_Click();

private:
    void build();

    WriteBlock m_write;
};

} // namespace timetable
