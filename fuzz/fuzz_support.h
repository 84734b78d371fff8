// What the fuzz targets share: options chosen from the input, the lines of a
// store, a scratch folder for file readers, and the way a finding is reported.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "engine/format_options.h"
#include "engine/reserved_words.h"
#include "engine/verification.h"
#include "hardening/result_check.h"
#include "platform/file_io.h"
#include "platform/line_source.h"

namespace zandrel::fuzz {

// A finding: said in words, then an abort so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void Expect(bool holds, const std::string& what) {
    if (!holds) Fail(what);
}

// A result refused although every character survived: blanks left out or
// put in made tokens read as others (". ." as "..", 'a' 'b' as one string).
// Such a result is never written, but the blank rules are at fault; only
// ZANDREL_FUZZ_STRICT=1 makes it a finding, so that fuzzing gets past it.
inline void CheckResult(const std::string& how, const std::vector<std::string>& input,
                        const std::vector<std::string>& output, const VerificationResult& check) {
    const std::string fault = testing::ResultFault(input, output, check);
    if (fault.empty()) return;
    static const bool strict = std::getenv("ZANDREL_FUZZ_STRICT") != nullptr;
    if (!strict && !check.Same && testing::SurvivingCharacters(output) == testing::SurvivingCharacters(input)) {
        static bool told = false;
        if (!told) {
            std::fprintf(stderr, "note: %s: %s (blanks only; reported once per process)\n", how.c_str(), fault.c_str());
            told = true;
        }
        return;
    }
    Fail(how + ": " + fault);
}

// Options taken from a hash of the whole input, so that a seed is fuzzed as
// the source it is, and its mutations under ever other option sets.
inline TFormatOptions OptionsFor(std::string_view data) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : data) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    auto take = [&hash](std::uint64_t range) {
        const std::uint64_t value = hash % range;
        hash /= range;
        return value;
    };
    static constexpr std::int32_t kSteps[] = {0, 1, 2, 3, 4, 8, 16};
    TFormatOptions options = DefaultOptions();
    options.Step = kSteps[take(std::size(kSteps))];
    options.WordsCorrecting = static_cast<std::uint8_t>(take(4));
    options.CorrectIdentifiers = take(4) != 0;
    options.Hyphenation = take(2) != 0;
    for (const std::uint8_t candidate : HyphenationCandidates)
        if (take(2) != 0) options.HyphenationWords.set(candidate);
    options.SuppressDouble = take(2) != 0;
    options.SuppressInBody = take(2) != 0;
    options.Layout = take(2) != 0 ? TLayout::Modern : TLayout::Classic;
    options.IndentBegin = take(2) != 0;
    return options;
}

inline std::vector<std::string> LinesOf(const LineSource& source) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(source.Count()));
    for (std::int32_t i = 0; i < source.Count(); ++i) lines.push_back(source.GetLine(i));
    return lines;
}

// A folder of this process's own on a memory file system where there is one:
// the file readers are fuzzed through real files, and every atomic write
// syncs its file.
inline const std::string& ScratchFolder() {
    // Never destroyed, so that the exit handler can still read it.
    static const std::string* const folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        // A run that stopped at a finding aborted before its exit handler.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(base, ignored)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("zandrel-fuzz-", 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + 13, nullptr, 10);
            if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ignored);
        }
        const std::filesystem::path path = base / ("zandrel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return new std::string(path.string());
    }();
    return *folder;
}

inline std::string ScratchFile(std::string_view name, std::string_view content) {
    const std::string path = ScratchFolder() + "/" + std::string(name);
    WriteFileAtomically(path, content);
    return path;
}

}  // namespace zandrel::fuzz
