// A line whose result the check refuses: the blank rules join "( ." into
// "(.", another token. Tests of what a refusal shows use it; once the rules
// no longer make such a result, they pass over with kNoRefusalKnown.
#pragma once

namespace zandrel::testing {

inline constexpr const char* kRefusedLine = "x := a( .b);";
inline constexpr const char* kNoRefusalKnown = "the line that was refused formats correctly now: choose another";

}  // namespace zandrel::testing
