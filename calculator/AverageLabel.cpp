/*
 * Writes the caption, then recolours the label by comparing that text with what the
 * current-average label shows at that moment, so the current average has to be written first. With
 * no such label set, the comparison is with an empty text.
 */
#include "calculator/AverageLabel.h"

#include "calculator/core/WhatIfSums.h"
#include "platform/Grid.h"

#include <QApplication>

namespace calculator {

void AverageLabel::setText(const QString &text)
{
    QLabel::setText(text);
    QColor colour;
    switch (averageTone(m_current ? m_current->text() : QString(), text)) {
    case Tone::Above: colour = platform::Grid::colour(kAboveColour); break;
    case Tone::Below: colour = platform::Grid::colour(kBelowColour); break;
    case Tone::Equal: colour = QApplication::palette().color(QPalette::ButtonText); break;
    }
    QPalette p = palette();
    p.setColor(QPalette::WindowText, colour);
    setPalette(p);
}

} // namespace calculator
