// The benchmark corpus: the Free Pascal sources, loaded into memory once.
#pragma once

#include <string>
#include <vector>

namespace zandrel::bench {

inline constexpr const char* kCorpusRoot = "/usr/share/fpcsrc/3.2.2";

struct CorpusFile {
    std::string Path;
    std::vector<std::string> Lines;
    std::size_t Bytes = 0;
};

// Every source file below root, read with the line store's rules.
std::vector<CorpusFile> LoadCorpus(const std::string& root = kCorpusRoot);

}  // namespace zandrel::bench
