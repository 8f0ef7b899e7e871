// Where a window opens: the dialogs of the program open in the middle of the screen, not over
// their owner, whatever the main window's place.
#pragma once

class QWidget;

namespace platform {

// Moves the window, at its present size, to the middle of its owner's screen (or its own).
void centreOnScreen(QWidget *window);

} // namespace platform
