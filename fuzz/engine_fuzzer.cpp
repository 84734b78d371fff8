// The engine over any bytes as a source: loaded into a line store as the
// desktop program loads a file, formatted once as a run of the desktop
// program does, and to a settled result as zandrel-fmt does. Neither may
// crash, and both results must pass their check and keep every character.
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/file_formatter.h"
#include "fuzz_support.h"
#include "textview/line_store.h"

using namespace zandrel;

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
    return 0;
}
