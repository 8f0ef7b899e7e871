// The page readers that fetch or are handed whole course lists: the oldest catalogue run's two
// page loaders, the all-majors reader and the three enrolment readers, over a wizard bound to
// its DormantWizard. All write the catalogue the DormantWizard names (runCatalogPath).
#pragma once

#include <QString>

namespace dormant {

class DormantWizard;

// The loaders read the run's page file that the last five characters of pageName pick ("1.txt"
// to "8.txt": "temp_hg1.txt" to "temp_hg8.txt"; Loaddatafile2 also "d.txt": "temp_hgd.txt"),
// write its rows and its log row in one transaction, then fold the sections of the whole of
// `sugang` and the rooms that repeat one room. A page without its header in its first 16
// lines (its rows before that kept) or missing is told as no course-guide page, an empty table
// as a term not yet published; false when the page's rows could not be written whole.
//
// The liberal-arts, teacher-training and elective pages: 12 cells a row, no label.
bool Loaddatafile(DormantWizard &dw, const QString &pageName);
// The majors pages: 14 cells a row, filed under their department with the capacity; logged
// under the year and term boxes.
bool Loaddatafile2(DormantWizard &dw, const QString &pageName);

// Fetches the majors page of the year and term boxes into "temph1.txt" and reads it into
// `sugang`, each row filed under "개설학과 - " + its department with capacity, enrolment and
// remarks, then folds the sections of the labels it wrote. A page that does not come is told
// before anything is written, Label1 and the pointer as they were.
void majorparse(DormantWizard &dw);

// Fetch the enrolment page of one group ("temph2.txt", "temph1.txt", "temph22.txt") and write
// each section's enrolment and remarks into `bigo`, a row repeating the section just written
// left out. A page that does not come is told before anything is written, Label1 and the
// pointer as they were.
void gradbigo(DormantWizard &dw);
void majorbigo(DormantWizard &dw);
void liberalbigo(DormantWizard &dw);

} // namespace dormant
