// words.lst over any bytes: one entry per line up to a zero byte, kept in
// dictionary order with equal entries in file order, each found as the
// first of its equals; saved and read again it holds the same entries in
// the same order; and the file's own text, formatted against it as a
// source, passes its check.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/normalizer.h"
#include "engine/verification.h"
#include "fuzz_support.h"
#include "platform/ascii_case.h"
#include "platform/string_list.h"
#include "settings/words_file.h"

namespace {

using namespace zandrel;

std::vector<std::string> Entries(const IdentifierDictionary& dictionary) {
    return {dictionary.begin(), dictionary.end()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = fuzz::ScratchFile("words.lst", text);
    IdentifierDictionary dictionary;
    LoadDictionary(file, dictionary);

    const std::vector<std::string> lines = SplitLines(text.substr(0, text.find('\0')));
    fuzz::Expect(dictionary.Count() == lines.size(), "not one entry per line");
    const std::vector<std::string> entries = Entries(dictionary);
    for (std::size_t i = 1; i < entries.size(); ++i)
        fuzz::Expect(CompareIgnoreCase(entries[i - 1], entries[i]) <= 0, "the entries are out of order");
    std::unordered_map<std::string, const std::string*> firstOfEquals;
    for (const std::string& line : lines) firstOfEquals.try_emplace(AsciiLowerCase(line), &line);
    for (const std::string& line : lines) {
        const std::string* found = dictionary.Find(line);
        fuzz::Expect(found != nullptr, "an entry of the file is not found");
        fuzz::Expect(*found == *firstOfEquals[AsciiLowerCase(line)],
                     "a word is found as another than the first of its equals");
    }

    // A save keeps what the file already holds: a fresh file each time.
    const std::string saved = fuzz::ScratchFolder() + "/saved.lst";
    std::remove(saved.c_str());
    SaveDictionary(saved, dictionary);
    IdentifierDictionary again;
    LoadDictionary(saved, again);
    fuzz::Expect(Entries(again) == entries, "the saved dictionary reads back otherwise");

    UsedUnitList usedUnits;
    TStringList warnings;
    TStringList output;
    const VectorLineSource source(lines);
    NormalizeSource(source, EngineLists{output, dictionary, usedUnits, warnings}, DefaultOptions());
    fuzz::CheckResult("the file as a source", lines, output.Items(), VerifyResult(source, output.Items()));
    return 0;
}
