// Whole-file reading and atomic writing. Every file the program writes goes
// to a temporary file in the target's directory first and is then renamed
// over the target, so an interrupted write never leaves a truncated file.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zandrel {

// The whole content of a file. Raises EInOutError with the path.
std::string ReadWholeFile(const std::string& path);
// Reads the file piece by piece into one buffer of its own, handing each
// piece to take: a large file is read without holding all of it. Raises
// EInOutError as ReadWholeFile does.
void ReadFileInPieces(const std::string& path, const std::function<void(std::string_view)>& take);

// Replaces (or creates) the file at path with content. An existing target
// keeps its permission bits. Raises EInOutError with the path; the target
// is then untouched.
// modeSource, when not empty, names a file whose permission bits the new
// file takes (the backup of a file written in place).
void WriteFileAtomically(const std::string& path, std::string_view content, const std::string& modeSource = {});

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool DirectoryExists(const std::string& path);

}  // namespace zandrel
