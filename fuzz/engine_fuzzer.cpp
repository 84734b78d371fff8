// The engine over any bytes as a source: loaded into a line store as the
// desktop program loads a file, formatted once as a run of the desktop
// program does, and to a settled result as zandrel-fmt does. Neither may
// crash, and both results must pass their check and keep every character.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/file_formatter.h"
#include "fuzz_support.h"
#include "platform/ascii_case.h"
#include "textview/line_store.h"

namespace {

using namespace zandrel;

// Every corrected identifier stands where the engine says, spelled as its entry.
void CheckSpellingUses(const cli::FormatOutcome& outcome) {
    for (const SpellingUse& use : outcome.Spellings) {
        fuzz::Expect(use.Line >= 0 && static_cast<std::size_t>(use.Line) < outcome.Output.size(),
                     "a spelling use points past the output");
        const std::string_view line = outcome.Output[use.Line];
        fuzz::Expect(use.Column <= line.size() && use.Spelling->size() <= line.size() - use.Column,
                     "a spelling use points past its line");
        fuzz::Expect(EqualsIgnoreCase(line.substr(use.Column, use.Spelling->size()), *use.Spelling),
                     "a spelling use points at another word");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TFormatOptions options = fuzz::OptionsFor(text);

    TBigTextStore store;
    store.LoadFromText(text);
    const std::vector<std::string> lines = fuzz::LinesOf(store);

    IdentifierDictionary dictionary;
    UsedUnitList usedUnits;
    TStringList warnings;
    TStringList output;
    NormalizeSource(store, EngineLists{output, dictionary, usedUnits, warnings}, options);
    fuzz::CheckResult("a run", lines, output.Items(), VerifyResult(store, output.Items()));

    IdentifierDictionary sessionDictionary;
    const cli::FormatOutcome outcome = cli::FormatSource(lines, options, sessionDictionary, false);
    fuzz::CheckResult("a settled result", lines, outcome.Output.Items(), outcome.Verification);
    CheckSpellingUses(outcome);
    return 0;
}
