// The imports of the enrolment pages into `bigo`, each phase on its own opening of the catalogue:
// the page's rows and `log` row, then the tidying passes.
#pragma once

#include <QString>

#include <functional>

namespace dormant {

struct PageImportOptions
{
    QString catalogPath;
    QString pagePath;
    bool graduate = false;             // the wizard's graduate box, Check1
    std::function<void(int)> eachLine; // every line number read (progress)
};

enum class PageOutcome {
    Imported,      // rows and the `log` row written
    HeaderMissing, // no course-guide page: the rows before line 16 written, no `log` row
    Unreadable,    // the page file could not be opened: nothing written
};

struct PageImport
{
    PageOutcome outcome = PageOutcome::Unreadable;
    int rows = 0;
};

// The page's rows into the six-column `bigo`; the `log` row names what was imported
// ("입력된 수강편람" for the whole catalogue, the area and " 수강편람" for one area).
PageImport importBigoPage(const PageImportOptions &options, const QString &what);
// The page's rows into the twenty-column `bigo` of the Express run; the `log` row says
// "입력된 수강편람".
PageImport importExpressPage(const PageImportOptions &options);

// After a whole-catalogue page: merge one section's rows, repair the first row from the first
// course of `sugang`, collapse repeated rooms. withCells for the Express layout.
void tidyWholeCatalogue(const QString &catalogPath, bool withCells);
// After one area's page: merge and collapse over the whole table, and give the area's first
// course's section the time text `sugang` holds for it.
void tidyArea(const QString &catalogPath, const QString &area);

} // namespace dormant
