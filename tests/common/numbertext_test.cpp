// The workbook reader writes each number cell as text itself; what it writes must be what the
// rest of the program would write for that number, or a course read from an export would not
// match the same course typed or stored.
#include "common/core/Text.h"
#include "platform/core/Workbook.h"

#include "support/Fixtures.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(NumberText, WorkbookCellsAgreeWithTheSharedRule)
{
    int numbers = 0;
    for (const char *folder : {"workbooks", "exports"}) {
        const QDir dir(fixturePath(QLatin1String(folder)));
        for (const QString &file : dir.entryList({QStringLiteral("*.xls")}, QDir::Files)) {
            QString error;
            const auto book = platform::Workbook::open(dir.filePath(file), &error);
            if (!book)
                continue; // the damaged and password-protected fixtures hold no cells
            for (const QString &name : book->sheetNames()) {
                const platform::Sheet &sheet = *book->sheet(name);
                for (int r = 0; r < sheet.rowCount(); ++r)
                    for (int c = 0; c < sheet.columnCount(); ++c) {
                        const platform::Cell &cell = sheet.cell(r, c);
                        if (cell.kind != platform::Cell::Number)
                            continue;
                        ++numbers;
                        EXPECT_EQ(cell.text, txt::numText(cell.number))
                            << folder << '/' << file.toStdString() << ' ' << name.toStdString() << " row "
                            << r << " col " << c;
                    }
            }
        }
    }
    // RK, MULRK, NUMBER and formula results of several workbooks and the exports' capacities.
    EXPECT_GE(numbers, 200);
}
