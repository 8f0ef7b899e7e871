// The settings dialog: three favourite catalogue areas, the delete-catalogue-at-start flag,
// the hidden remarks option and the 15 block colours.
#pragma once

#include "common/core/SettingsFiles.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
namespace platform {
class ButtonPlus;
}

namespace app {

// What the dialog reads and changes of the main window.
struct UserSetupHost {
    // The main window's colortable: the buttons start from it and confirm writes into it.
    common::ColourTable *colortable = nullptr;
    // The main window's area list Combo1, whose items 24 to 26 mirror the favourite areas.
    QComboBox *areaList = nullptr;
    // The tag of labelbigo2: the window mode as text, "1024" or "1280".
    QString screenMode;
    // The main window's setscreenmode.
    std::function<void(int)> setscreenmode;
    // Sets the caption of labelbigo2.
    std::function<void(const QString &)> setRemarksCaption;
};

class usersetup : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and runs its Load: the boxes, flags and colours as the files and the
    // main window hold them, and the catalogue's areas in the three lists.
    explicit usersetup(const UserSetupHost &host, QWidget *parent = nullptr);

    // Drops the box's list down when it has at least one item.
    void ShowDropDown(QComboBox *box);

    QGroupBox *FramePlus1 = nullptr, *FramePlus2 = nullptr, *FramePlus4 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr;
    QComboBox *Combo1 = nullptr, *Combo2 = nullptr, *Combo3 = nullptr;
    QCheckBox *Check1 = nullptr, *Check2 = nullptr;
    std::array<platform::ButtonPlus *, 15> ButtonPlus4{}; // colours 1 to 15
    platform::ButtonPlus *ButtonPlus1 = nullptr; // "초기화"
    platform::ButtonPlus *ButtonPlus2 = nullptr; // "확인"
    platform::ButtonPlus *ButtonPlus3 = nullptr; // "취소"

    void ButtonPlus4_Click(int index);
    void ButtonPlus1_Click(); // reset
    void ButtonPlus2_Click(); // confirm
    void ButtonPlus3_Click(); // cancel

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Load();
    // The Enter search of one favourite-area box.
    void areaSearch(QComboBox *box);
    // The warning of a confirm whose settings could not be written.
    void saveFailed(const platform::WriteFailure &failure);

    UserSetupHost m_host;
    std::array<QComboBox *, 3> m_areas{};
};

// The File menu's "환경 설정": a fresh dialog, shown modally. True when it was confirmed.
bool showUserSetup(const UserSetupHost &host, QWidget *owner = nullptr);

} // namespace app
