/*
 * Prepares the main window for printing and runs the print window. The sheet's title comes from
 * the catalogue's term, with a fixed title as the fallback, so a missing or unreadable catalogue
 * does not stop the printing.
 */
#include "files/PrintCommand.h"

#include "common/core/CatalogDb.h"
#include "files/CatalogueCheck.h"
#include "files/Printerform.h"
#include "files/core/PrintSheet.h"

#include <QScrollBar>

namespace files {

QString printTitle(common::MainState &state)
{
    if (!common::catalogExists())
        return kNoTermTitle;
    try {
        state.catpath = common::catalogPath();
        if (!readCatalogueTerm(state))
            return kNoTermTitle;
    } catch (const platform::DbError &) {
        // A catalogue that cannot be read names no term; the sheet can still be printed.
        return kNoTermTitle;
    }
    return sheetTitle(state.catyear, state.catterm);
}

PrintCommand::PrintCommand(PrintCommandHost host) : m_host(std::move(host)) {}

void PrintCommand::Buttonprint_Click()
{
    if (m_host.hidePreview)
        m_host.hidePreview();
    // The title is fixed before the print window is built, because its constructor already puts it
    // on the sheet.
    const QString title = printTitle(m_host.state);
    if (m_host.Scrollbar && !m_host.Scrollbar->isHidden())
        m_host.Scrollbar->setValue(0);
    Printerform window({m_host.state.board, m_host.grdthis12, title}, m_host.owner);
    window.exec();
}

} // namespace files
