// Tooltips that show their text exactly. The toolkit's tooltip guesses rich text from the text
// itself, so a course name such as "<b>B</b>" would show bold and an "<img>" in it would be
// loaded; course names, rooms, professors and memos come from the catalogue, files and people.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// The widget shows its tooltip as the plain text it holds; toolTip() keeps that text unchanged,
// so the program and tests read back what they set. Every control made by platform/Widgets.h
// and every ButtonPlus is made so.
void showToolTipAsText(QWidget *widget);

// Rich text that the tooltip shows as exactly `text`: markup characters escaped, blanks kept,
// line breaks (CR, LF or both) as breaks.
QString toolTipShowing(const QString &text);

} // namespace platform
