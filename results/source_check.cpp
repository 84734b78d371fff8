#include "results/source_check.h"

namespace zandrel {

VerificationResult CheckAgainstSourceFile(const VerificationResult& check, std::int32_t firstShortenedLine) {
    if (firstShortenedLine < 0) return check;
    const std::int32_t shortenedLine = firstShortenedLine + 1;
    if (!check.Same && check.InputLine <= shortenedLine) return check;
    // Where the result stands for the lost text is unknown.
    return VerificationResult{false, shortenedLine, 0};
}

}  // namespace zandrel
