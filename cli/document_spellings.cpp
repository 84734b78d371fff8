#include "cli/document_spellings.h"

#include <cstdio>

#include "cli/spellings_as_declared.h"
#include "engine/spellings_over.h"
#include "platform/exceptions.h"
#include "settings/words_file.h"

namespace zandrel::cli {
namespace {

void Warn(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

// The document's declarations with its dictionaries, and the view of them
// it is formatted against.
class DeclaredForDocument final : public SpellingSource {
public:
    DeclaredForDocument() : declared_(1) {}
    SpellingsAsDeclared& Declared() { return declared_; }
    void Freeze() {
        declared_.Merge(1);
        view_ = declared_.For(0);
    }

    const std::string* Find(std::string_view word, std::uint64_t hash) const override {
        return view_->Find(word, hash);
    }
    const std::string& Add(std::string word, std::uint64_t hash) override { return view_->Add(std::move(word), hash); }
    bool PicksUp() const override { return false; }

private:
    SpellingsAsDeclared declared_;
    std::unique_ptr<FileSpellings> view_;
};

}  // namespace

DocumentSpellings::DocumentSpellings(const CommandLine& commandLine, std::string executablePath)
    : commandLine_(commandLine), executablePath_(std::move(executablePath)), shelf_(Warn) {}

std::unique_ptr<SpellingSource> DocumentSpellings::For(const std::string& path, OptionSources& sources,
                                                       const TFormatOptions& options, const LineSource& lines) {
    if (!SpellsAsDeclared(options)) return std::make_unique<SpellingsOver>(ClassicDictionary());
    auto spellings = std::make_unique<DeclaredForDocument>();
    for (const std::string& file : DictionariesOf(path, sources, commandLine_, executablePath_))
        spellings->Declared().AddDictionary(shelf_.Get(file));
    spellings->Declared().Read(0, lines, options);
    spellings->Freeze();
    return spellings;
}

// Read when a document first needs it: a server whose documents all spell
// as declared reads no dictionary it was not pointed to.
const IdentifierDictionary& DocumentSpellings::ClassicDictionary() {
    std::call_once(classicRead_, [this] {
        const std::string path =
            commandLine_.DictionaryPath ? *commandLine_.DictionaryPath : DictionaryPath(executablePath_);
        try {
            LoadDictionary(path, classic_);
        } catch (const Exception& error) {
            Warn("zandrel-fmt: warning: " + error.Message() + "; starting with an empty dictionary");
        }
    });
    return classic_;
}

}  // namespace zandrel::cli
