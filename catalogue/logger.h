// The catalogue status window: every `log` row of the catalogue with its import time, and a
// button that opens the data folder in the file manager.
#pragma once

#include <QDialog>

class QFrame;

namespace platform {
class ButtonPlus;
class Grid;
}

class logger : public QDialog
{
    Q_OBJECT
public:
    explicit logger(QWidget *parent = nullptr);

    // Loads a fresh window and shows it modally over parent, as every opening does.
    static void open(QWidget *parent);

    platform::Grid *grdlog;
    QFrame *Line1;
    platform::ButtonPlus *ButtonPlus2; // "데이터 폴더 열기"
    platform::ButtonPlus *ButtonPlus1; // "닫기"

private:
    void load();
};
