// The menu shortcuts of a window reach it wherever the keyboard focus is, a text field included.
#pragma once

class QMenuBar;

namespace platform {

// From now on a text field of the menu bar's window (a line edit, the edit part of a combo box,
// a text box) keeps no key that a menu item of the bar carries: the menu item runs instead. The
// one exception is copy and cut while the field holds a selected text, which a person expects to
// copy or cut that text. The field's other keys (paste, select all, the keys that move or select)
// are no menu's and stay the field's; its own undo stays on its context menu.
void letMenuKeysPassFields(QMenuBar &bar);

} // namespace platform
