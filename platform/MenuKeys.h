// The menu shortcuts of a window reach it wherever the keyboard focus is, a text field included.
#pragma once

class QMenuBar;

namespace platform {

// From now on a text field of the menu bar's window (a line edit, the edit part of a combo box,
// a text box) keeps no key that a menu item of the bar carries: the menu item runs instead. The
// exceptions are copy and cut, which stay the field's wherever it has the focus, selection or not
// (of nothing they do nothing). The field's other keys (paste, select all, the keys that move or
// select) are no menu's and stay the field's; its own undo stays on its context menu.
// A pop-up menu of the window that is open (a block's, a list's) gives up such a key as well: it
// closes, choosing nothing, and the menu item runs.
void letMenuKeysPassFields(QMenuBar &bar);

} // namespace platform
