// The grid's own file: the rows of a list saved to disk and loaded back (timetables,
// favourites, grade sheets).
//
// Layout, UTF-8, every line ending in a line feed:
//   TavolinGrid 1
//   columns <n>
//   column <bytes>:<key>                       (n lines)
//   rows <m>
//   <N|T> <item> <align> <fore> <back> <bytes>:<text>   (m × n lines, row by row)
//   end
// Texts and keys are length-prefixed in UTF-8 bytes, so any character, carriage returns and
// line feeds included, comes back exactly. N marks a Null cell, T a text. A file with rows
// must have columns: one with rows and no columns is refused as damaged.
#pragma once

#include "platform/core/GridData.h"
#include "platform/core/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

QByteArray gridFileBytes(const GridData &grid);

// Replaces the rows of the grid by the file's, matching columns by position: cells of columns
// the file lacks are empty with item 0, cells of columns the grid lacks are dropped. A file
// that is not a whole grid file leaves the grid as it was and gives false with the reason.
// fileColumns, when given, receives the number of columns the file holds, so that a reader that
// needs a layout of its own can refuse a file of another.
bool readGridBytes(const QByteArray &bytes, GridData &grid, QString *error = nullptr,
                   int *fileColumns = nullptr);

// Written whole through platform/core/WholeFile.h: a failed save leaves the old file as it was
// and gives the cause.
bool saveGridFile(const GridData &grid, const QString &path, WriteFailure *failure = nullptr);
bool loadGridFile(GridData &grid, const QString &path, QString *error = nullptr,
                  int *fileColumns = nullptr);

// Tests: a hook run after the data is written and before the rename; false abandons the save
// as a crash at that moment would. An empty function removes the hook.
void setGridSaveCommitHook(std::function<bool()> hook);

} // namespace platform
