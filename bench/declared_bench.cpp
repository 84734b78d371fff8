// Identifiers spelled as declared, on a hand-formatted tree (the Free Pascal
// packages by default), in the modern layout with the shipped dictionary:
//
// - the share of identifier tokens that formatting re-spells, each checked
//   to take the one spelling its name is declared with, and every
//   declaration checked to stay as written;
// - for a sample of files, whether each formatted alone against the tree's
//   dictionary gives the bytes the whole tree gives it;
// - zandrel-fmt's time at -j 1: the declaration pass (what --build-dictionary
//   does) against the rest of a check of the tree.
//
//   declared_bench [TREE]
#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/child_process.h"
#include "bench/corpus.h"
#include "cli/file_formatter.h"
#include "cli/file_work.h"
#include "cli/line_list_view.h"
#include "cli/parallel_batch.h"
#include "cli/spellings_as_declared.h"
#include "engine/normalizer.h"
#include "engine/pascal_numbers.h"
#include "engine/pascal_tokens.h"
#include "engine/reserved_words.h"
#include "platform/exceptions.h"
#include "settings/words_file.h"

namespace {

using namespace zandrel;
using zandrel::bench::CorpusFile;

TFormatOptions Options(bool identifiers) {
    TFormatOptions options = DefaultOptions();
    options.Layout = TLayout::Modern;
    options.CorrectIdentifiers = identifiers;
    return options;
}

std::vector<std::string> Format(const CorpusFile& file, SpellingSource& spellings, bool identifiers) {
    const cli::FormatOutcome outcome = cli::FormatSource(file.Lines, Options(identifiers), spellings, false);
    return std::vector<std::string>(outcome.Output.begin(), outcome.Output.end());
}

// The names a text declares, in order, as written.
class Declarations final : public DeclarationSink {
public:
    void Declared(std::string_view spelling, std::int32_t line) override {
        (void)line;  // results may have fewer empty lines
        Names.emplace_back(spelling);
    }
    std::vector<std::string> Names;
};

std::vector<std::string> DeclarationsOf(const std::vector<std::string>& lines) {
    Declarations declarations;
    CollectDeclarations(VectorLineSource(lines), Options(true), declarations);
    return declarations.Names;
}

struct Spelling {
    std::size_t Identifiers = 0;   // identifier tokens of the sources
    std::size_t Respelled = 0;     // of them, spelled otherwise by formatting
    std::size_t NotDeclared = 0;   // re-spelled to other than their declared spelling
    std::size_t FilesWithDeclarationsChanged = 0;
    std::map<std::string, std::size_t> ByName;  // re-spellings by the spelling taken
    void Add(const Spelling& other) {
        Identifiers += other.Identifiers;
        Respelled += other.Respelled;
        NotDeclared += other.NotDeclared;
        FilesWithDeclarationsChanged += other.FilesWithDeclarationsChanged;
        for (const auto& [name, count] : other.ByName) ByName[name] += count;
    }
};

// The tokens of the result with identifiers left as written and of the one
// with them spelled as declared differ only where an identifier was
// re-spelled.
Spelling CompareSpellings(const CorpusFile& file, SpellingSource& declared) {
    IdentifierDictionary unused;
    const std::vector<std::string> asWritten = Format(file, unused, false);
    const std::vector<std::string> respelled = Format(file, declared, true);
    Spelling spelling;
    const VectorLineSource source(file.Lines), plain(asWritten), result(respelled);
    PascalTokenReader sourceTokens(source), plainTokens(plain), resultTokens(result);
    for (;;) {
        const PascalToken original = sourceTokens.Next();
        const PascalToken left = plainTokens.Next();
        const PascalToken right = resultTokens.Next();
        if (original.Kind == PascalTokenKind::End || left.Kind == PascalTokenKind::End ||
            right.Kind == PascalTokenKind::End)
            break;
        if (original.Kind != PascalTokenKind::Word || LookupReservedWord(original.Text) != 0 ||
            ReadsAsNumber(original.Text))
            continue;
        ++spelling.Identifiers;
        if (left.Text == right.Text) continue;
        ++spelling.Respelled;
        const std::string* taken = declared.Find(left.Text);
        if (taken == nullptr || *taken != right.Text) ++spelling.NotDeclared;
        ++spelling.ByName[std::string(right.Text)];
    }
    const std::vector<std::string> before = DeclarationsOf(file.Lines), after = DeclarationsOf(respelled);
    if (before != after) {
        ++spelling.FilesWithDeclarationsChanged;
        const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
        std::printf("  declaration re-spelled: %s: %s -> %s\n", file.Path.c_str(),
                    differ.first == before.end() ? "" : differ.first->c_str(),
                    differ.second == after.end() ? "" : differ.second->c_str());
    }
    return spelling;
}

// Runs work(i) for every file on all cores.
template <typename Work>
void ForEachFile(std::size_t count, Work work) {
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back([&] {
            for (std::size_t i = next++; i < count; i = next++) work(i);
        });
    for (std::thread& thread : threads) thread.join();
}

DeclaredSpellings ReadDictionary(const std::string& path) {
    DeclaredSpellings table;
    try {
        ForEachDictionaryEntry(path, [&](std::string_view entry) { table.Add(entry); });
    } catch (const Exception&) {
        std::fprintf(stderr, "no shipped dictionary at %s: none used\n", path.c_str());
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string tree = argc > 1 ? argv[1] : std::string(bench::kCorpusRoot) + "/packages";
    const std::vector<CorpusFile> files = bench::LoadCorpus(tree);
    if (files.empty()) {
        std::fprintf(stderr, "no sources below %s\n", tree.c_str());
        return 1;
    }
    const DeclaredSpellings shipped = ReadDictionary(ZANDREL_SHIPPED_DICTIONARY);
    std::printf("build: %s\ntree: %s, %zu files; shipped dictionary: %zu names\n\n", ZANDREL_BENCH_BUILD, tree.c_str(),
                files.size(), shipped.Count());

    // The whole tree, as one call formats it.
    cli::SpellingsAsDeclared whole(files.size());
    whole.AddDictionary(shipped);
    ForEachFile(files.size(), [&](std::size_t i) { whole.Read(i, VectorLineSource(files[i].Lines), Options(true)); });
    whole.Merge(1);
    std::vector<Spelling> perFile(files.size());
    std::vector<std::vector<std::string>> results(files.size());
    ForEachFile(files.size(), [&](std::size_t i) {
        const auto view = whole.For(i);
        perFile[i] = CompareSpellings(files[i], *view);
        results[i] = Format(files[i], *view, true);
    });
    Spelling total;
    for (const Spelling& spelling : perFile) total.Add(spelling);
    std::printf("identifier tokens: %zu; re-spelled: %zu (%.2f%%)\n", total.Identifiers, total.Respelled,
                100.0 * total.Respelled / std::max<std::size_t>(1, total.Identifiers));
    std::printf("  re-spelled to other than their name's declared spelling: %zu\n", total.NotDeclared);
    std::printf("  files whose declarations formatting re-spelled: %zu\n", total.FilesWithDeclarationsChanged);
    std::vector<std::pair<std::size_t, std::string>> names;
    for (const auto& [name, count] : total.ByName) names.emplace_back(count, name);
    std::sort(names.rbegin(), names.rend());
    std::printf("  most re-spelled:");
    const std::size_t shown = std::min<std::size_t>(10, names.size());
    for (std::size_t i = 0; i < shown; ++i)
        std::printf(" %s %zu%s", names[i].second.c_str(), names[i].first, i + 1 < shown ? "," : "");
    std::printf("\n\n");

    // The tree's dictionary as --build-dictionary writes it: its names with
    // one declared spelling, and with --several-spellings the others too.
    DeclaredSpellings leftOut, several;
    const DeclaredSpellings& declared = whole.Declared();
    for (std::size_t name = 0; name < declared.Count(); ++name) {
        for (const std::string_view spelling : declared.SpellingsOf(name)) several.Add(spelling, declared.HashOf(name));
        if (!declared.HasSeveral(name)) leftOut.Add(declared.SpellingsOf(name).front(), declared.HashOf(name));
    }
    const std::size_t step = std::max<std::size_t>(1, files.size() / 200);
    for (const auto& [dictionary, name] :
         {std::pair{&leftOut, "names with several spellings left out"}, std::pair{&several, "--several-spellings"}}) {
        std::size_t sampled = 0, same = 0;
        for (std::size_t i = 0; i < files.size(); i += step) {
            cli::SpellingsAsDeclared alone(1);
            alone.AddDictionary(shipped);
            alone.AddDictionary(*dictionary);
            alone.Read(0, VectorLineSource(files[i].Lines), Options(true));
            alone.Merge(1);
            ++sampled;
            if (Format(files[i], *alone.For(0), true) == results[i]) ++same;
        }
        std::printf("files alone against the tree's dictionary (%s) giving the tree's bytes: %zu of %zu sampled\n",
                    name, same, sampled);
    }
    std::printf("\n");

    // One job, as zandrel-fmt's check of the tree works: the declaration
    // pass (each file read and its declarations collected, then merged),
    // and the formatting (each file read again, formatted to its fixed
    // point against the frozen table, checked against its source). Best of
    // three of each, taken in turns.
    std::vector<std::string> paths;
    for (const CorpusFile& file : files) paths.push_back(file.Path);
    const TFormatOptions options = Options(true);
    const std::vector<const TFormatOptions*> optionsOf(paths.size(), &options);
    double pass = 1e9, formatting = 1e9;
    for (int round = 0; round < 3; ++round) {
        const auto start = std::chrono::steady_clock::now();
        cli::SpellingsAsDeclared timed(paths.size());
        timed.AddDictionary(shipped);
        cli::ReadFirstPass(paths, optionsOf, 1, timed);
        timed.Merge(1);
        const auto read = std::chrono::steady_clock::now();
        cli::FileFormatter formatter(options, false);
        cli::FileWork work;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            work.Path = paths[i];
            cli::ReadAndFormat(work, formatter, *timed.For(i));
        }
        const auto done = std::chrono::steady_clock::now();
        pass = std::min(pass, std::chrono::duration<double>(read - start).count());
        formatting = std::min(formatting, std::chrono::duration<double>(done - read).count());
    }
    std::printf("one job, best of 3: declaration pass %.2f s, formatting and checking %.2f s\n", pass, formatting);
    std::printf("  the pass adds %.1f%% to the call (target: at most 30%%)\n", 100.0 * pass / formatting);

    // zandrel-fmt itself, one job: a check with identifiers spelled as
    // declared against one that leaves them as written.
    const std::string formatter = ZANDREL_FMT;
    double spelled = 1e9, asWritten = 1e9;
    for (int round = 0; round < 3; ++round) {
        spelled = std::min(spelled, bench::RunChild({formatter, "-q", "-j", "1", "--settings", "/dev/null",
                                                       "--check", "--layout", "modern", tree})
                                          .Seconds);
        asWritten = std::min(asWritten, bench::RunChild({formatter, "-q", "-j", "1", "--settings", "/dev/null",
                                                         "--check", "--layout", "modern", "--no-identifiers", tree})
                                            .Seconds);
    }
    std::printf("zandrel-fmt --check -j 1, best of 3: %.2f s; with identifiers as written %.2f s, ratio %.2f\n",
                spelled, asWritten, spelled / asWritten);
    return 0;
}
