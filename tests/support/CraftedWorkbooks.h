// Workbooks written byte by byte, for the tests and benchmarks of what the workbook reader
// takes and refuses: hostile layouts too large to commit, and valid ones of a chosen size.
// Plain Qt Core, no test framework, so that bench/ builds it too.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace crafted {

// One BIFF record: type, length, data.
QByteArray record(quint16 type, const QByteArray &data = {});

// A compound file holding the bytes as its one "Workbook" stream (512-byte sectors, no mini
// stream: a shorter stream is padded with zero bytes to the 4096 a regular stream needs). The
// stream's sectors follow each other, or with `backwards` stand in the opposite order.
QByteArray compoundFile(const QByteArray &stream, bool backwards = false);

// `sheets` sheet entries at distinct places whose BOF records each jump over the ones after
// them into one shared run of `rows` rows of 4,000 blank cells. 100 entries of 1 row make a
// 13.8 KB file, like the committed fuzz seed; of 26 rows, 212 KB.
QByteArray overlappingSheets(int sheets, int rows);

// `depth` sheet entries whose BOF records stand one inside the other, then as many EOF
// records. 60,000 make a file of about 1 MB.
QByteArray nestedSheets(int depth);

// A valid workbook shaped like a registration-server export: one sheet "Sheet1", a header row
// at sheet row 3, then rows of 18 cells (texts from the shared-string table and numbers), as
// many as make the file at least `bytes` long; `backwards` as for compoundFile.
QByteArray exportOfSize(qsizetype bytes, bool backwards = false);

// A valid workbook of two worksheets listed in the opposite order to their places in the
// stream; the first in the stream ("A") holds an embedded chart between its cells.
// Cells: A!A1 "before the chart", A!A2 "after the chart", B!B2 "second sheet".
QByteArray sheetsListedBackwardsWithAChart();

// A worksheet holding a chart that holds another chart: deeper than the format allows.
QByteArray chartInsideAChart();

} // namespace crafted
