// A Pascal token reader over a sequence of lines, used to check that a result
// holds the same tokens as its input. Lenient: any bytes give tokens, none lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_source.h"
#include "platform/string_list.h"

namespace zandrel {

enum class PascalTokenKind : std::uint8_t {
    End,        // no more tokens
    Word,       // identifier or reserved word; also runs of bytes with no Pascal meaning
    Number,     // 12, 1.5e-3, $FF, %1010, &17
    String,     // '...' with doubled quotes; one left open ends at its line end
    Character,  // #13, #$0D
    Symbol,     // := <= >= <> .. ... (. .) ** += -= *= /= or a single character
    Comment,    // { }, (* *), //
    Directive,  // {$ }, (*$ *)
};

struct PascalToken {
    PascalTokenKind Kind = PascalTokenKind::End;
    // A view into the reader's current line: valid until the next call of Next.
    // A comment or directive over several lines comes as one piece per line.
    std::string_view Text;
    // 1-based line the token starts on, for every piece of a comment the line
    // it opens on; past the last line for End.
    std::int32_t Line = 0;
    // A comment or directive piece whose closing delimiter is on a later line.
    bool Continues = false;
};

// Length of the common start of two texts.
std::size_t CommonPrefixLength(std::string_view a, std::string_view b);

// Reads the tokens of lines one by one. Blanks (space, tab, CR, LF) between
// tokens only separate them. Bytes outside the Pascal alphabet (>= 128,
// control characters, "!", "\"", "?", "\\", "`", "|", "~", and "$", "%", "&"
// not starting a number) are parts of words, as the formatter treats them.
class PascalTokenReader {
public:
    // The reader keeps a reference: lines must outlive it and stay unchanged.
    explicit PascalTokenReader(const LineSource& lines);
    explicit PascalTokenReader(const std::vector<std::string>& lines);
    explicit PascalTokenReader(const TStringList& lines);

    PascalToken Next();

    // Passing over lines that read the same on two sides without making
    // their tokens. AtLineEnd: the current line holds no further token.
    bool AtLineEnd();
    // The next line, or false after the last; the reader does not move.
    bool PeekLine(std::string_view& text);
    // Moves this reader and twin past their next lines, which must read the
    // same (equal but for blanks at their ends, both readers in the same
    // state). Only strings and comments are followed, and on this side only:
    // they are the only tokens that change how later lines read.
    void PassLineWith(PascalTokenReader& twin);
    // Moves this reader and twin past the tokens that follow on their
    // current lines, without making them, as long as those are words equal
    // but for letter case or the same symbols: most tokens are. Stops before
    // any other pair, or where a line ends; false when it passed none.
    bool PassSameWordsAndSymbolsWith(PascalTokenReader& twin);
    // Moves this reader and twin past the text, over lines, that holds the
    // same tokens on both sides, without making them: most of it reads the
    // same byte for byte, but for blanks between tokens (line ends among
    // them) and the letter case of words. Both readers must be outside
    // comments. Stops where the texts part otherwise, or before a comment
    // that goes on to a later line, at the last place known to start a
    // token on both sides; false when it passed none.
    bool PassSameTextWith(PascalTokenReader& twin);

private:
    enum class OpenComment : std::uint8_t { None, Brace, Paren };

    bool LoadNextLine();
    // Line index as a view, whose bytes can be read in blocks of sixteen
    // past its end (sixteen::ReadablePast): a line held so near the end of
    // memory that they could not is copied into the padded line of the
    // slot not in use.
    std::string_view LineAt(std::int32_t index);
    // Line index of lines_ or source_ as held; a source that makes its lines
    // fills the scratch line of the slot not in use.
    std::string_view HeldLineAt(std::int32_t index);
    // The copy of such a line, out of the way of the common path.
    [[gnu::noinline, gnu::cold]] std::string_view PaddedCopy(std::string_view line);
    bool SkipToToken();
    void FollowLine();
    PascalToken ReadToken();
    PascalToken ReadWord(std::size_t start);
    PascalToken ReadNumberOrWord(std::size_t start, std::size_t numberEnd);
    PascalToken ReadString(std::size_t start);
    PascalToken ReadCharacter(std::size_t start);
    PascalToken ReadSymbol(std::size_t start);
    PascalToken OpenCommentAt(std::size_t start, std::size_t bodyStart, OpenComment kind);
    PascalToken ReadCommentRest(std::size_t start);
    PascalToken Make(PascalTokenKind kind, std::size_t start, std::size_t end, bool continues = false);

    const LineSource* source_ = nullptr;
    const std::vector<std::string>* lines_ = nullptr;
    const TStringList* list_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t lineIndex_ = -1;
    // Lines a source makes on request: the current one and the one peeked at
    // take turns.
    std::string scratch_[2];
    LineBuffer padded_[2];
    int peekSlot_ = 0;
    bool peeked_ = false;
    std::string_view line_;
    std::string_view peekLine_;
    std::size_t pos_ = 0;
    OpenComment open_ = OpenComment::None;
    PascalTokenKind openKind_ = PascalTokenKind::Comment;
    std::int32_t commentLine_ = 0;
    // Where PassSameTextWith last found the texts parting: up to there,
    // tokens are compared one by one.
    std::int32_t partedLine_ = -1;
    std::size_t partedPos_ = 0;
};

}  // namespace zandrel
