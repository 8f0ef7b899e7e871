// The libraries the program loads when it first needs them rather than with the program (libcurl,
// GIO under GNOME, SQLCipher), loaded ahead on a thread of their own while the start paints its
// window, so that the start's update check and catalogue check find them loaded.
#pragma once

namespace platform {

// Starts the thread, once in a process. Called when the window is shown: a load holds the
// loader's lock throughout, and the toolkit takes that lock too while it makes and shows the
// window (loading its plugins, and at each thread's first use of its thread-local objects), so
// that a load started earlier would hold the window up.
void loadLibrariesAhead();

} // namespace platform
