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
QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {});
ButtonPlus *makeButton(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {},
                       const QString &tooltip = {});
QCheckBox *makeCheckBox(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {});
QGroupBox *makeFrame(QWidget *parent, const QString &name, const QString &caption, const QRect &place = {});
QComboBox *makeComboBox(QWidget *parent, const QString &name, const QRect &place = {});

// The text of a multi-line box with every character as it was typed or pasted, its line breaks
// as LF. The box's own plain text turns each no-break space into a blank, which changes a
// pasted page; here only the paragraph separators the box keeps for line breaks become LF.
QString boxText(const QPlainTextEdit &box);

} // namespace platform
