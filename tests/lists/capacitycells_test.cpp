// Capacity cells of an export as a student reads them: a count of seats in digits of any width,
// after a blank of any script or with a fraction of zeros is that count; a cell without a count
// is no capacity, which the lists and the panel show without a number (never "0", which reads as
// no seats), and which a search by capacity does not find. The export is imported as the wizard
// imports it and the courses are found, selected and added in the real main window.
#include "app/frmDemo.h"
#include "common/core/CatalogDb.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "platform/core/Db.h"
#include "support/ImportedExport.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedDialogs.h"
#include "support/SpringTermWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class CapacityCellsTest : public SpringTermWindowTest
{
protected:
    void beforeLoad() override
    {
        common::createCatalog();
        // tests/fixtures/exports/capacities.xls, written by make_capacities.py.
        importAreaExport(QStringLiteral("capacities.xls"), QStringLiteral("9data.txt"),
                         QStringLiteral("학문의 기초 - 수량적 분석과 추론"));
    }
    int rowOf(const QString &number)
    {
        for (int r = 1; r <= w->grdThis->rows(); ++r)
            if (w->grdThis->cellText(r, 1) == number)
                return r;
        return 0;
    }
    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(CapacityCellsTest, ListsAndPanelShowTheCountOrNoNumber)
{
    const struct {
        const char *number, *cell; // the course and its export cell, as the script wrote it
        const char *shown;         // the capacity cell of the lists and the panel
    } cases[] = {
        {"Q0001", "４０", "40 (12)"},
        {"Q0002", "4０", "40 (12)"},
        {"Q0003", "40.0", "40 (12)"},
        {"Q0004", "\u00a040", "40 (12)"},
        {"Q0005", "정원없음", " "},
        {"Q0006", "1.200", " "},
        {"Q0007", "40", "40 (12)"},
    };
    w->Area->setText(QStringLiteral("정원"));
    QTest::mouseClick(w->combo[0], Qt::LeftButton);
    ASSERT_EQ(w->grdThis->rows(), 7);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cell);
        const QString number = QString::fromUtf8(c.number);
        const int row = rowOf(number);
        ASSERT_GT(row, 0);
        EXPECT_EQ(w->grdThis->cellText(row, 11), QString::fromUtf8(c.shown));
        QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(row, 3).center());
        ASSERT_EQ(w->labelnum->text(), number);
        EXPECT_EQ(state().detail(common::Detail::Labeljungwon).caption, QString::fromUtf8(c.shown));
        QTest::mouseClick(w->command2, Qt::LeftButton);
        const int listed = w->grdthis12->rows();
        ASSERT_GT(listed, 0);
        EXPECT_EQ(w->grdthis12->cellText(listed, 1), number);
        EXPECT_EQ(w->grdthis12->cellText(listed, 11), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(w->grdthis12->rows(), 7);
    EXPECT_TRUE(dialogs.calls().empty());

    // A search for courses of at most or at least a number of seats finds the counts only.
    platform::Database db = common::openCatalog();
    for (const char *condition : {"jungwon <= 100", "jungwon >= 0"}) {
        platform::RecordSet rs = db.openRecordset(QStringLiteral("SELECT Num FROM sugang WHERE ")
                                                  + QString::fromUtf8(condition) + QStringLiteral(" ORDER BY Num"));
        QStringList found;
        for (; !rs.eof(); rs.moveNext())
            found << rs.text(QStringLiteral("Num"));
        EXPECT_EQ(found, (QStringList{"Q0001", "Q0002", "Q0003", "Q0004", "Q0007"})) << condition;
    }
}
