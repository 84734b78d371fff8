// Reading sources and writing results for zandrel-fmt.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel::cli {

// The whole of standard input.
std::string ReadStandardInput();

// The whole of the file at path, read into text so that a string used for
// one file after another keeps its memory. Raises EInOutError with the path.
void ReadFileInto(const std::string& path, std::string& text);

// Writes bytes to standard output; false when the write failed.
bool WriteStandardOutput(std::string_view text);

// Splits a source into lines as the line store loads it: a line ends at CR,
// LF or CR LF, Ctrl+Z ends the text, and a line end at the very end adds no
// empty line. The lines are views into text.
void SplitSourceLines(std::string_view text, std::vector<std::string_view>& lines);

// The bytes from the Ctrl+Z that ends the text on, or none: no line holds
// them, and a result keeps them after its lines, unchanged.
std::string_view TextAfterEnd(std::string_view text);

// Whether the last line of a source (before any Ctrl+Z) is followed by a
// line end; true for a source without lines.
bool LastLineEnded(std::string_view text);

}  // namespace zandrel::cli
