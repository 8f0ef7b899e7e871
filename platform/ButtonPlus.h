// The owner-drawn button of every window and of the 81 timetable blocks: caption, colours,
// tooltip, tag, a numbered drop-down menu and the old toolkit's mouse events.
#pragma once

#include "platform/CaptionFit.h"
#include "platform/Colours.h"

#include <QAbstractButton>
#include <QColor>
#include <QStringList>

class QPainter;

namespace platform {

// Mouse button and shift codes as the old events passed them.
enum MouseButtonCode { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftCode { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };
int mouseButtonCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);

class ButtonPlus : public QAbstractButton {
    Q_OBJECT
public:
    explicit ButtonPlus(QWidget *parent = nullptr);

    // Kept exactly as given; carriage returns (alone or before a line feed) show as line breaks.
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    // What the face shows: the caption with its breaks made line feeds.
    QString displayedText() const;
    // Where the face draws the caption (centred, wrapped at word breaks), pressed or not.
    QRect captionRect() const;

    // A timetable block's face: its caption is laid out by fitCaption, caption line `keptLine`
    // (the room) whole in the lines that those above it (the name) leave, and its text takes a
    // colour readable on the face (readableTextColour). -1 makes an ordinary button, whose
    // caption wraps as it comes.
    void setBlockFace(int keptLine);
    int blockKeptLine() const { return m_keptLine; }
    // The lines a block face draws and where, as the face is now (pressed or not).
    QList<CaptionLine> captionLines() const;
    // The colour the caption is drawn in.
    QColor textColour() const;

    int themeColor() const { return m_themeColor; }
    void setThemeColor(int value);
    int foreColor() const { return m_foreColor; }
    void setForeColor(int value);

    // A sign drawn on the face of a button that has no caption, so that a person sees what it
    // does without its tooltip: arrows for the size steps, a plus for an add.
    enum class Glyph { None, ArrowUp, ArrowDown, Plus };
    Glyph glyph() const { return m_glyph; }
    void setGlyph(Glyph glyph);

    // A latching button stays pressed until code releases it; a click does not change it.
    bool latched() const { return m_latched; }
    void setLatched(bool on);

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Drop-down entries are numbered from 1 in the order they were added.
    int addMenuItem(const QString &caption);
    int menuItemCount() const { return int(m_menu.size()); }
    QString menuItemCaption(int number) const;
    void setMenuItemCaption(int number, const QString &caption);
    void clearMenu();
    // Opens the drop-down under the button (through the Dialogs seam, so tests choose);
    // choosing entry n emits menuItemChosen(n).
    void showDropDown();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void menuItemChosen(int number);
    // Position in the button's pixels; button and shift are the old codes.
    void mouseDown(int button, int shift, int x, int y);
    void mouseUp(int button, int shift, int x, int y);
    void mouseMove(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QColor faceColour() const;
    void paintGlyph(QPainter &p, bool pressed) const;
    QColor paintedFace() const;

    QString m_caption;
    int m_themeColor = vbButtonFace;
    int m_foreColor = vbButtonText;
    QString m_tag;
    QStringList m_menu;
    bool m_latched = false;
    Glyph m_glyph = Glyph::None;
    int m_keptLine = -1;
};

} // namespace platform
