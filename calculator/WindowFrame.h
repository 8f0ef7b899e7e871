// Pellund's window under a window manager that never answers the frame question before a window
// is shown: the frame kept from an earlier start counts, so that no start waits for the answer.
#pragma once

class QWidget;

namespace calculator {

// Before `window` is first shown: the frame kept for the running window manager counts as its
// frame (Tavolin's main window's, read only, else Pellund's own), and a frame seen where the
// window manager left the question unanswered is kept in Pellund's own file for the next start.
void keepWindowFrame(QWidget *window);

} // namespace calculator
