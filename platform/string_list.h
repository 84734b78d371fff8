// The platform's list of byte strings: an ordered list that can be read from
// and written to a text file one line per entry.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_buffer.h"

namespace zandrel {

// The entries are kept one after another in a single text, with the end of
// each: filling a list of many lines allocates nothing per line, writes its
// memory in order, and a list emptied for the next fill keeps its storage.
class TStringList {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::string_view;

        const_iterator() = default;
        const_iterator(const TStringList* list, std::int32_t index) : list_(list), index_(index) {}
        std::string_view operator*() const { return list_->EntryAt(static_cast<std::size_t>(index_)); }
        const_iterator& operator++() { ++index_; return *this; }
        const_iterator operator++(int) { auto old = *this; ++index_; return old; }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }

    private:
        const TStringList* list_ = nullptr;
        std::int32_t index_ = 0;
    };

    void Add(std::string_view text) {
        if (echoed_ != nullptr && Echoes(0, text)) [[unlikely]]
            return;
        text_.append(text);
        ends_.push_back(text_.size());
    }
    // Adds blanks spaces followed by text as one entry.
    void AddIndented(std::size_t blanks, std::string_view text) {
        if (echoed_ != nullptr && Echoes(blanks, text)) [[unlikely]]
            return;
        if (blanks != 0 && Holds(text)) [[unlikely]]
            return AddIndented(blanks, std::string(text));
        text_.append(blanks, ' ');
        text_.append(text);
        ends_.push_back(text_.size());
    }
    std::int32_t Count() const { return static_cast<std::int32_t>(size()); }
    std::size_t size() const { return echoed_ != nullptr ? echoes_ : ends_.size(); }
    // Raises ERangeError for an index outside the list.
    std::string_view operator[](std::int32_t index) const;
    std::string_view Get(std::int32_t index) const { return (*this)[index]; }
    std::string_view back() const { return EntryAt(ends_.size() - 1); }
    // Entry index, unchecked: for a reader that keeps index below size().
    std::string_view Entry(std::size_t index) const { return EntryAt(index); }
    // Empties the list; its storage stays for the next fill, and a list that
    // echoes another echoes it from its first entry again.
    void Clear() {
        text_.clear();
        ends_.clear();
        echoes_ = 0;
    }
    // Empties the list and makes it an echo of list: entries added that are
    // those list holds at the same places are read from list, not stored,
    // until the first that differs, when the list takes copies of the ones
    // before it and goes on as any other. A run that repeats the last run's
    // result then costs no second copy of it. list must neither change nor
    // move while it is echoed; a list that echoes one itself is not echoed.
    void Echo(const TStringList& list) {
        Clear();
        echoed_ = &list == this || list.echoed_ != nullptr ? nullptr : &list;
    }
    // Whether the list echoes another still and holds every entry of it.
    bool EchoesWhole() const { return echoed_ != nullptr && echoes_ == echoed_->size(); }
    // Ends the echo: the list stores its entries itself from now on.
    void EndEcho() {
        if (echoed_ != nullptr) StopEcho();
    }
    // Empties the list and ends its echo without copying what it echoed.
    void Drop() {
        Clear();
        echoed_ = nullptr;
    }
    void Reserve(std::size_t count) { ends_.reserve(count); }
    // Makes room for entries of bytes characters in all.
    void ReserveText(std::size_t bytes) { text_.reserve(bytes); }
    // The bytes of all entries the list stores itself.
    std::size_t TextBytes() const { return text_.size(); }
    // Writes text over as many bytes of entry index from column on, when the
    // entry holds that many there; returns whether it did. No entry changes
    // its length or place, so none is copied.
    bool Overwrite(std::int32_t index, std::size_t column, std::string_view text);

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, Count()}; }
    // A copy of the entries.
    std::vector<std::string> Items() const { return {begin(), end()}; }

    bool operator==(const TStringList& other) const;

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
    // Whether text lies in this list's storage, which the blanks may move.
    bool Holds(std::string_view text) const {
        const std::string_view all = text_.View();
        const std::less<const char*> before;
        return !text.empty() && !before(text.data(), all.data()) && before(text.data(), all.data() + all.size());
    }
    std::size_t EntryStart(std::size_t index) const { return index == 0 ? 0 : ends_[index - 1]; }
    std::string_view EntryAt(std::size_t index) const {
        if (echoed_ != nullptr) [[unlikely]]
            return echoed_->EntryAt(index);
        const std::size_t start = EntryStart(index);
        return text_.View().substr(start, ends_[index] - start);
    }

    // Whether the entry blanks spaces and text make is the next of the list
    // echoed, which the list then holds; ends the echo where it is not.
    bool Echoes(std::size_t blanks, std::string_view text);
    void StopEcho();

    LineBuffer text_;                // the entries, one after another
    std::vector<std::size_t> ends_;  // where each entry ends in text_
    // The list echoed and how many of its entries this one holds, or none.
    const TStringList* echoed_ = nullptr;
    std::size_t echoes_ = 0;
};

// The first line end of text ("\r\n", "\n" or "\r"), empty when it has none.
std::string_view FirstLineEnd(std::string_view text);

// Every line of lines followed by end: how the program writes text files.
template <typename Lines>
std::string JoinLines(const Lines& lines, std::string_view end = "\r\n") {
    std::size_t size = 0;
    for (const auto& line : lines) size += std::string_view(line).size() + end.size();
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += end;
    }
    return text;
}

// Calls add for each line of text, split at carriage returns, line feeds
// and their pairs. A line end at the very end adds no empty line.
template <typename Add>
void ForEachTextLine(std::string_view text, Add add) {
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            add(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) add(text.substr(start));
}

// The lines of a text, as ForEachTextLine splits it.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace zandrel
