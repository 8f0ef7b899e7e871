// Making the named controls of a window, placed in twips as its layout gives them.
#pragma once

#include <QRect>
#include <QString>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace platform {

class ButtonPlus;

// Twips to pixels at 15 twips a pixel, halves to the even number: the one rounding of every
// layout in the program.
int twipsToPixels(double twips);
QRect twipsRect(double x, double y, double width, double height);

// Each control gets its name as its object name (tests and the program find it by name), its
// caption, and its place; an empty place leaves the control where its parent's layout puts it.
// Captions and tooltips show as the plain text they are (labels never read markup), since many
// come from the catalogue, files and people.
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {});
ButtonPlus *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {},
                       const QString &tooltip = {});
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {});
QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {});
QComboBox *makeComboBox(QWidget *parent, const QString &name, const QRect &place = {});

// The layouts were made for fonts whose lines are lower than the interface font's. These give a
// control the room its text needs where the designed room is short, and keep the window's
// arrangement: what stands below the control (in its frame, then below that frame, down to the
// window's own edge) moves down by what the control gained, and each frame and the window grow
// by it. Side-by-side columns keep their places: only what lies under the control moves.
//
// A label gets the height of its text at its width (wrapping at word breaks when told).
void growToText(QLabel *label, bool wrap = true);
// A frame's controls move down, clear of its title.
void clearTitle(QGroupBox *frame);
// The first row of a frame below its title (0 for a frame without one).
int titleBottom(const QGroupBox *frame);
// Moves what lies under `w` (overlapping it across) down by dy and grows the containers, as above;
// `w` has already been made dy taller.
void makeRoomBelow(QWidget *w, int dy);
// The text of a multi-line box with every character as it was typed or pasted, its line breaks
// as LF. The box's own plain text turns each no-break space into a blank, which changes a
// pasted page; here only the paragraph separators the box keeps for line breaks become LF.
QString boxText(const QPlainTextEdit &box);

} // namespace platform
