// The imports of the enrolment pages into `bigo`.
#include "dormant/core/BigoImport.h"

#include "common/core/CatalogDb.h"
#include "dormant/core/Enrolment.h"
#include "dormant/core/Express.h"
#include "dormant/core/GuideImport.h"
#include "dormant/core/HtmlStrip.h"
#include "dormant/core/PageLines.h"
#include "platform/core/Db.h"
#include "platform/core/Runtime.h"

#include <optional>

namespace dormant {

namespace {

// Reads the page and writes its rows through insertOf; the rows before a missing header stay,
// and so do the rows before a statement the database refuses, which then passes on.
PageImport importPage(const PageImportOptions &options,
                      const std::function<QString(const EnrolmentRow &, const QString &)> &insertOf,
                      const QString &what)
{
    // The outcome starts as Unreadable, so the early return below reports a page that could not be
    // opened without the catalogue having been touched.
    PageImport result;
    QStringList lines;
    if (!readPageLines(options.pagePath, lines))
        return result;
    // The whole page is parsed before the catalogue is opened, so eachLine reports the reading of
    // lines and not the writing of rows.
    const EnrolmentPage page = readEnrolmentPage(lines, options.graduate, [&](int n) {
        platform::pumpFrame();
        if (options.eachLine)
            options.eachLine(n);
    });

    platform::Database db = common::openCatalog(options.catalogPath);
    // One transaction for the page: one disk sync instead of one per row.
    std::optional<platform::Transaction> tx(std::in_place, db);
    try {
        for (const EnrolmentRow &row : page.rows) {
            // The remarks come from the raw line of the fourteenth cell (index 13) and go through
            // htmlstrip; the other cells are cut later by the row builder behind insertOf.
            db.execute(insertOf(row, htmlstrip(row.lines[13])));
            ++result.rows;
            platform::pumpFrame();
        }
        if (!page.headerMissing)
            db.execute(logInsert(pageLogText(page, what), platform::now()));
        tx->commit();
    } catch (const platform::DbError &) {
        // This commit keeps the rows inserted before the refused statement. If it fails as well,
        // its error is swallowed, since the first one tells the caller more.
        try {
            tx->commit();
        } catch (const platform::DbError &) {
        }
        // The inner handler has ended here, so this passes on the error that stopped the import,
        // not the one of the second commit.
        throw;
    }
    result.outcome = page.headerMissing ? PageOutcome::HeaderMissing : PageOutcome::Imported;
    platform::doevents();
    return result;
}

} // namespace

PageImport importBigoPage(const PageImportOptions &options, const QString &what)
{
    return importPage(
        options, [](const EnrolmentRow &row, const QString &remarks) { return bigoInsert(bigoRowOf(row, remarks)); },
        what);
}

PageImport importExpressPage(const PageImportOptions &options)
{
    // The day column carries from one row to the next.
    int dayColumn = 0;
    // The lambda holds dayColumn by reference. That works because importPage calls it before
    // returning, once per row and in page order; another order would give rows the wrong day.
    return importPage(
        options,
        [&dayColumn](const EnrolmentRow &row, const QString &remarks) {
            return expressInsert(expressRowOf(row, remarks, dayColumn));
        },
        QStringLiteral("입력된 수강편람"));
}

void tidyWholeCatalogue(const QString &catalogPath, bool withCells)
{
    {
        // The inner block closes this opening before the next phase opens the same file.
        platform::Database db = common::openCatalog(catalogPath);
        mergeSections(db, withCells);
    }
    platform::doevents();
    FirstCourse first;
    {
        // The course is read from `sugang`, which the merge leaves alone, and kept in memory for
        // the repair on the next opening.
        platform::Database db = common::openCatalog(catalogPath);
        first = firstCourse(db);
    }
    platform::Database db = common::openCatalog(catalogPath);
    collapseRooms(db);
    platform::doevents();
    // The repair comes after the merge, so the time text it writes is not joined with another
    // row's. With ofArea false it acts only when the table's first row belongs to that course.
    repairFirstRow(db, first, withCells, false);
    db.close();
    platform::doevents();
}

void tidyArea(const QString &catalogPath, const QString &area)
{
    {
        platform::Database db = common::openCatalog(catalogPath);
        mergeSections(db, false);
    }
    platform::doevents();
    FirstCourse first;
    {
        platform::Database db = common::openCatalog(catalogPath);
        // Here the first course is taken among the rows of `sugang` whose nouse3 contains the
        // area, not from the whole table.
        first = firstCourse(db, area);
    }
    platform::doevents();
    platform::Database db = common::openCatalog(catalogPath);
    collapseRooms(db);
    platform::doevents();
    // With ofArea true the row is looked up by the course's own number and section, since the
    // area's first course need not be the first row of `bigo`.
    repairFirstRow(db, first, false, true);
    db.close();
    platform::doevents();
}

} // namespace dormant
