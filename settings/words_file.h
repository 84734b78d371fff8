// The identifier dictionary's file, words.lst beside the executable: one
// entry per line, read whole at start, written back in the dictionary's order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/identifier_dictionary.h"

namespace zandrel {

// The executable's directory (cut after its last "/") followed by "words.lst".
std::string DictionaryPath(const std::string& executablePath);

// What a load found besides the entries: the 1-based line of a zero byte,
// where the entries stopped; 0 when the file holds none.
struct DictionaryLoad {
    std::int64_t NulLine = 0;
};

// Replaces the dictionary's entries by the lines of the file. A line ends at
// CR LF, CR or LF, a zero byte ends the text, and every line is an entry as
// it stands. Raises EFOpenError naming path, leaving the dictionary empty;
// EOutOfMemory naming path when memory runs out.
DictionaryLoad LoadDictionary(const std::string& path, IdentifierDictionary& dictionary);

// The same, but only the entries equal to one of words when letter case is
// ignored (the first of them where several are): all that a call whose
// sources hold no other words can look up.
DictionaryLoad LoadDictionaryFor(const std::string& path, const std::vector<std::string_view>& words,
                                 IdentifierDictionary& dictionary);

// Hands each entry of the file to take, in file order, cut as LoadDictionary
// cuts them, reading a large file piece by piece. Raises EFOpenError or
// EOutOfMemory naming path.
DictionaryLoad ForEachDictionaryEntry(const std::string& path, const std::function<void(std::string_view)>& take);

// Writes entries as a dictionary's file, in the order given, each followed
// by CR LF, replacing the file atomically. Raises EFCreateError naming path.
void WriteDictionaryFile(const std::string& path, const std::vector<std::string_view>& entries);

// The warning for a load that stopped at a zero byte on line.
std::string NulByteWarning(std::int64_t line);

// Writes the entries back, each followed by CR LF, replacing the file
// atomically (a link at path stays a link). The file is locked and read
// again first, so that entries another run saved meanwhile stay: the file
// written holds both. Raises EFCreateError naming path, or EFileRefused for
// a file that holds a zero byte, whose entries after it would be lost; the
// file is then untouched.
void SaveDictionary(const std::string& path, const IdentifierDictionary& dictionary);

}  // namespace zandrel
