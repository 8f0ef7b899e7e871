// Tavolin from its start to its window standing ready, as main() runs it: the claim on the data
// folder, what an installer would have put there, and the window's start-up.
#pragma once

#include <QStringList>

#include <memory>

namespace app {

class frmDemo;
class SingleInstance;

// The window, loaded and shown, or null when this copy is to end (another copy runs on the data
// folder, or the start-up ended early).
std::unique_ptr<frmDemo> startTavolin(SingleInstance &instance, const QStringList &arguments);

} // namespace app
