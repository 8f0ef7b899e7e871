#pragma once

#include <QString>
#include <QStringList>

// The course-guide pages are read line by line the way the old runtime read text files: a line
// ends at CR or at CR LF, while a lone LF stays inside the line (the pages mix both).
namespace dormant {

QStringList pageLines(const QString &text);

// Reads a downloaded page (CP949 bytes, decoded by the platform's page decoder) into its lines.
// False when the file cannot be opened; `lines` is then empty.
bool readPageLines(const QString &path, QStringList &lines);

// The wizard's term box text ("1", "2", "여름", "겨울") as the course guide names the term;
// any other text (a typed "3", "1학기", "1 ") gives both parts empty.
struct Term {
  QString code; // "1", "2", "S", "W"
  QString name; // "1학기", "2학기", "여름학기", "겨울학기"
};
Term termOf(const QString &termBoxText);

// Section labels read "<group> - <name>", split at every " - " ("사회과학대학 - 연계전공
// 뇌-마음-행동" keeps its inner hyphens); parts after the second are ignored. A label without
// the separator is all group.
struct LabelParts {
  QString group;
  QString name;
};
LabelParts splitLabel(const QString &label);

} // namespace dormant
