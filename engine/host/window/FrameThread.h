#pragma once
// The thread that ticks and draws asks the system to run it as soon as it wakes. A frame is
// a millisecond of work every 16.7 ms; on a busy machine what makes one late is the wait for
// a core after each sleep, not the work.
//  - A higher priority, through SDL: the nice value where the process may set it, else
//    RealtimeKit's, which desktops run for their sound servers.
//  - Short turns on the CPU (Linux 6.12 on): the fair scheduler then runs a woken thread
//    that asks for short turns before the long turns of busy ones. Any user may ask, and
//    older kernels take the request and ignore it.

namespace engine {

struct FrameThreadHurry {
    bool raised = false;      // the priority was raised
    bool shortTurns = false;  // the kernel keeps the short turns
};

// The CPU time a short turn asks for: about half a frame's work, far below the turns of the
// programs that never sleep.
inline constexpr long kShortTurnMicros = 500;

// For the calling thread only; the others keep theirs.
FrameThreadHurry hurryFrameThread();

}  // namespace engine
