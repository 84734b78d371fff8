// The settings file over any bytes: reading it never fails, the options it
// gives format a sample without fault, a key written into it reads back
// while a key of the other section stays as it read, and settings saved
// read back as they were.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/normalizer.h"
#include "engine/verification.h"
#include "fuzz_support.h"
#include "platform/profile_file.h"
#include "settings/settings_file.h"

namespace {

using namespace zandrel;

// Every rule that indentation and line breaks take: sections, a class,
// a record, nested statements, case, try, repeat, a comment line.
const std::vector<std::string> kSample = {
    "unit Sample;", "interface", "type", "TThing = class(TObject)", "private", "FValue: Integer;", "public",
    "procedure Run;", "end;", "TPair = record A, B: Byte; end;", "implementation",
    "procedure TThing.Run;", "var i: Integer;", "begin", "{ a comment }", "for i := 1 to 10 do",
    "if i > 2 then begin case i of 3: FValue := i; else FValue := 0; end; end", "else", "repeat",
    "try Inc(i) finally Dec(i) end;", "until i = 0;", "end;", "end."};

bool SameOptions(const TFormatOptions& a, const TFormatOptions& b) {
    return a.Step == b.Step && a.WordsCorrecting == b.WordsCorrecting && a.CorrectIdentifiers == b.CorrectIdentifiers &&
           a.Hyphenation == b.Hyphenation && a.HyphenationWords == b.HyphenationWords &&
           a.SuppressDouble == b.SuppressDouble && a.SuppressInBody == b.SuppressInBody &&
           a.Autosave == b.Autosave && a.Autoclose == b.Autoclose && a.Replace == b.Replace &&
           a.Layout == b.Layout && a.IndentBegin == b.IndentBegin;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string file = fuzz::ScratchFile("fuzz.ini", text);

    TFormatOptions options = DefaultOptions();
    LoadSettings(file, options);

    IdentifierDictionary dictionary;
    UsedUnitList usedUnits;
    TStringList warnings;
    TStringList output;
    const VectorLineSource sample(kSample);
    NormalizeSource(sample, EngineLists{output, dictionary, usedUnits, warnings}, options);
    fuzz::CheckResult("the sample with these settings", kSample, output.Items(), VerifyResult(sample, output.Items()));

    const std::string other = ReadProfileString(file, "Preferences", "Autosave", "<none>");
    if (WriteProfileString(file, "Converting", "Step", "7")) {
        fuzz::Expect(ReadProfileString(file, "Converting", "Step", "<none>") == "7", "a written key does not read back");
        fuzz::Expect(ReadProfileString(file, "Preferences", "Autosave", "<none>") == other,
                     "writing a key changed a key of another section");
    }

    const std::string saved = fuzz::ScratchFolder() + "/saved.ini";
    std::remove(saved.c_str());
    SaveSettings(saved, options);
    TFormatOptions again = DefaultOptions();
    LoadSettings(saved, again);
    fuzz::Expect(SameOptions(again, options), "saved settings read back otherwise");
    return 0;
}
