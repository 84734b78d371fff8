// The modern layout and conditional compilation: each branch of a
// {$IF...} starts from the structure at its {$IF...}, and after {$ENDIF}
// the structure is the first branch's end.
#include "engine/modern_reader.h"

namespace zandrel {

void ReadModernDirective(FormatRun& run, std::string_view name) {
    ModernState& m = run.State.Modern;
    auto capture = [&run, &m] {
        ModernStructure copy = m.S;
        copy.BracketDepth = run.State.BracketDepth;
        return copy;
    };
    auto restore = [&run, &m](const ModernStructure& saved) {
        m.S = saved;
        run.State.BracketDepth = saved.BracketDepth;
        // Within a line the scanner's pass-through is only turned on.
        run.State.InAsmStatement = run.State.InAsmStatement || saved.InAsm;
    };
    if (EqualsIgnoreCase(name, "IF") || EqualsIgnoreCase(name, "IFDEF") || EqualsIgnoreCase(name, "IFNDEF") ||
        EqualsIgnoreCase(name, "IFOPT")) {
        m.ConditionStarts.push_back(capture());
        m.FirstBranchEnds.emplace_back();
        m.HasFirstBranchEnd.push_back(false);
    } else if (EqualsIgnoreCase(name, "ELSE") || EqualsIgnoreCase(name, "ELSEIF")) {
        if (m.ConditionStarts.empty()) return;
        if (!m.HasFirstBranchEnd.back()) {
            m.FirstBranchEnds.back() = capture();
            m.HasFirstBranchEnd.back() = true;
        }
        restore(m.ConditionStarts.back());
    } else if (EqualsIgnoreCase(name, "ENDIF") || EqualsIgnoreCase(name, "IFEND")) {
        if (m.ConditionStarts.empty()) return;
        if (m.HasFirstBranchEnd.back()) restore(m.FirstBranchEnds.back());
        m.ConditionStarts.pop_back();
        m.FirstBranchEnds.pop_back();
        m.HasFirstBranchEnd.pop_back();
    }
}


}  // namespace zandrel
