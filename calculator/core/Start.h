// What the calculator's start and help rely on: the command line's grade-sheet file and the
// address of the help page.
#pragma once

#include <QString>

namespace calculator {

// Whether the command line, taken whole as one path, names a grade-sheet file: it ends in
// ".tvl2" or ".TVL2", those two spellings alone.
bool namesGradeSheet(const QString &commandLine);

// What the calculator says at its start when the command line names a file it does not open as
// a grade sheet: the message of a file that is no sheet, with the file and why (the reason the
// file cannot be read as one, or, for a sheet under another name, that only a name ending in
// ".tvl2" opens). Empty for an empty command line and for one that names a grade-sheet file.
QString notOpenedAtStartText(const QString &commandLine);

// The page in the maker's web space that explains the calculator.
QString helpPage();

} // namespace calculator
