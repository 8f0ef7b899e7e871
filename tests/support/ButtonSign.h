// What sign a captionless button shows, read from its pixels as drawn at a screen scale: the
// pixels inside its border that stand out from its face, and the shape they make.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <string>

enum class ButtonSign { Nothing, ArrowUp, ArrowDown, Plus, Other };

inline const char *buttonSignName(ButtonSign sign)
{
    switch (sign) {
    case ButtonSign::Nothing: return "nothing";
    case ButtonSign::ArrowUp: return "an up arrow";
    case ButtonSign::ArrowDown: return "a down arrow";
    case ButtonSign::Plus: return "a plus";
    case ButtonSign::Other: return "something else";
    }
    return "?";
}

// The widget drawn as a screen of that scale draws it (1.5 for 150 %).
inline QImage drawnAt(QWidget &widget, qreal scale)
{
    QImage image(QSize(qCeil(widget.width() * scale), qCeil(widget.height() * scale)), QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

inline ButtonSign signOf(const QImage &image)
{
    // The face: the colour just inside the border at the top left corner. Ink: what stands well
    // apart from it, away from the border.
    const int margin = qCeil(image.devicePixelRatio()) + 1;
    const QColor face = image.pixelColor(margin, margin);
    auto ink = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::abs(c.red() - face.red()) + std::abs(c.green() - face.green()) + std::abs(c.blue() - face.blue())
            > 120;
    };
    const int w = image.width(), h = image.height();
    int left = w, right = -1, top = h, bottom = -1;
    for (int y = margin; y < h - margin; ++y)
        for (int x = margin; x < w - margin; ++x)
            if (ink(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return ButtonSign::Nothing;
    const int inkW = right - left + 1, inkH = bottom - top + 1;
    // Too small to be read, or off the middle of the face.
    if (inkW < 5 || inkH < 3 || std::abs((left + right) / 2 - w / 2) > w / 5 || std::abs((top + bottom) / 2 - h / 2) > h / 5)
        return ButtonSign::Other;
    auto rowInk = [&](int y) {
        int n = 0;
        for (int x = left; x <= right; ++x)
            n += ink(x, y);
        return n;
    };
    auto colInk = [&](int x) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            n += ink(x, y);
        return n;
    };
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    // A plus: a full bar across the middle and one down it, the corners between the arms empty.
    const bool corners = ink(left, top) || ink(right, top) || ink(left, bottom) || ink(right, bottom)
        || ink(left + inkW / 4, top + inkH / 4) || ink(right - inkW / 4, bottom - inkH / 4);
    if (!corners && rowInk(cy) >= inkW * 9 / 10 && colInk(cx) >= inkH * 9 / 10 && inkW >= 6 && inkH >= 6)
        return ButtonSign::Plus;
    // A triangle: each row of ink wider than the one before it (or narrower), from a point to a
    // full base.
    const int first = rowInk(top), last = rowInk(bottom);
    bool widening = true, narrowing = true;
    for (int y = top + 1; y <= bottom; ++y) {
        widening = widening && rowInk(y) >= rowInk(y - 1);
        narrowing = narrowing && rowInk(y) <= rowInk(y - 1);
    }
    if (widening && first * 3 <= last && last >= inkW * 9 / 10)
        return ButtonSign::ArrowUp;
    if (narrowing && last * 3 <= first && first >= inkW * 9 / 10)
        return ButtonSign::ArrowDown;
    return ButtonSign::Other;
}
