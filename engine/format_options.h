// The formatting options and the three preferences of the Workspace: one
// plain record, copied for each run, persisted by the settings file.
#pragma once

#include <bitset>
#include <cstdint>

namespace zandrel {

// A set of reserved-word ids 0..71.
using KeywordIdSet = std::bitset<72>;

struct TFormatOptions {
    std::int32_t Step = 2;
    std::uint8_t WordsCorrecting = 1;  // 0 none, 1 lower, 2 upper, 3 title
    bool CorrectIdentifiers = true;
    bool Hyphenation = false;
    KeywordIdSet HyphenationWords;
    bool SuppressDouble = true;
    bool SuppressInBody = false;
    bool Autosave = true;
    bool Autoclose = true;
    bool Replace = false;
};

// Values of WordsCorrecting.
enum WordsCorrectingCase : std::uint8_t { CaseNone = 0, CaseLower = 1, CaseUpper = 2, CaseTitle = 3 };

// Assigns every default.
void SetDefaultOptions(TFormatOptions& options);
TFormatOptions DefaultOptions();

}  // namespace zandrel
