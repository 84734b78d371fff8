#include "cli/spellings_as_declared.h"

#include <algorithm>

#include "engine/folded_text.h"
#include "engine/hash_index.h"
#include "engine/normalizer.h"

namespace zandrel::cli {
namespace {

// A file's declarations as the engine tells them, each spelling once.
class FileReading final : public DeclarationSink {
public:
    FileReading(PackedWords& spellings, std::vector<std::int32_t>& lines) : spellings_(spellings), lines_(lines) {}

    void Declared(std::string_view spelling, std::int32_t line) override {
        const std::uint64_t hash = FoldedHash(spelling);
        const auto next = static_cast<std::uint32_t>(spellings_.Count());
        const auto same = [&](std::uint32_t n) {
            const std::string_view known = spellings_.Word(n);
            return known.size() == spelling.size() && folded::SameBytes(known.data(), spelling.data(), spelling.size());
        };
        if (seen_.Insert(hash, next, same) != next) return;
        spellings_.Add(spelling, hash);
        lines_.push_back(line + 1);
    }

private:
    PackedWords& spellings_;
    std::vector<std::int32_t>& lines_;
    HashIndex seen_;
};

}  // namespace

// Every file is given the one table; the run's own cache keeps what it
// looked up.
class SpellingsAsDeclared::FileView final : public FileSpellings {
public:
    explicit FileView(std::vector<const DeclaredSpellings*> tables) : spellings_(std::move(tables)) {}

    const std::string* Find(std::string_view word, std::uint64_t hash) const override {
        return spellings_.Find(word, hash);
    }
    const std::string& Add(std::string word, std::uint64_t hash) override {
        return spellings_.Add(std::move(word), hash);
    }
    bool PicksUp() const override { return false; }
    // Its spellings depend on no other file's formatting.
    bool AsRead() const override { return true; }

private:
    SpelledAsDeclared spellings_;
};

SpellingsAsDeclared::SpellingsAsDeclared(std::size_t files, bool keepPlaces)
    : keepPlaces_(keepPlaces), files_(keepPlaces ? files : 0) {}

SpellingsAsDeclared::Part& SpellingsAsDeclared::PartOfThisThread() {
    const std::lock_guard lock(partsLock_);
    const std::thread::id self = std::this_thread::get_id();
    for (const std::unique_ptr<Part>& part : parts_)
        if (part->Reader == self) return *part;
    parts_.push_back(std::make_unique<Part>());
    parts_.back()->Reader = self;
    return *parts_.back();
}

void SpellingsAsDeclared::Read(std::size_t file, const LineSource& lines, const TFormatOptions& options) {
    if (keepPlaces_) {
        FileDeclarations& declarations = files_[file];
        FileReading reading(declarations.Spellings, declarations.Lines);
        return CollectDeclarations(lines, options, reading);
    }
    Part& part = PartOfThisThread();
    FileDeclarations& declarations = part.File;
    declarations.Spellings.Clear();
    declarations.Lines.clear();
    FileReading reading(declarations.Spellings, declarations.Lines);
    CollectDeclarations(lines, options, reading);
    for (std::size_t i = 0; i < declarations.Spellings.Count(); ++i)
        part.Spellings.Add(declarations.Spellings.Word(i), declarations.Spellings.Hashes[i]);
}

// The table holds the same spellings in whatever order the files are merged;
// the largest part is taken as it is.
void SpellingsAsDeclared::Merge(unsigned /*threads*/) {
    for (const FileDeclarations& file : files_)
        for (std::size_t i = 0; i < file.Spellings.Count(); ++i)
            declared_.Add(file.Spellings.Word(i), file.Spellings.Hashes[i]);
    std::sort(parts_.begin(), parts_.end(), [](const std::unique_ptr<Part>& a, const std::unique_ptr<Part>& b) {
        return a->Spellings.Count() > b->Spellings.Count();
    });
    for (std::unique_ptr<Part>& part : parts_) {
        if (declared_.Count() == 0) declared_ = std::move(part->Spellings);
        else declared_.AddAll(part->Spellings);
        part.reset();
    }
    parts_.clear();
    declared_.ShrinkToFit();
    if (!keepPlaces_) std::vector<FileDeclarations>().swap(files_);
}

std::unique_ptr<FileSpellings> SpellingsAsDeclared::For(std::size_t /*file*/) const {
    std::vector<const DeclaredSpellings*> tables{&declared_};
    tables.insert(tables.end(), dictionaries_.begin(), dictionaries_.end());
    return std::make_unique<FileView>(std::move(tables));
}

std::vector<SpellingsAsDeclared::Place> SpellingsAsDeclared::PlacesOfSeveral() const {
    std::vector<Place> places;
    for (std::size_t file = 0; file < files_.size(); ++file) {
        const FileDeclarations& declarations = files_[file];
        for (std::size_t i = 0; i < declarations.Spellings.Count(); ++i) {
            const std::string_view spelling = declarations.Spellings.Word(i);
            if (declared_.Find(spelling, declarations.Spellings.Hashes[i]).Several)
                places.push_back(Place{spelling, file, declarations.Lines[i]});
        }
    }
    return places;
}

}  // namespace zandrel::cli
