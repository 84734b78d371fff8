// What the formatting engine reads a document through: a count of lines and
// line i as a byte string. The line store and plain string lists provide it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual std::int32_t Count() const = 0;
    // Line index (0-based); an index at or past the end yields an empty string.
    virtual std::string GetLine(std::int32_t index) const = 0;
    // The same line without a copy where the source holds its lines: valid
    // while the source is unchanged and scratch is neither changed nor reused.
    // A source that makes its lines on request copies the line into scratch.
    virtual std::string_view ViewLine(std::int32_t index, std::string& scratch) const {
        scratch = GetLine(index);
        return scratch;
    }
};

// A line source over lines held in memory.
class VectorLineSource final : public LineSource {
public:
    explicit VectorLineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::int32_t Count() const override { return static_cast<std::int32_t>(lines_.size()); }
    std::string GetLine(std::int32_t index) const override { return std::string(LineAt(index)); }
    std::string_view ViewLine(std::int32_t index, std::string& /*scratch*/) const override { return LineAt(index); }

private:
    std::string_view LineAt(std::int32_t index) const {
        return index >= 0 && index < Count() ? std::string_view(lines_[static_cast<std::size_t>(index)])
                                             : std::string_view();
    }
    std::vector<std::string> lines_;
};

}  // namespace zandrel
