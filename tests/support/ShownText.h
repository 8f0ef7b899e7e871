// What a person reads on a label or in a tooltip: the text as the toolkit lays it out, markup
// taken as markup wherever the toolkit would take it so (a label or tooltip in its automatic
// format reads a text that looks like rich text as rich text).
#pragma once

#include <QString>

class QLabel;
class QWidget;

// The label's text as it is shown: plain text as it is, rich text as the words it draws (an
// embedded picture counts as U+FFFC, one character).
QString shownText(const QLabel &label);
// Asks the widget for its tooltip as hovering does and gives what the tooltip shows, or a null
// text when no tooltip came up. Also tells whether the tooltip would draw a picture.
QString shownToolTip(QWidget &widget, bool *drawsPicture = nullptr);
