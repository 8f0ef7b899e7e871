// The departments whose detailed majors the catalogue run can fetch and import on their own
// (the registration server's per-department export), in the order the run walks them.
#pragma once

#include <QList>
#include <QString>

namespace catalogue {

struct MajorExport
{
    QString file;  // the export's name in the data folder
    QString code;  // the server's department code
    QString label; // the section label of every course imported from it
};

// All 49 rows; the first seven are graduate departments.
const QList<MajorExport> &majorExports();
inline constexpr int graduateMajorExports = 7;

// The rows a run uses: all of them with the graduate box ticked, rows 8 to 49 otherwise.
QList<MajorExport> majorExportsFor(bool graduate);

} // namespace catalogue
