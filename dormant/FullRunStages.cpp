// The full run after its empty catalogue stands.
#include "dormant/DormantWizard.h"

namespace dormant {

// The download, parse, remarks and completion stages are not built yet: the run ends here as
// a stopped run does, with the old catalogue in place and the window back, and says nothing.
void DormantWizard::runStages() { throw RunStopped(QString(), QString()); }

} // namespace dormant
