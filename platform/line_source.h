// What the formatting engine reads a document through: a count of lines and
// line i as a byte string. The line store and plain string lists provide it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel {

class LineSource {
public:
    virtual ~LineSource() = default;
    virtual std::int32_t Count() const = 0;
    // Line index (0-based); an index at or past the end yields an empty string.
    virtual std::string GetLine(std::int32_t index) const = 0;
};

// A line source over lines held in memory.
class VectorLineSource : public LineSource {
public:
    explicit VectorLineSource(std::vector<std::string> lines) : lines_(std::move(lines)) {}
    std::int32_t Count() const override { return static_cast<std::int32_t>(lines_.size()); }
    std::string GetLine(std::int32_t index) const override {
        return index >= 0 && index < Count() ? lines_[static_cast<std::size_t>(index)] : std::string();
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace zandrel
