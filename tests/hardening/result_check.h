// What every result must show, in the hardening tests and the fuzz targets:
// its check against the source passed, and no character of the source was
// lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/verification.h"
#include "support/text_survives.h"

namespace zandrel::testing {

// Empty when the result is sound, else what is wrong with it.
inline std::string ResultFault(const std::vector<std::string>& input, const std::vector<std::string>& output,
                               const VerificationResult& check) {
    if (!check.Same)
        return "result differs from the source at input line " + std::to_string(check.InputLine) +
               ", result line " + std::to_string(check.ResultLine);
    if (SurvivingCharacters(output) != SurvivingCharacters(input)) return "characters of the source were lost";
    return {};
}

}  // namespace zandrel::testing
