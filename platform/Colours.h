// Old stored colour values <-> the toolkit's colours, for every widget and dialog that shows or
// picks one (the buttons, the colour picker).
#pragma once

#include "platform/core/ButtonPlusColour.h"

#include <QColor>

namespace platform {

// A system colour gives an invalid QColor, which a widget reads as "the palette's own".
inline QColor qColorOf(int value)
{
    if (isSystemColour(value))
        return {};
    return QColor::fromRgb(argbFromColourValue(value));
}

inline int colourValueOf(const QColor &colour)
{
    return colourValueFromArgb(colour.rgb());
}

} // namespace platform
