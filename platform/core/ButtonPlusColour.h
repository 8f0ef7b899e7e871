// The old toolkit's colour values (0x00BBGGRR, red in the lowest byte) and their system colours.
#pragma once

#include <QtGlobal>

namespace platform {

// A value with the top bit set names a system colour (button face, button text ...), not an RGB.
constexpr int vbButtonFace = int(0x8000000Fu);
constexpr int vbButtonText = int(0x80000012u);

inline bool isSystemColour(int value) { return value < 0; }

// Components of a stored colour; only the low 24 bits count.
inline int redOf(int value) { return value & 0xFF; }
inline int greenOf(int value) { return (value >> 8) & 0xFF; }
inline int blueOf(int value) { return (value >> 16) & 0xFF; }

// The stored value of a colour; components outside 0..255 are clamped.
int colourValue(int red, int green, int blue);

// 0xAARRGGBB as the window toolkit keeps it (opaque), from a stored value and back.
quint32 argbFromColourValue(int value);
int colourValueFromArgb(quint32 argb);

// The contrast of two stored colours as the web's accessibility guidelines measure it: the
// lighter one's relative luminance plus 0.05 over the darker one's, from 1 to 21.
double contrastRatio(int a, int b);
inline constexpr double kReadableContrast = 4.5;
inline constexpr int kBlackText = 0x000000, kWhiteText = 0xFFFFFF;
// The text colour for a face: `text` itself when it reaches kReadableContrast, else black or
// white, whichever stands out more (one of the two always reaches it).
int readableTextColour(int face, int text);

} // namespace platform
