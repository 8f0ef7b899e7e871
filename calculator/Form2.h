// The transcript window: the student pastes the cumulative-grades page and the calculator fills
// a new grade sheet from it.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPlainTextEdit;

namespace platform {
class ButtonPlus;
}

namespace calculator {

class Form1;

class Form2 : public QDialog {
    Q_OBJECT
public:
    explicit Form2(Form1 &sheet);

    // The import: the pasted text read whole; a refused text leaves everything as it was and
    // the window open, a text that was read fills the sheet and closes the window.
    void ButtonPlus1_Click();

    QGroupBox *FramePlus1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    platform::ButtonPlus *ButtonPlus1 = nullptr; // import
    platform::ButtonPlus *ButtonPlus4 = nullptr; // empty the text box
    platform::ButtonPlus *ButtonPlus2 = nullptr; // help page
    platform::ButtonPlus *ButtonPlus3 = nullptr; // close

private:
    Form1 &m_sheet;
};

} // namespace calculator
