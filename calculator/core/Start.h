// What the calculator's start and help rely on: the command line's grade-sheet file and the
// address of the help page.
#pragma once

#include <QString>

namespace calculator {

// Whether the command line, taken whole as one path, names a grade-sheet file: it ends in
// ".tvl2" or ".TVL2", those two spellings alone.
bool namesGradeSheet(const QString &commandLine);

// The page in the maker's web space that explains the calculator.
QString helpPage();

} // namespace calculator
