// The formatting options and the three preferences of the Workspace: one
// plain record, copied for each run, persisted by the settings file.
#pragma once

#include <bitset>
#include <cstdint>

namespace zandrel {

// A set of reserved-word ids 0..71.
using KeywordIdSet = std::bitset<72>;

// The two layouts: the classic rules, and the one today's Object Pascal
// code bases are written in. The values are those of the settings file.
enum class TLayout : std::uint8_t { Classic = 0, Modern = 1 };

struct TFormatOptions {
    std::int32_t Step = 2;
    std::uint8_t WordsCorrecting = 1;  // 0 none, 1 lower, 2 upper, 3 title
    bool CorrectIdentifiers = true;
    bool Hyphenation = false;
    KeywordIdSet HyphenationWords;
    bool SuppressDouble = true;
    bool SuppressInBody = false;
    TLayout Layout = TLayout::Classic;
    // Modern layout: a "begin" (or "try") owned by a statement one step in
    // from it, rather than at its level.
    bool IndentBegin = false;
    bool Autosave = true;
    bool Autoclose = true;
    bool Replace = false;
    // A file replaced in place is kept under its backup name first. Read
    // from the settings file for zandrel-fmt; the desktop program always
    // keeps one.
    bool Backup = true;
    // zandrel-fmt keeps which files it found formatted, and passes over
    // them while they and all their result depends on stay the same.
    bool Cache = false;
};

// Values of WordsCorrecting.
enum WordsCorrectingCase : std::uint8_t { CaseNone = 0, CaseLower = 1, CaseUpper = 2, CaseTitle = 3 };

// Assigns every default.
void SetDefaultOptions(TFormatOptions& options);
TFormatOptions DefaultOptions();

}  // namespace zandrel
