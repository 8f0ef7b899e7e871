// What every program of ours does first, before anything else runs: Tavolin, Pellund and the
// download helper call it at the top of main(), so none of them can miss a step.
#pragma once

namespace platform {

// Makes the process one that reports, rather than dies of, what the system refuses:
// a write past the file-size limit (`ulimit -f`) fails with EFBIG, which the whole-file writer
// tells the person ("파일이 너무 커서 …") while the unsaved work stays, instead of the signal
// that would end the program unseen and leave half a temporary file behind.
void startProcess();

} // namespace platform
