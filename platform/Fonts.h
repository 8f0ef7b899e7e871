// The fonts of both programs: one Korean family for every text, at the sizes the windows were
// laid out for.
#pragma once

#include <QString>

namespace platform {

// The family every window shows its texts in (from fonts-nanum).
QString interfaceFamily();

// Makes the interface family the application's font at 9 points, and the family that the
// windows' designed font names ("굴림", "돋움", "Tahoma", "Arial", ...) resolve to, so that every
// text is measured and drawn with the metrics the layouts are made for, whatever the desktop's
// own font. Call once after the application object exists.
void installInterfaceFonts();

} // namespace platform
