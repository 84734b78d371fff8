// The engine's entry: formats the lines of one document into output lines,
// correcting and collecting identifiers, used units and warnings.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/format_options.h"
#include "engine/identifier_dictionary.h"
#include "engine/off_regions.h"
#include "engine/used_units.h"
#include "platform/line_source.h"
#include "platform/string_list.h"

namespace zandrel {

// What a front end offers a run: the progress bar and the busy cursor.
// ReportProgress is also where a desktop front end lets pending events through.
class RunHost {
public:
    virtual ~RunHost() = default;
    virtual void ReportProgress(int /*percent*/) {}
    virtual void SetBusyCursor(bool /*busy*/) {}
};

// Told each name a source declares, at its declaration.
class DeclarationSink {
public:
    virtual ~DeclarationSink() = default;
    // The name as written there, and its 0-based input line.
    virtual void Declared(std::string_view spelling, std::int32_t line) = 0;
};

// The collections a run works on without owning them.
struct EngineLists {
    TStringList& OutputLines;
    SpellingSource& Dictionary;
    UsedUnitList& UsedUnits;
    TStringList& RunWarnings;
    // Filled when given: for each output line, the 0-based input line it was
    // made from, so that a caller can put lines back as written.
    std::vector<std::int32_t>* SourceLines = nullptr;
    // Filled when given, with the regions marked off by comments.
    std::vector<OffRegion>* OffRegions = nullptr;
    // Given to a run that only collects: told the names declared, which it
    // then looks up nowhere.
    DeclarationSink* Declarations = nullptr;
};

// A run's warning as RunWarnings holds it, "MESSAGE. Line N", taken apart:
// Line is the 1-based input line, 0 where the warning names none.
struct RunWarningParts {
    std::string_view Message;
    std::int32_t Line = 0;
};
RunWarningParts SplitRunWarning(std::string_view warning);

// Formats every line of input into lists.OutputLines. The options are copied
// at the start, so a change during the run does not affect it.
void NormalizeSource(const LineSource& input, EngineLists lists, const TFormatOptions& options,
                     RunHost* host = nullptr);

// Looks up in spellings, and so adds to it, every identifier that a run of
// input with these options looks up, in the same order and spelled as
// there, without formatting: what a parallel run reads first of each file.
void CollectIdentifiers(const LineSource& input, SpellingSource& spellings, const TFormatOptions& options);

// Tells sink every name that input declares, at its declaration, in order,
// without formatting: the names of uses, exports and external clauses, and
// the type a method heading qualifies, declare nothing.
void CollectDeclarations(const LineSource& input, const TFormatOptions& options, DeclarationSink& sink);

}  // namespace zandrel
