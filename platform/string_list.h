// The platform's list of byte strings: an ordered list that can be read from
// and written to a text file one line per entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class TStringList {
public:
    void Add(std::string text) { items_.push_back(std::move(text)); }
    std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
    const std::string& operator[](std::int32_t index) const;
    const std::string& Get(std::int32_t index) const { return (*this)[index]; }
    void Clear() {
        items_.clear();
        spare_.clear();
    }
    // Empties the list but keeps its entries' storage: a list refilled again
    // and again (each run's output) reuses it through Recycled instead of
    // allocating every line anew.
    void ClearForReuse() {
        if (spare_.empty()) {
            spare_.swap(items_);  // all at once, the usual case
        } else {
            for (std::string& item : items_) spare_.push_back(std::move(item));
            items_.clear();
        }
    }
    // An empty string, holding the storage of an entry that ClearForReuse
    // removed while one is left.
    std::string Recycled() {
        if (spare_.empty()) return {};
        std::string text = std::move(spare_.back());
        spare_.pop_back();
        text.clear();
        return text;
    }
    void Reserve(std::size_t count) { items_.reserve(count); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<std::string>& Items() const { return items_; }

    // Replaces the entries by the lines of the file; a carriage return, a line
    // feed, or both together end a line. Raises EInOutError naming the path.
    void LoadFromFile(const std::string& path);
    // Writes every entry followed by a carriage return and a line feed,
    // atomically. Raises EFCreateError naming the path.
    void SaveToFile(const std::string& path) const;

    // Every entry followed by a carriage return and a line feed.
    std::string Text() const;
    void SetText(std::string_view text);

private:
    std::vector<std::string> items_;
    std::vector<std::string> spare_;  // emptied entries whose storage is kept
};

// Every line of lines followed by end: how the program writes text files.
template <typename Lines>
std::string JoinLines(const Lines& lines, std::string_view end = "\r\n") {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + end.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// Splits a text into lines at carriage returns, line feeds and their pairs.
// A line end at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zandrel
