// What the first-frame probe (bench/first_frame_probe.cpp) and the start-up benchmark agree on.
#pragma once

namespace bench {

// The probe's exit status: no program of ours ends with it, so a launch that ends with it ended
// at the probe, at its window's first frame.
inline constexpr int kFirstFrameExit = 86;

// The object name of the top-level widget whose first frame ends the process; unset, the first
// top-level widget painted does.
inline constexpr char kFirstFrameOf[] = "TAVOLIN_BENCH_FIRST_FRAME_OF";

} // namespace bench
