// A list of lines held elsewhere, read as a line source without a copy: a
// file's lines as views into its text for the first run, and each run's
// result as the next run's input.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/line_source.h"
#include "platform/string_list.h"

namespace zandrel {

// Lines: a vector of std::string or std::string_view, or a TStringList.
template <typename Lines>
class LineListView final : public LineSource {
public:
    explicit LineListView(const Lines& lines) : lines_(lines) {}
    std::int32_t Count() const override { return static_cast<std::int32_t>(lines_.size()); }
    std::string GetLine(std::int32_t index) const override { return std::string(LineAt(index)); }
    std::string_view ViewLine(std::int32_t index, std::string& /*scratch*/) const override { return LineAt(index); }

private:
    std::string_view LineAt(std::int32_t index) const {
        return index >= 0 && index < Count() ? std::string_view(lines_[Position(index)]) : std::string_view();
    }
    // The index as the list takes it.
    static auto Position(std::int32_t index) {
        if constexpr (std::is_same_v<Lines, TStringList>) return index;
        else return static_cast<std::size_t>(index);
    }
    const Lines& lines_;
};

}  // namespace zandrel
