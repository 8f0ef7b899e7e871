/*
 * Dresses a dialog its caller owns, without showing it; the size arrives in twips and is locked
 * after conversion to pixels.
 */
#include "search/FixedDialog.h"

#include "platform/Widgets.h"

namespace search {

void dressDialog(QDialog &dialog, const QString &name, const QString &title, int widthTwips, int heightTwips)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(title);
    dialog.setModal(true);
    dialog.setAutoFillBackground(true);
    // Edits a copy of the palette, so its other colours stay.
    QPalette pal = dialog.palette();
    pal.setColor(QPalette::Window, Qt::white);
    dialog.setPalette(pal);
    dialog.setFixedSize(platform::twipsToPixels(widthTwips), platform::twipsToPixels(heightTwips));
}

} // namespace search
