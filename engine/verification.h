// The check every run makes of its result: the result holds the same Pascal
// tokens as the input, so formatting changed neither meaning nor text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/line_source.h"
#include "platform/string_list.h"

namespace zandrel {

struct VerificationResult {
    bool Same = true;
    // Where the first differing token starts, 1-based, in the input and in the
    // result; 0 when Same. A side whose tokens ran out reports its line count
    // + 1, so a missing token at the end of the result points at the input
    // token that has no counterpart, and an extra one points past the input.
    std::int32_t InputLine = 0;
    std::int32_t ResultLine = 0;
};

// Compares the tokens one by one: words ignoring ASCII letter case; numbers,
// strings, character constants and symbols exactly; comments exactly except
// for blanks (space, tab, CR, LF), which re-indenting and line trimming
// change; directives exactly except for the blanks around their line ends.
// Line structure and blanks between tokens do not matter.
VerificationResult VerifyResult(const LineSource& input, const std::vector<std::string>& result);
VerificationResult VerifyResult(const LineSource& input, const LineSource& result);
// A result as a run leaves it, read in place.
VerificationResult VerifyResult(const LineSource& input, const TStringList& result);
// The same, always reading every token: what VerifyResult gives, without its
// shortcut for a result equal to its source, for the tests and the
// benchmark that weigh that shortcut.
VerificationResult VerifyTokens(const LineSource& input, const TStringList& result);

}  // namespace zandrel
