// The modern layout's spellings in a call: an identifier takes the spelling
// it is declared with. The first pass reads each file's declarations, on any
// thread; merged, with the dictionaries the call names, they make one frozen
// table that every file is formatted against, so that no file's result
// depends on another file's result, nor on the order of the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "cli/packed_words.h"
#include "cli/spelling_passes.h"
#include "engine/declared_spellings.h"

namespace zandrel::cli {

// Whether a file formatted with these options spells identifiers as they
// are declared (else as the classic dictionary does).
inline bool SpellsAsDeclared(const TFormatOptions& options) {
    return options.Layout == TLayout::Modern && options.CorrectIdentifiers;
}

class SpellingsAsDeclared final : public SpellingPasses {
public:
    // With keepPlaces, where each file declares its names is kept after
    // the merge, for PlacesOf.
    explicit SpellingsAsDeclared(std::size_t files, bool keepPlaces = false);

    // A dictionary, whose spellings count as declared; it must outlive this.
    void AddDictionary(const DeclaredSpellings& dictionary) { dictionaries_.push_back(&dictionary); }

    // On any thread; a thread notes what it reads in a table of its own.
    void Read(std::size_t file, const LineSource& lines, const TFormatOptions& options) override;
    void Merge(unsigned threads) override;
    // The same spellings for every file.
    std::unique_ptr<FileSpellings> For(std::size_t file) const override;
    // Nothing is picked up.
    void AddNewWords(std::size_t /*end*/, IdentifierDictionary& /*dictionary*/) const override {}

    // The names the files declare (no dictionary's), once merged.
    const DeclaredSpellings& Declared() const { return declared_; }
    // Where the names declared with several spellings are declared: in file
    // order, each file's spellings of such names, each with the 1-based line
    // of its first declaration there. Only with keepPlaces.
    struct Place {
        std::string_view Spelling;
        std::size_t File;
        std::int32_t Line;
    };
    std::vector<Place> PlacesOfSeveral() const;

private:
    class FileView;

    // The spellings a file declares, each once, with the line of its first
    // declaration: kept for every file until merged where the places are
    // kept, else refilled for each file a thread reads.
    struct FileDeclarations {
        PackedWords Spellings;
        std::vector<std::int32_t> Lines;
    };
    // What one thread has read: its files' spellings, merged as it goes,
    // so that the call holds no file's reading once it is merged.
    struct Part {
        std::thread::id Reader;
        FileDeclarations File;
        DeclaredSpellings Spellings;
    };
    Part& PartOfThisThread();

    const bool keepPlaces_;
    std::vector<FileDeclarations> files_;  // with keepPlaces only
    std::mutex partsLock_;
    std::vector<std::unique_ptr<Part>> parts_;
    DeclaredSpellings declared_;
    std::vector<const DeclaredSpellings*> dictionaries_;
};

}  // namespace zandrel::cli
