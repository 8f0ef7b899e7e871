// The status strip of the main window: one line of text over an optional progress fill.
#pragma once

#include <QWidget>

namespace app {

class StatusStrip : public QWidget
{
    Q_OBJECT
public:
    explicit StatusStrip(QWidget *parent = nullptr);

    // What `drawstatus` paints: the text, and while value is not 0 a fill of value/max.
    void show(const QString &text, qint32 value, qint32 max);
    QString text() const { return m_text; }
    void setFlatBorder(bool flat); // the thin static edge instead of the sunken one

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The width in pixels of the progress fill for value/max.
    int fillWidth(qint32 value, qint32 max) const;

    QString m_text;
    qint32 m_value = 0;
    qint32 m_max = 0;
    bool m_flat = false;
};

} // namespace app
