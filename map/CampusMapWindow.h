// The campus map window "map": the buildings of the whole timetable on the campus map
// (ButtonPlus11 of the main window), printed or saved as a JPEG picture from its menu bar.
#pragma once

#include "common/core/CommonDialogControl.h"
#include "common/core/MainState.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

class QAction;

namespace platform {
class Grid;
}

namespace map {

class CampusMap;

// The picture the commands capture: the whole map control, from (1, 1).
inline constexpr int kMapPictureWidth = 967, kMapPictureHeight = 477;

class mapWindow : public QDialog
{
    Q_OBJECT
public:
    explicit mapWindow(const QString &mapFile, QWidget *owner = nullptr);

    // "프린터 인쇄": always landscape, the picture at (1000, 1000) twips, 15 twips a pixel.
    void MNUFile_Click();
    // "그림 파일로 저장": the picture as a JPEG file of 967 × 477 pixels.
    void MNUFile2_Click();

    QWidget *Picture1 = nullptr;
    CampusMap *Shock1 = nullptr;
    QAction *MNUFile = nullptr, *MNUFile2 = nullptr;

private:
    void capture();

    QImage Imagex;                          // the map captured last
    common::CommonDialogControl CommonDialog1; // the window's own save dialog settings
};

struct CampusMapHost {
    common::MainState &state;  // choclass
    platform::Grid &grdthis12; // the timetable list: the rooms of column 9
    QWidget *owner = nullptr;  // the main window
    QString mapFile{};         // the program's map unless a test says otherwise
};

// ButtonPlus11's command.
class CampusMapView
{
public:
    explicit CampusMapView(CampusMapHost host);
    ~CampusMapView();
    CampusMapView(const CampusMapView &) = delete;
    CampusMapView &operator=(const CampusMapView &) = delete;

    // Shows every room of the timetable on a fresh map in the modal window; refuses an empty
    // timetable.
    void ButtonPlus11_Click();

private:
    CampusMapHost m_host;
    QPointer<mapWindow> m_window;
    bool m_filling = false;
};

} // namespace map
