// The look the search's dialogs share: a named modal window on white, fixed at its size in twips,
// whose title bar offers its close box alone.
#pragma once

#include <QDialog>

namespace search {

inline constexpr Qt::WindowFlags kFixedDialogFlags =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

void dressDialog(QDialog &dialog, const QString &name, const QString &title, int widthTwips, int heightTwips);

} // namespace search
