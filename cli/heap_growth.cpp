#include "cli/heap_growth.h"

#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zandrel::cli {

void LetHeapsGrowInLargeSteps() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr int kGrowthStep = 32 << 20;
        mallopt(M_TOP_PAD, kGrowthStep);
        mallopt(M_TRIM_THRESHOLD, 8 * kGrowthStep);
        // Setting the trim threshold fixes this one too, which otherwise
        // rises with the largest block freed: a file's text stays in the heap.
        mallopt(M_MMAP_THRESHOLD, kGrowthStep);
    });
#endif
}

}  // namespace zandrel::cli
