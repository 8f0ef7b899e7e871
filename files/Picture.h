// The window capture and the timetable picture: File menu item 4 (and the picture button's
// command) saves the timetable box as a JPEG picture of 658 × 551 pixels.
#pragma once

#include "common/core/MainState.h"

#include <QImage>

#include <functional>

class QWidget;

namespace files {

// A picture of exactly width × height pixels: the region of widget from (left, top), drawn off
// screen from the widget and its children, so the region need not be on the screen. Parts
// outside the widget keep its background colour. A null picture when there is no widget or no
// area.
QImage CaptureWindow(QWidget *widget, int left, int top, int width, int height);

// The picture as JPEG at the writer's highest quality, encoded in memory; empty, with the
// reason, when it cannot be.
QByteArray jpegBytes(const QImage &picture, QString *error);

// Asks for a ".JPG" name through the window's common dialog (titled dialogTitle) and writes the
// picture there whole, under a temporary name renamed over any old file; a failure is told
// under failureTitle. True only when the file was written; the dialog's name is cleared after.
bool savePictureAs(common::CommonDialogControl &dialog, QWidget *owner, const QImage &picture,
                   const QString &dialogTitle, const QString &failureTitle);

// The picture's size and where it starts in the timetable box.
inline constexpr int kPictureLeft = 1, kPictureTop = 2, kPictureWidth = 658, kPictureHeight = 551;

struct PictureHost {
    common::MainState &state;    // the window's common dialog control
    QWidget *backbox = nullptr;  // the timetable box, the picture's source
    QWidget *listdown1 = nullptr; // shown while the course lists are shortened
    QWidget *owner = nullptr;    // the main window: takes the focus, owns the dialogs
    std::function<void()> listdown1_Click{}; // lengthens the course lists
    std::function<void()> hidePreview{};     // hides the course preview on the timetable
};

class PictureExport
{
public:
    explicit PictureExport(PictureHost host);

    void buttoncap_Click();

private:
    PictureHost m_host;
};

} // namespace files
