// Which finished output lines reach the output list: surplus empty lines can
// be suppressed, everywhere or inside statement bodies.
#include "engine/format_run.h"
#include "engine/modern_layout.h"
#include "textview/text_encoding.h"

namespace zandrel {
namespace {

bool InStatementBody(const FormatRun& run) {
    if (run.Options.Layout == TLayout::Modern) return ModernInBody(run);
    return !run.State.BlockStack.empty() && run.State.BlockStack.back() == TBlockKind::BodyBlock;
}

}  // namespace

void EmitLine(FormatRun& run, std::size_t indent, std::string_view text) {
    EmitLineFrom(run, run.State.LineIndex, indent, text);
}

void EmitLineFrom(FormatRun& run, std::int32_t sourceLine, std::size_t indent, std::string_view text) {
    RunState& state = run.State;
    if (text.empty()) ++state.EmptyRun;
    else state.EmptyRun = 0;
    if (state.EmptyRun >= 2 && run.Options.SuppressDouble) return;
    if (state.EmptyRun >= 1 && run.Options.SuppressInBody && InStatementBody(run)) return;
    if (state.ByteOrderMarkPending) [[unlikely]] {
        state.ByteOrderMarkPending = false;
        run.Lists.OutputLines.Add(std::string(kUtf8ByteOrderMark) + std::string(indent, ' ') + std::string(text));
    } else {
        run.Lists.OutputLines.AddIndented(indent, text);
    }
    if (run.Lists.SourceLines != nullptr) run.Lists.SourceLines->push_back(sourceLine);
}

void EmitLineAsWritten(FormatRun& run, std::string_view text) {
    RunState& state = run.State;
    state.EmptyRun = 0;
    if constexpr (profile::kMaxStringLength != 0) text = text.substr(0, profile::kMaxStringLength);
    run.Lists.OutputLines.Add(text);
    if (run.Lists.SourceLines != nullptr) run.Lists.SourceLines->push_back(state.LineIndex);
}

}  // namespace zandrel
