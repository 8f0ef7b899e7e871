// The how-to window: six numbered hints and a close button.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
namespace platform {
class ButtonPlus;
}

namespace app {

// Places a window at the middle of its screen, not over its owner: the help, about and
// settings windows open there whatever the main window's place.
void centreOnScreen(QWidget *window);

class show1 : public QDialog {
    Q_OBJECT
public:
    explicit show1(QWidget *parent = nullptr);

    // The six hints, top to bottom.
    static QStringList hints();

    QGroupBox *FramePlus1 = nullptr;
    QList<QLabel *> Labels;
    platform::ButtonPlus *ButtonPlus1 = nullptr; // "닫기"
};

} // namespace app
