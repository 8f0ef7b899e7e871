// The menu shortcuts of a window reach it wherever the keyboard focus is, a text field included.
#pragma once

class QMenu;
class QMenuBar;

namespace platform {

// From now on a text field of the menu bar's window (a line edit, the edit part of a combo box,
// a text box) keeps no key that a menu item of the bar carries: the menu item runs instead. The
// exceptions are copy and cut, which stay the field's wherever it has the focus, selection or not
// (of nothing they do nothing). The field's other keys (paste, select all, the keys that move or
// select) are no menu's and stay the field's; its own undo stays on its context menu.
// A pop-up menu of the program's own that is open over the window (a block's, a list's, a
// drop-down button's: see handsMenuKeysOn) gives up such a key as well: it closes, choosing
// nothing, and the menu item runs. A menu the toolkit makes of its own (a text field's or a
// scroll bar's right-click menu) keeps every key, and no window command runs from it: in the menu
// of a one-line field or a text box, read-only ones included, the key of an item (undo, redo,
// cut, copy, paste, select all) does what a click on the item does: an enabled item closes the
// menu and runs, so that Ctrl+X cuts and Ctrl+C copies; a greyed or missing one (cut in a
// read-only field) chooses nothing. This holds in every window of the program, dialogs included.
void letMenuKeysPassFields(QMenuBar &bar);

// Marks a pop-up menu as the program's own, one that hands the window's menu keys on.
void handsMenuKeysOn(QMenu &popup);

} // namespace platform
