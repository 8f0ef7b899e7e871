// A liberal-arts area page of 3,000 course rows (14 cells each, every section on two rows) read,
// written and merged by its reader, as the area lists do it; goal under 2 s. Beside it the
// floor in the same run: the same number of rows through one compiled INSERT with bound values
// in one transaction, no page, no merge, no pump.
#include "catalogue/wizard.h"
#include "common/core/CatalogDb.h"
#include "common/core/DataFolder.h"
#include "dormant/DormantWizard.h"
#include "dormant/SectionParse.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 3000;

void writeAreaPage(const QString &file)
{
    // The heading lines come once, ahead of the rows, and carry the year (2013) and the term (2학기)
    // in cells of their own.
    QStringList lines{QStringLiteral("<html><head><title>::교양과목 수강편람</title>"), QStringLiteral("<tr>"),
                      QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("<tr><td>&nbsp;2013</td>"),
                      QStringLiteral("c"), QStringLiteral("<td align=left>&nbsp;2학기</td></tr>")};
    const QStringList days{QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"), QStringLiteral("목"),
                           QStringLiteral("금")};
    for (int i = 0; i < kRows; ++i) {
        // Halving i gives two neighbouring rows one course number: rows 0 and 1 are both L100000,
        // rows 2 and 3 both L100001, so 3,000 rows make 1,500 sections. Their times still differ,
        // since the day and the period follow i itself: 월0-1.5 on row 0, 화1-1.5 on row 1.
        const QString num = QStringLiteral("L%1").arg(100000 + i / 2);
        const QStringList cells{QStringLiteral("교양"), QStringLiteral("1"), num, QStringLiteral("001"),
                                QStringLiteral("과목 %1 ㉫(영어)").arg(i / 2), QStringLiteral("교양"), QStringLiteral("3"),
                                days[i % 5] + QStringLiteral("%1-1.5").arg(i % 9), QStringLiteral("&nbsp;"),
                                QStringLiteral("%1-101").arg(i % 80), QStringLiteral("교수 %1").arg(i % 97),
                                QStringLiteral("60 (%1)").arg(i % 60), QStringLiteral("x")};
        // Thirteen cells go out one to a line; the remark appended after the loop is the
        // fourteenth and closes the row, with a <br> inside the cell.
        for (const QString &c : cells)
            lines.append(QStringLiteral("<td>") + c + QStringLiteral("</td>"));
        lines.append(QStringLiteral("<td> 비고<br>둘째 줄</td></tr>"));
    }
    QFile f(common::dataFile(file));
    if (f.open(QIODevice::WriteOnly))
        f.write(lines.join(QStringLiteral("\r\n")).toUtf8());
}

void freshCatalogue()
{
    // The old file goes first, so that no rows of an earlier iteration or benchmark are still
    // there when the next one starts. Both callers do this with the timer paused.
    QFile::remove(common::catalogPath());
    common::createCatalog();
}

void BM_AreaPageReadWrittenMerged(benchmark::State &state)
{
    writeAreaPage(QStringLiteral("bench-area.txt"));
    // The page and the two wizard objects are made once and serve every iteration; only the
    // catalogue is renewed between them.
    wizard w;
    auto *dw = new dormant::DormantWizard(w);
    for (auto _ : state) {
        state.PauseTiming();
        freshCatalogue();
        state.ResumeTiming();
        dormant::sectionparse3(*dw, QStringLiteral("학문의 기초 - 국어와 작문"), QStringLiteral("bench-area.txt"));
    }
    // Counted once after the loop: as each iteration began with an empty catalogue, this is what
    // the last reading left, not a sum over the three.
    platform::RecordSet rs = common::openCatalog().openRecordset(QStringLiteral("SELECT count(*) FROM sugang"));
    state.counters["rows"] = rs.value(0).toDouble();
}
BENCHMARK(BM_AreaPageReadWrittenMerged)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AreaPageFloor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        freshCatalogue();
        state.ResumeTiming();
        // Opening the catalogue is timed here, as are the compiling of the INSERT and the commit.
        // The three objects belong to one iteration and go in reverse order, statement,
        // transaction, then database, before the next iteration removes the file.
        platform::Database db = common::openCatalog();
        platform::Transaction tx(db);
        platform::PreparedStatement insert = db.prepare(QStringLiteral(
            "INSERT INTO sugang (Year,Num,subnum,Name,fulltime,wheredong,nouse4,nouse3) VALUES (?,?,?,?,?,?,?,?)"));
        for (int i = 0; i < kRows; ++i) {
            // Bind positions count from 1 and follow the column list of the INSERT, so a column
            // added or moved there moves the numbers here.
            insert.bindText(1, QStringLiteral("1"));
            insert.bindText(2, QStringLiteral("L%1").arg(100000 + i / 2));
            insert.bindText(3, QStringLiteral("001"));
            insert.bindText(4, QStringLiteral("과목 %1").arg(i / 2));
            insert.bindText(5, QStringLiteral("월1-1.5"));
            insert.bindText(6, QStringLiteral("%1-101").arg(i % 80));
            insert.bindText(7, QStringLiteral("(3,2)(4,2)(5,2)"));
            insert.bindText(8, QStringLiteral("학문의 기초 - 국어와 작문"));
            insert.run();
        }
        // The commit stays inside the timed part, so that the floor includes the cost of making
        // the rows permanent.
        tx.commit();
    }
}
BENCHMARK(BM_AreaPageFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
