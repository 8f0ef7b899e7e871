// The look of the editing's small windows: named, modal, white, fixed at a size in twips, with
// neither border nor title bar; and their text boxes.
#pragma once

#include <QDialog>

class QLineEdit;

namespace timetable {

void dressPlainDialog(QDialog &dialog, const QString &name, const QString &caption, int widthTwips, int heightTwips);

// A named text box at a place in twips; maxLength 0 leaves its length free.
QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &place, int maxLength = 0);

// The window centred over its owner, or over the screen without one.
void centreOver(QDialog &dialog, const QWidget *owner);

} // namespace timetable
