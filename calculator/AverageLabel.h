// A virtual average label (v2, v4): every new caption is coloured by where it stands against
// the current average beside it.
#pragma once

#include <QLabel>

namespace calculator {

class AverageLabel : public QLabel {
    Q_OBJECT
public:
    explicit AverageLabel(QWidget *parent) : QLabel(parent) {}

    // The label of the same average as it is now (real2 for v2, real4 for v4).
    void setCurrent(const QLabel *current) { m_current = current; }

    // Every writer of the caption goes through here, so no write escapes the colour: dark red
    // above the current average, dark blue below it, the button-text colour when equal.
    void setText(const QString &text);

private:
    const QLabel *m_current = nullptr;
};

} // namespace calculator
