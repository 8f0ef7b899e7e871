#include "platform/core/ButtonPlusColour.h"

#include <algorithm>

namespace platform {

int colourValue(int red, int green, int blue)
{
    const auto clamp = [](int c) { return std::clamp(c, 0, 255); };
    return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

quint32 argbFromColourValue(int value)
{
    return 0xFF000000u | (quint32(redOf(value)) << 16) | (quint32(greenOf(value)) << 8)
        | quint32(blueOf(value));
}

int colourValueFromArgb(quint32 argb)
{
    return colourValue(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF));
}

} // namespace platform
