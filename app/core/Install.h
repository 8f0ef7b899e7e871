// The installation's step: a data folder without its settings files gets their templates.
#pragma once

namespace app {

// When any of the five settings files is missing, puts the missing templates into the data
// folder so that the start-up can move them into place. A complete folder is left alone.
bool installDataFolder();

} // namespace app
