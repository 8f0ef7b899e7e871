// The how-to window: six numbered hints and a close button.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
namespace platform {
class ButtonPlus;
}

namespace app {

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
