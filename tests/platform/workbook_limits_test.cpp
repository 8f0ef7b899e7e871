// Workbooks laid out so that reading them would cost far more than their size: sheet entries
// that share one run of records, and sheets nested inside each other. They are refused with an
// error text; the nesting the format has (a chart in a sheet) and sheets listed in another
// order than they are stored still read.
#include "platform/core/Workbook.h"

#include "support/CraftedWorkbooks.h"
#include "support/Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::Cell;
using platform::Sheet;
using platform::Workbook;

namespace {

QByteArray seed(const char *name)
{
    QFile f(fixturePath(QStringLiteral("fuzz/workbook/") + QLatin1String(name)));
    if (!f.open(QIODevice::ReadOnly))
        ADD_FAILURE() << "missing seed " << name;
    return f.readAll();
}

const QString kShared = QStringLiteral("통합 문서 파일이 손상되었습니다(레코드를 함께 쓰는 시트).");
const QString kNested = QStringLiteral("통합 문서 파일이 손상되었습니다(너무 깊이 겹친 시트).");

} // namespace

TEST(WorkbookLimits, SheetsThatShareOrNestTheirRecordsAreRefused)
{
    // The first sheet entry pointed back at the workbook's own records.
    QByteArray intoGlobals = crafted::sheetsListedBackwardsWithAChart();
    const qsizetype boundSheet = intoGlobals.indexOf(QByteArray("\x85\x00\x09\x00", 4));
    ASSERT_GT(boundSheet, 0);
    intoGlobals.replace(boundSheet + 4, 4, QByteArray(4, '\0'));

    const struct
    {
        const char *what;
        QByteArray bytes;
        qsizetype kilobytes; // the file's size, to show which case this is
        QString error;
    } cases[] = {
        {"100 entries into 1 shared row", seed("overlapping-sheets-100.xls"), 13, kShared},
        {"100 entries into 26 shared rows", crafted::overlappingSheets(100, 26), 208, kShared},
        {"60,000 sheets one inside the other", crafted::nestedSheets(60000), 1182, kNested},
        {"40 sheets one inside the other", seed("nested-sheets-40.xls"), 5, kNested},
        {"a chart inside a chart inside a sheet", crafted::chartInsideAChart(), 5, kNested},
        {"a sheet at the workbook's own records", intoGlobals, 5, kShared},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.bytes.size() / 1024, c.kilobytes);
        QString error;
        EXPECT_FALSE(Workbook::fromBytes(c.bytes, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(WorkbookLimits, AChartInASheetAndSheetsListedOutOfOrderStillRead)
{
    QString error;
    const auto book = Workbook::fromBytes(crafted::sheetsListedBackwardsWithAChart(), &error);
    ASSERT_TRUE(book) << error.toStdString();
    EXPECT_EQ(book->sheetNames(), QStringList({"B", "A"}));

    const Sheet *a = book->sheet("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(0, 0), "before the chart");
    EXPECT_EQ(a->text(1, 0), "after the chart");
    EXPECT_EQ(a->cell(5, 5).kind, Cell::Absent); // the chart's number is not a cell of the sheet
    EXPECT_EQ(a->rowCount(), 2);
    EXPECT_EQ(a->columnCount(), 1);

    const Sheet *b = book->sheet("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(1, 1), "second sheet");
    EXPECT_EQ(b->rowCount(), 2);
}

TEST(WorkbookLimits, ExportsOfTheHostileSizesRead)
{
    // The valid workbooks the benchmark weighs the refused ones against.
    for (const qsizetype bytes : {seed("overlapping-sheets-100.xls").size(),
                                  crafted::overlappingSheets(100, 26).size(),
                                  crafted::nestedSheets(60000).size()}) {
        SCOPED_TRACE(bytes);
        const QByteArray file = crafted::exportOfSize(bytes);
        EXPECT_GE(file.size(), bytes);
        EXPECT_LT(file.size(), bytes + 2048);
        QString error;
        const auto book = Workbook::fromBytes(file, &error);
        ASSERT_TRUE(book) << error.toStdString();
        const Sheet *sheet = book->sheet("Sheet1");
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->text(2, 0), "학년");
        EXPECT_EQ(sheet->text(2, 17), "강의언어");
        EXPECT_EQ(sheet->text(3, 1), "L100000.000");
        EXPECT_EQ(sheet->text(3, 3), "글쓰기와 토론");
        EXPECT_EQ(sheet->cell(3, 4).kind, Cell::Blank);
        EXPECT_EQ(sheet->text(3, 14), "40");
        const int last = sheet->rowCount() - 1;
        EXPECT_EQ(sheet->text(last, 1), QStringLiteral("L%1.%2").arg(100000 + last - 3).arg((last - 3) % 3, 3, 10, QLatin1Char('0')));
        EXPECT_EQ(sheet->columnCount(), 18);
    }
}
