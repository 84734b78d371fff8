// What identifier correction reads and grows: the session's dictionary, or a
// view of it that a parallel run of several files puts in its place.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

class SpellingSource {
public:
    virtual ~SpellingSource() = default;
    // The spelling to use for word (letter case ignored), or nullptr.
    virtual const std::string* Find(std::string_view word) const = 0;
    // Adds word in the spelling met; the entry keeps its address as long as
    // the source lives.
    virtual const std::string& Add(std::string word) = 0;
};

}  // namespace zandrel
