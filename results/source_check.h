// A run's result checked against the source file itself. The input window
// holds the file as its store could take it; a line the store had to
// shorten (the 16-bit build's 255-character strings) already differs from
// the file, however well the result matches what the window holds.
#pragma once

#include <cstdint>

#include "engine/verification.h"

namespace zandrel {

// check: the result against the window's lines; firstShortenedLine: the
// 0-based number of the first line stored shortened, -1 for none. The
// first input line that differs from the file wins.
VerificationResult CheckAgainstSourceFile(const VerificationResult& check, std::int32_t firstShortenedLine);

}  // namespace zandrel
