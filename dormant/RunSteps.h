// The steps the older full run and the Express run share: their start fields, the check page,
// the way a run that cannot go on ends, and their end: the page files cleared, the
// empty-catalogue check that alone puts the new catalogue in place, the favourites reset, the
// pass/fail and popularity marks, the archive, the title and the message.
#pragma once

#include <QStringList>

#include <functional>

namespace dormant {

class DormantWizard;

// The run's warnings emptied and the ticked area boxes counted into colcount.
void resetRunFields(DormantWizard &dw);
// Whether the course-guide server's check page carries its marker where it should.
bool courseGuideAnswers();
// Runs body; a step that cannot go on (or a catalogue that refuses) ends the run as stopRun says.
void runCatching(DormantWizard &dw, const std::function<void()> &body);

// Deletes the names of the data folder that are there, in order; after the first `marked`
// names, marked() runs once (the bar's half-way value).
void deleteDataFiles(const QStringList &names, int marked = -1, const std::function<void()> &atMark = {});

// The run's catalogue holds courses: it takes the place of the old one and true. Otherwise the
// run ends as a stopped run (the staging file dropped, the old catalogue in place, the window
// given back), the failure is told under "수강편람 작성 실패" and the wizard closes: false.
bool installIfNotEmpty(DormantWizard &dw);

// The live run's favourites reset through the run's host: while Check2 is ticked and the
// favourites file exists, the file deleted and the main window's list emptied.
void resetFavourites(DormantWizard &dw);

// The bar at 98, the pass/fail and popularity marks, the archive copy; then the window given
// back at 100, the main window's title, the completion message with the run's warnings, and
// the wizard closed. finishedLabel: whether Label1 says the run is complete before the message.
void finishRun(DormantWizard &dw, bool finishedLabel);

} // namespace dormant
