// Fuzzes the course-guide page reader in its three row layouts, the remarks' HTML-to-text and
// the time cells on any bytes: every row has its layout's cell count, a stored cell is never
// empty, HTML-to-text never leaves two blanks in a row unless a reference ("&reg;") stood
// between them, and the time cells are "null" or whole "(row,column)" tokens.
#include "dormant/core/GuidePage.h"
#include "dormant/core/GuideTime.h"
#include "dormant/core/HtmlStrip.h"
#include "dormant/core/PageLines.h"
#include "platform/core/Web.h"

#include <QRegularExpression>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString text = platform::decodePageText(bytes);
    const QStringList lines = dormant::pageLines(text);
    static const QRegularExpression tokens(QStringLiteral("^(\\([-+0-9.E]+,[0-7]\\))*$"));
    for (dormant::GuideLayout layout : {dormant::GuideLayout::Sections, dormant::GuideLayout::Departments,
                                        dormant::GuideLayout::Remarks}) {
        const dormant::GuidePage page = dormant::readGuidePage(lines, layout);
        if (page.linesRead > lines.size() || (page.downloadError && page.linesRead != 16))
            __builtin_trap();
        int column = 0;
        for (const dormant::GuideRow &row : page.rows) {
            if (row.cells.size() != dormant::cellsPerRow(layout) || row.cell(2).isEmpty())
                __builtin_trap();
            const int timeCell = layout == dormant::GuideLayout::Remarks ? 8 : 7;
            const dormant::GuideTime t = dormant::celltokens(row.cell(timeCell), column);
            if (t.tokens != QStringLiteral("null") && !tokens.match(t.tokens).hasMatch())
                __builtin_trap();
            if (column < 0 || column > 7)
                __builtin_trap();
            dormant::splitCapacity(row.cell(11));
            dormant::splitCapacity(row.cell(12));
            if (layout == dormant::GuideLayout::Remarks && row.remarks.isEmpty())
                __builtin_trap();
        }
    }
    const QString plain = dormant::htmlstrip(text);
    if (!text.contains(QLatin1Char('&')) && plain.contains(QStringLiteral("  ")))
        __builtin_trap();
    if (plain.contains(QLatin1Char('\n')) || plain.size() > text.size())
        __builtin_trap();
    return 0;
}
