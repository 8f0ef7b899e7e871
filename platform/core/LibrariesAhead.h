// The libraries the program loads when it first needs them rather than with the program (libcurl,
// SQLCipher), loaded ahead on a thread of their own while the start paints its window, so that
// the start's update check and catalogue check find them loaded.
#pragma once

namespace platform {

// Starts the thread, once in a process. Called when the window is shown: two loads at once take
// turns on the loader's lock, and what the toolkit loads and sets up while the window is made and
// shown would wait for this thread's loads.
void loadLibrariesAhead();

} // namespace platform
