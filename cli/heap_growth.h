// How the C library's heap grows while many threads allocate at once.
#pragma once

namespace zandrel::cli {

// Lets each thread's heap grow, and stay grown, in large steps: by default
// it grows and shrinks a page run at a time, and each step is a call that
// makes every other thread's page faults wait. Memory a run has freed stays
// ready for the next files instead of going back to the system. Has effect
// once per process; does nothing where the C library offers no such
// setting.
void LetHeapsGrowInLargeSteps();

}  // namespace zandrel::cli
