// Small helpers for engine tests: format lines in memory with a fresh or a
// shared session (dictionary, used units).
#pragma once

#include <string>
#include <vector>

#include "engine/normalizer.h"

namespace zandrel::testing {

struct Session {
    IdentifierDictionary Dictionary;
    UsedUnitList UsedUnits;
    TStringList RunWarnings;
    TStringList Output;

    std::vector<std::string> Format(const std::vector<std::string>& lines, const TFormatOptions& options) {
        VectorLineSource source(lines);
        NormalizeSource(source, EngineLists{Output, Dictionary, UsedUnits, RunWarnings}, options);
        return Output.Items();
    }
};

// The defaults in the modern layout.
inline TFormatOptions ModernOptions() {
    TFormatOptions options = DefaultOptions();
    options.Layout = TLayout::Modern;
    return options;
}

inline std::vector<std::string> FormatLines(const std::vector<std::string>& lines,
                                            const TFormatOptions& options = DefaultOptions()) {
    Session session;
    return session.Format(lines, options);
}

// Formats a single line that stays a single line.
inline std::string FormatOne(const std::string& line, const TFormatOptions& options = DefaultOptions()) {
    const auto result = FormatLines({line}, options);
    return result.size() == 1 ? result[0] : "<" + std::to_string(result.size()) + " lines>";
}

}  // namespace zandrel::testing

namespace zandrel::testing {

// Lines of a raw string literal; a leading line break is skipped so that
// the text can start on the line after R"(.
inline std::vector<std::string> Lines(std::string_view text) {
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    return SplitLines(text);
}

}  // namespace zandrel::testing
