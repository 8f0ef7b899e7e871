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

} // namespace platform
