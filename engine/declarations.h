// Where a source declares names, read token by token. The compiler keeps
// the spelling of some names and programs see it (class and type names,
// enumeration members, published properties, exported symbols, unit names
// looked up as files), so formatting leaves every name at its declaration
// as written. The reader also tells where a directive word (forward,
// external, private, protected, public, published) acts as a keyword and
// where it is a name.
//
// Fed every token in order by a layout's token output, it keeps a little
// state of its own and allocates nothing per token.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zandrel {

class DeclarationReader {
public:
    DeclarationReader();

    // Whether the directive word with reserved-word id (a word for which
    // IsDirectiveWord holds) acts as a keyword at the place of the next
    // token: a routine's directive, a variable's, or a visibility section
    // of a class, object or record body. Elsewhere it is a name.
    // Out of the way of the engine's loop, which asks rarely.
    [[gnu::noinline]] bool DirectiveIsKeyword(int id) const;

    // Reads a word: its text and the id of the reserved word it is (0 for
    // an identifier or a number, and for a directive word that acts as no
    // keyword), and what follows it on its line. True when the word is a
    // name at its declaration, or one the compiler reads by its spelling
    // elsewhere (uses and exports clauses, the names after "name" and
    // "index" of an external routine). What follows tells a declaration
    // from a statement where a file starts with either, as an include file
    // may, and a word that says what the name after it is from a name
    // ("out Value: T" but "Out: Text").
    bool Word(std::string_view text, int id, std::string_view following = {}) {
        // Most words stand in statements, where only a block's keywords count.
        if (inCode_ && !inAsm_ && !OpensOrEndsBlock(id)) return false;
        return ReadWord(text, id, following);
    }
    // Of a word Word told true for: whether it declares its name, rather
    // than name what the compiler reads by its spelling (a unit of a uses
    // clause, an exported routine, an external name, the type a method
    // heading qualifies).
    bool Declares() const { return declares_; }
    // Reads one character of an operator token, or a bracket.
    void Symbol(char c) {
        if (!inCode_) ReadSymbol(c);
    }
    // Reads a string literal or a character constant.
    void Literal();

private:
    enum class Kind : std::uint8_t;
    enum class Phase : std::uint8_t;
    enum class Section : std::uint8_t;
    // A list the reader is in: a declaration part, a body, parameters...
    struct Context {
        Kind kind;
        Phase phase;
        Section section;
        std::int32_t depth;    // the bracket depth its items stand at
        std::int32_t items;    // declarations read in its section so far
        std::int32_t nesting;  // of a code block: its open begin, case, try and asm
    };

    // begin, case, try, asm and end, by their ids.
    static bool OpensOrEndsBlock(int id) {
        constexpr std::uint64_t kBlockWords =
            std::uint64_t{1} << 9 | std::uint64_t{1} << 10 | std::uint64_t{1} << 62 | std::uint64_t{1} << 7 |
            std::uint64_t{1} << 19;
        return id < 64 && ((kBlockWords >> id) & 1) != 0;
    }
    // The readings outside statements, kept out of the token output's code
    // and each built as one function (1% fewer instructions in callgrind).
    [[gnu::noinline, gnu::flatten]] bool ReadWord(std::string_view text, int id, std::string_view following);
    [[gnu::noinline, gnu::flatten]] void ReadSymbol(char c);
    Context& Top() { return contexts_[depthOfLists_]; }
    const Context& Top() const { return contexts_[depthOfLists_]; }
    void Push(Kind kind, Phase phase);
    void PushNames(bool readBySpelling);
    void Pop();
    bool InBody() const;
    bool AtItemStart() const;
    bool ReadInCode(int id);
    bool ReadInList(std::string_view text, int id, std::string_view following);
    bool ReadAtItemStart(std::string_view text, int id, std::string_view following);
    bool ReadInDirectives(std::string_view text, int id, std::string_view following);
    bool ReadInRest(std::string_view text, int id);
    bool StartsNewItem(int id) const;
    bool ReadClassHeader(std::string_view text, int id, std::string_view following);
    void EndItem();

    // The lists the reader is in, the innermost last. Lists nested deeper
    // than it holds are read as the deepest it holds: names in them may be
    // taken for what they are not, which changes how they are spelled and
    // nothing else.
    std::array<Context, 48> contexts_{};
    std::size_t depthOfLists_ = 0;  // the innermost list's index
    std::size_t overflow_ = 0;      // lists opened beyond the deepest held
    std::int32_t depth_ = 0;  // brackets open
    char lastSymbol_ = 0;     // the token before the current one, when a symbol
    int lastId_ = -1;         // and when a word, its id
    bool lastWasWord_ = false;
    bool nameFollows_ = false;  // after "name" or "index" of an external routine
    bool inAsm_ = false;        // in an assembler block, which ends at the next "end"
    bool inCode_ = false;       // the innermost list is a block of statements
    bool namesReadBySpelling_ = false;  // the clause of names open is a uses, exports, requires or contains
    bool byName_ = false;    // the word read names what is declared elsewhere
    bool declares_ = false;  // the word read declares its name
};

// Whether id is one of the reserved words that act as keywords only in
// some places: forward, external, private, protected, public, published.
constexpr bool IsDirectiveWord(int id) { return id == 22 || id == 26 || id == 46 || (id >= 50 && id <= 52); }

}  // namespace zandrel
