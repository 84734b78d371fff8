// The engine's entry: formats the lines of one document into output lines,
// correcting and collecting identifiers, used units and warnings.
#pragma once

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

// Where a corrected identifier stands in the output: line, column (0-based)
// and the spelling source's entry it was given. A caller that learns later
// that the entry should have been spelled otherwise can re-spell it there.
struct SpellingUse {
    std::int32_t Line;
    std::size_t Column;
    const std::string* Spelling;
};

// The collections a run works on without owning them.
struct EngineLists {
    TStringList& OutputLines;
    SpellingSource& Dictionary;
    UsedUnitList& UsedUnits;
    TStringList& RunWarnings;
    // Filled when given, with the uses of entries the source may re-spell.
    std::vector<SpellingUse>* SpellingUses = nullptr;
    // Filled when given: for each output line, the 0-based input line it was
    // made from, so that a caller can put lines back as written.
    std::vector<std::int32_t>* SourceLines = nullptr;
    // Filled when given, with the regions marked off by comments.
    std::vector<OffRegion>* OffRegions = nullptr;
};

// Formats every line of input into lists.OutputLines. The options are copied
// at the start, so a change during the run does not affect it.
void NormalizeSource(const LineSource& input, EngineLists lists, const TFormatOptions& options,
                     RunHost* host = nullptr);

}  // namespace zandrel
