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
        // A set trim threshold stops this one from rising by itself with the
        // largest block freed; set as high, a file's text still comes from
        // the heap and not from a mapping made and dropped for it.
        mallopt(M_MMAP_THRESHOLD, kGrowthStep);
    });
#endif
}

}  // namespace zandrel::cli
