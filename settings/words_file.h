// The identifier dictionary's file, words.lst beside the executable: one
// entry per line, read whole at start, written back in the dictionary's order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/identifier_dictionary.h"

namespace zandrel {

// The executable's directory (cut after its last "/") followed by "words.lst".
std::string DictionaryPath(const std::string& executablePath);

// Replaces the dictionary's entries by the lines of the file. A line ends at
// CR LF, CR or LF, a zero byte ends the text, and every line is an entry as
// it stands. Raises EFOpenError naming path, leaving the dictionary empty.
void LoadDictionary(const std::string& path, IdentifierDictionary& dictionary);

// The same, but only the entries equal to one of words when letter case is
// ignored (the first of them where several are): all that a call whose
// sources hold no other words can look up.
void LoadDictionaryFor(const std::string& path, const std::vector<std::string_view>& words,
                       IdentifierDictionary& dictionary);

// Writes every entry in order, each followed by CR LF, replacing the file
// atomically. Raises EFCreateError naming path; the file is then untouched.
void SaveDictionary(const std::string& path, const IdentifierDictionary& dictionary);

}  // namespace zandrel
