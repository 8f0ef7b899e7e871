// The catalogue run: the Click of the wizard's start button, from the server test to the
// final message, and the opening of a wizard whose start button runs it.
#pragma once

#include "catalogue/core/Fetch.h"

#include <QString>

#include <functional>

class QWidget;
class wizard;

namespace catalogue {

// What the run needs of the main window, and how long it waits for each download.
struct RunOptions
{
    // Empties the main window's favourites list when the run deletes the favourites file.
    std::function<void()> clearFavourites;
    // Called with each wizard once it stands: attaches the older catalogue runs to it.
    std::function<void(wizard &)> olderRuns;
    int waitTimeoutMs = fetchTimeoutMs;
    int waitPauseMs = fetchPauseMs;
};

// The whole run over w. It ends with the wizard open (failed server test, or a run that
// stopped part-way, the old catalogue untouched) or closed (empty result or success).
void catalogueRun(wizard &w, const RunOptions &options = {});

// Deletes the favourites file "\Tavolin.fav" and empties the main window's list through
// clearFavourites, telling it in Label1, when Check2 is ticked and the file exists. The
// catalogue runs call it once their new catalogue stands.
void resetFavourites(wizard &w, const std::function<void()> &clearFavourites);

// Each opening loads a fresh wizard over parent, its start button wired to the run, and shows
// it modally. setMainTitle, when given, receives the main window's new title.
int openCatalogueWizard(QWidget *parent, const RunOptions &options = {},
                        std::function<void(const QString &)> setMainTitle = {});

} // namespace catalogue
