// A list of lines held elsewhere, read as a line source without a copy: a
// file's lines as views into its text for the first run, and each run's
// result as the next run's input.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/line_source.h"

namespace zandrel::cli {

template <typename Line>  // std::string or std::string_view
class LineListView : public LineSource {
public:
    explicit LineListView(const std::vector<Line>& lines) : lines_(lines) {}
    std::int32_t Count() const override { return static_cast<std::int32_t>(lines_.size()); }
    std::string GetLine(std::int32_t index) const override { return std::string(LineAt(index)); }
    std::string_view ViewLine(std::int32_t index, std::string& /*scratch*/) const override { return LineAt(index); }

private:
    std::string_view LineAt(std::int32_t index) const {
        return index >= 0 && index < Count() ? std::string_view(lines_[static_cast<std::size_t>(index)])
                                             : std::string_view();
    }
    const std::vector<Line>& lines_;
};

}  // namespace zandrel::cli
