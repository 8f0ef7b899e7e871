/*
 * Dresses a dialog, makes its text boxes and centres it; centring reads the dialog's size, so the
 * fixed size must be set first.
 */
#include "timetable/PlainDialog.h"

#include "platform/Widgets.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace timetable {

void dressPlainDialog(QDialog &dialog, const QString &name, const QString &caption, int widthTwips, int heightTwips)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);
    // Changing the flags hides a window already on screen, so dress a dialog before showing it.
    dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog.setModal(true);
    dialog.setAutoFillBackground(true);
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(pal);
    dialog.setFixedSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
}

QLineEdit *makeTextBox(QWidget *parent, const QString &name, const QRect &place, int maxLength)
{
    // The parent deletes the box; without one the caller must.
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

void centreOver(QDialog &dialog, const QWidget *owner)
{
    QRect area;
    if (owner)
        area = owner->frameGeometry();
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // An owner 800 wide at x 100 has its centre at 499, which puts a 200 wide dialog at x 400.
    QRect placed(QPoint(), dialog.size());
    placed.moveCenter(area.center());
    dialog.move(placed.topLeft());
}

} // namespace timetable
