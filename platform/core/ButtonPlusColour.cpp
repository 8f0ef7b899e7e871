/*
 * Converts between colours stored with red in the lowest byte and the toolkit's opaque ARGB, and
 * picks a text colour that can be read on a face by contrast. Components are taken from the low 24
 * bits, so any higher bits of a stored value have no effect on the results computed from it.
 */
#include "platform/core/ButtonPlusColour.h"

#include <algorithm>
#include <cmath>

namespace platform {

int colourValue(int red, int green, int blue)
{
    const auto clamp = [](int c) { return std::clamp(c, 0, 255); };
    // Clamped before shifting, so no component spills into its neighbour: (300, -5, 16) gives
    // 0x1000FF.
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

namespace {

double relativeLuminance(int value)
{
    const auto linear = [](int component) {
        const double c = component / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(redOf(value)) + 0.7152 * linear(greenOf(value)) + 0.0722 * linear(blueOf(value));
}

} // namespace

double contrastRatio(int a, int b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int readableTextColour(int face, int text)
{
    if (contrastRatio(face, text) >= kReadableContrast)
        return text;
    // A tie goes to black. On mid grey 0x808080 black reaches about 5.3 and white about 3.9, so
    // black is taken.
    return contrastRatio(face, kBlackText) >= contrastRatio(face, kWhiteText) ? kBlackText : kWhiteText;
}

} // namespace platform
