// The "RUVAR UZIR!" window: 36 filter boxes made into the search condition smartcondition, the
// retake boxes' check of the grade calculator's flags, and a campus-zone map of the timetable.
#pragma once

#include "search/core/ZoneMap.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QRect>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace common {
class MainState;
}
namespace platform {
class ButtonPlus;
class Grid;
} // namespace platform

namespace search {

struct FilterHost {
    common::MainState &state;   // smartcondition; choclass for the map
    platform::Grid &grdthis12;  // the timetable list the map counts
    QCheckBox &mainCheck6;      // the main window's "RUVAR UZIR! 지정 조건 사용"
    // Where the program looks for the grade calculator.
    std::function<QString()> gradeCalculator{};
};

// The campus drawn as coloured zones with their letters, 276 x 141 pixels; every label of the
// zone table lies inside its own zone.
QPixmap campusZonePicture();
// The letters on the picture: each with where its ink goes, in the picture's pixels.
struct ZoneLetter {
    QChar letter;
    QRect ink;
    QPoint baseline;
};
QList<ZoneLetter> campusZoneLetters();

class ruvaruzir : public QDialog
{
    Q_OBJECT
public:
    // Builds the window and runs its Load: the notice dated by the catalogue, the zone map.
    explicit ruvaruzir(FilterHost host, QWidget *parent = nullptr);

    // Check1 to Check36 by number.
    QCheckBox *box(int n) const { return Check[size_t(n - 1)]; }

    QGroupBox *FramePlus1 = nullptr, *FramePlus2 = nullptr, *FramePlus3 = nullptr, *FramePlus4 = nullptr,
              *FramePlus5 = nullptr, *FramePlus6 = nullptr, *FramePlus7 = nullptr, *FramePlus8 = nullptr;
    std::array<QCheckBox *, 36> Check{};
    QLineEdit *Text1 = nullptr, *Text2 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr,
           *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr, *Label9 = nullptr, *Label10 = nullptr;
    QLabel *Image1 = nullptr;
    std::array<QLabel *, kZoneLabels> zone1{};
    platform::ButtonPlus *ButtonPlus1 = nullptr; // "초기화"
    platform::ButtonPlus *ButtonPlus2 = nullptr; // "확인"
    platform::ButtonPlus *ButtonPlus3 = nullptr; // "취소"
    platform::ButtonPlus *ButtonPlus4 = nullptr; // "학점계산기 실행"

    void ButtonPlus1_Click();
    void ButtonPlus2_Click();
    void ButtonPlus3_Click();
    void ButtonPlus4_Click();

    // The Unload step: the main window's box of the condition is unticked.
    void Unload();

    bool closedByBox() const { return m_closedByBox; }
    void beginShowing() { m_closedByBox = false; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildFilterBoxes();
    void buildRightHalf();
    void fitTexts();
    void connectBoxes();
    void Load();
    void loadNotice();
    void loadZoneMap();
    // The retake check of box n (31 or 32) against its partner.
    void retakeClick(int n, int partner);
    bool catalogueHasFlags() const;

    FilterHost m_host;
    bool m_closedByBox = false;
};

} // namespace search
