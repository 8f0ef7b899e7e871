// Courses as the importer stores them from an export, then found and added in the real main
// window: a class that ends on the hour leaves the next half hour free for the class after it,
// and clock texts in other forms are placed at the times they name.
#include "catalogue/core/Import.h"

#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "platform/ButtonPlus.h"
#include "platform/Grid.h"
#include "support/Fixtures.h"
#include "support/ImportedExport.h"
#include "support/LoadedWindow.h"
#include "support/ScriptedDialogs.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ImportedTimesTest : public LoadedWindowTest
{
protected:
    void beforeLoad() override
    {
        common::createCatalog();
        importAreaExport(QStringLiteral("backtoback.xls"), QStringLiteral("7data.txt"), QStringLiteral("학문의 기초 - 수량적 분석과 추론"));
    }
    void search(const QString &text)
    {
        w->Area->setText(text);
        QTest::mouseClick(w->combo[0], Qt::LeftButton);
    }
    void addSearchRow(int row)
    {
        QTest::mouseClick(w->grdThis->viewport(), Qt::LeftButton, {}, w->grdThis->cellRect(row, 3).center());
        QTest::mouseClick(w->command2, Qt::LeftButton);
    }
    // The timetable grid's rows of a day column that hold a course's key.
    QList<int> rowsOf(const QString &key, int column)
    {
        QList<int> rows;
        for (int r = 1; r <= 28; ++r)
            if (w->grdthis2->cellText(r, column) == key)
                rows << r;
        return rows;
    }

    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(ImportedTimesTest, BackToBackClassesAndEveryClockFormArePlacedAtTheirOwnTimes)
{
    search(QStringLiteral("이어지는 수업"));
    ASSERT_EQ(w->grdThis->rows(), 6);
    for (int row = 1; row <= 6; ++row)
        addSearchRow(row);

    // Nothing refused, nothing to tell: every course is on the board.
    EXPECT_TRUE(dialogs.calls().empty()) << (dialogs.calls().empty() ? std::string() : dialogs.calls().front().text.toStdString());
    EXPECT_EQ(w->choclass->text(), QStringLiteral("6"));
    EXPECT_EQ(w->grdthis12->rows(), 6);

    // Rows by hand from the export: row r is the half hour from 08:00 + (r - 1) x 30 minutes;
    // columns 2 to 6 Monday to Friday.
    const struct
    {
        const char *key;
        int column;
        QList<int> rows;
    } cases[] = {
        {"T0001001", 2, {3, 4}},               // 월 09:00-10:00
        {"T0002001", 2, {5, 6}},               // 월 10:00-11:00
        {"T0003001", 2, {13, 14, 15, 16, 17, 18}}, // 월 14:00-17:00
        {"T0004001", 2, {19, 20, 21}},         // 월 17:00-18:15, to the half hour
        {"T0005001", 3, {3, 4, 5}},            // 화 9:00-10:15
        {"T0005001", 5, {3, 4, 5}},            // 목 9:00-10:15
        {"T0006001", 4, {11, 12, 13}},         // 수 13:00-14:15
        {"T0006001", 6, {11, 12, 13}},         // 금 13:00-14:15
    };
    for (const auto &c : cases)
        EXPECT_EQ(rowsOf(QString::fromUtf8(c.key), c.column), c.rows) << c.key << " " << c.column;
    // The list shows the stored times.
    EXPECT_EQ(w->grdthis12->cellText(2, 8), QStringLiteral("월2-1"));
    EXPECT_EQ(w->grdthis12->cellText(5, 8), QStringLiteral("화1-1.5 목1-1.5"));
}
