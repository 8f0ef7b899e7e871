// Showing the main window's common dialog control: its save dialog as its settings stand.
#pragma once

#include "common/core/CommonDialogControl.h"

class QWidget;

namespace common {

// The save dialog with the control's title, filter, file name, filter entry and flags. True
// when the person chose a file: the control then holds its path and filter entry for the next
// use; a cancel leaves the control as it was.
bool ShowSave(CommonDialogControl &control, QWidget *owner);

} // namespace common
