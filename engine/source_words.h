// The words of a source that its runs may look up in the identifier
// dictionary: enough to load only the dictionary's entries a call can use.
#pragma once

#include <string_view>
#include <vector>

namespace zandrel {

// Adds to words every word a run of the lines may look up, and some it will
// not (words of comments, strings and numbers): each run of word bytes on a
// line, and where backquotes stand in one, each of its parts between them
// that a literal may leave. Each word once, letter case ignored: a long file
// repeats its names millions of times. Views into the lines.
void CollectSourceWords(const std::vector<std::string_view>& lines, std::vector<std::string_view>& words);

}  // namespace zandrel
