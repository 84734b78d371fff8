#include "bench/corpus.h"

#include "cli/source_files.h"
#include "textview/line_store.h"

namespace zandrel::bench {

std::vector<CorpusFile> LoadCorpus(const std::string& root) {
    std::vector<CorpusFile> corpus;
    for (const std::string& path : cli::FindSourceFiles(root)) {
        TBigTextStore store;
        try {
            store.LoadFromFile(path);
        } catch (...) {
            continue;
        }
        CorpusFile file{path, {}, 0};
        file.Lines.reserve(static_cast<std::size_t>(store.Count()));
        for (std::int32_t i = 0; i < store.Count(); ++i) {
            file.Lines.push_back(store.GetLine(i));
            file.Bytes += file.Lines.back().size() + 1;
        }
        corpus.push_back(std::move(file));
    }
    return corpus;
}

}  // namespace zandrel::bench
