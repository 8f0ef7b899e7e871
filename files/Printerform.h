// The print window: the timetable as a printable sheet (title, week grid and the window's own
// copy of the blocks), its layout options, its view positions, and its two outputs, a JPEG
// picture (full or for a smartphone) and a printed page.
#pragma once

#include "common/core/CommonDialogControl.h"
#include "files/core/PrintSheet.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QScrollBar;

namespace common {
class Board;
}

namespace platform {
class ButtonPlus;
class Grid;
}

namespace files {

struct PrinterformHost {
    const common::Board &board;      // the main window's blocks: copied at load, colours read again
    const platform::Grid &grdthis12; // the timetable list: the professors of the blocks
    QString title;                   // the sheet's title
};

class Printerform : public QDialog
{
    Q_OBJECT
public:
    explicit Printerform(PrinterformHost host, QWidget *parent = nullptr);

    static constexpr int kBlocks = 65;

    // ---- the option frame ----
    QGroupBox *frame1 = nullptr;
    platform::ButtonPlus *buttoncolor = nullptr, *Buttonblack = nullptr, *ButtonPlus1 = nullptr,
                         *fontup = nullptr, *fontdown = nullptr, *ButtonPlus2 = nullptr, *ButtonPlus3 = nullptr,
                         *Buttonprint = nullptr, *buttoncap = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr, *Check3 = nullptr, *Check4 = nullptr;

    // ---- the print surface: frame2 with its drawing area inside a 1-pixel border ----
    QFrame *frame2 = nullptr;
    QWidget *surface = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *color6 = nullptr, *color5 = nullptr, *black6 = nullptr, *black5 = nullptr;
    std::array<platform::ButtonPlus *, kBlocks> timecommand1{};

    QScrollBar *ScrollbarPlus1 = nullptr;

    // True when a copied block lies in the Friday column.
    bool fridayused = false;

    // ---- the options ----
    void buttoncolor_Click();
    void Buttonblack_Click();
    void ButtonPlus1_Click();
    void ButtonPlus2_Click();
    void ButtonPlus3_Click();
    void fontup_Click();
    void fontdown_Click();
    void Check1_Click();
    void Check2_Click();
    void Check3_Click();
    void Check4_Click();

    // ---- the view ----
    void ScrollbarPlus1_Change(int value);
    void scrollup();
    void scrolldown();

    // ---- the outputs ----
    void buttoncap_Click();
    void Buttonprint_Click();
    // The picture the last output composed (the hidden picture box).
    const QImage &Picture1() const { return m_picture1; }

protected:
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildOptions();
    void buildSurface();
    void Form_Load();
    void showGrid();
    // The surface's two pieces composed in the layout.
    void compose(PictureLayout layout);
    void setBlockFont(const std::function<void(QFont &)> &change);

    PrinterformHost m_host;
    common::CommonDialogControl CommonDialog1; // the window's own: a fresh one per window
    QImage m_picture1;
};

} // namespace files
