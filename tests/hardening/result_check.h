// What every result must show, in the hardening tests and the fuzz targets:
// its check against the source passed (but for the one refusal that is
// expected), and no character of the source was lost.
#pragma once

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/verification.h"
#include "support/text_survives.h"

namespace zandrel::testing {

// A hexadecimal literal of more than eight digits is no number to identifier
// correction, so it can take the letter case of an earlier spelling; the
// check then sees a number changed and the result is refused, never written.
inline bool HoldsLongHexLiteral(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '$') continue;
        std::size_t digits = 0;
        while (i + 1 + digits < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1 + digits])))
            ++digits;
        if (digits > 8) return true;
    }
    return false;
}

// A refusal of a result is expected only on a line with such a literal.
inline bool RefusalExpected(const std::vector<std::string>& input, const VerificationResult& check) {
    const std::int32_t line = check.InputLine;
    return line >= 1 && line <= static_cast<std::int32_t>(input.size()) &&
           HoldsLongHexLiteral(input[static_cast<std::size_t>(line - 1)]);
}

// Empty when the result is sound, else what is wrong with it.
inline std::string ResultFault(const std::vector<std::string>& input, const std::vector<std::string>& output,
                               const VerificationResult& check) {
    if (!check.Same && !RefusalExpected(input, check))
        return "result differs from the source at input line " + std::to_string(check.InputLine) +
               ", result line " + std::to_string(check.ResultLine);
    if (SurvivingCharacters(output) != SurvivingCharacters(input)) return "characters of the source were lost";
    return {};
}

}  // namespace zandrel::testing
