// A Pascal token reader over a sequence of lines, used to check that a result
// holds the same tokens as its input. Lenient: any bytes give tokens, none lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/multiline_strings.h"
#include "platform/line_source.h"

namespace zandrel {

enum class PascalTokenKind : std::uint8_t {
    End,        // no more tokens
    Word,       // identifier or reserved word; also runs of bytes with no Pascal meaning
    Number,     // 12, 1.5e-3, $FF, %1010, &17
    String,     // '...' with doubled quotes, one left open ending at its line end;
                // `...`; a literal over lines comes as one piece per line
    Character,  // #13, #$0D
    Symbol,     // := <= >= <> << >> >< .. ... (. .) ** += -= *= /= @@ or a single character
    Comment,    // { }, (* *), //
    Directive,  // {$ }, (*$ *)
};

struct PascalToken {
    PascalTokenKind Kind = PascalTokenKind::End;
    // A view into the reader's current line: valid until the next call of Next.
    // A comment, directive or string over several lines comes as one piece
    // per line.
    std::string_view Text;
    // 1-based line the token starts on, for every piece of a token over lines
    // the line it opens on; past the last line for End.
    std::int32_t Line = 0;
    // A piece whose closing delimiter is on a later line.
    bool Continues = false;
};

// Reads the tokens of lines one by one. Blanks (space, tab, CR, LF) between
// tokens only separate them. Bytes outside the Pascal alphabet (>= 128,
// control characters, "!", "\"", "?", "\\", "|", "~", "$", "%", "&" not
// starting a number, "`" opening no literal) are parts of words, as the
// formatter treats them.
class PascalTokenReader {
public:
    // The reader keeps a reference: lines must outlive it and stay unchanged.
    explicit PascalTokenReader(const LineSource& lines);

    PascalToken Next();

private:
    // The token over lines being read.
    enum class Open : std::uint8_t { None, Brace, Paren, Literal };

    bool LoadNextLine();
    PascalToken ReadToken();
    PascalToken ReadWord(std::size_t start);
    PascalToken ReadString(std::size_t start);
    PascalToken ReadLiteral(std::size_t start, std::size_t openerLength, const LiteralEnd& end);
    PascalToken ReadLiteralRest();
    PascalToken ReadCharacter(std::size_t start);
    PascalToken ReadSymbol(std::size_t start);
    PascalToken OpenCommentAt(std::size_t start, std::size_t bodyStart, Open kind);
    PascalToken ReadCommentRest(std::size_t start);
    PascalToken Make(PascalTokenKind kind, std::size_t start, std::size_t end, bool continues = false);
    // Whether a literal over lines opens at line_[at], and where it ends.
    bool LiteralOpensAt(std::size_t at, std::size_t& openerLength, LiteralEnd& end);

    const LineSource& lines_;
    std::int32_t count_ = 0;
    std::int32_t lineIndex_ = -1;
    std::string scratch_;  // the current line of a source that makes its lines on request
    std::string_view line_;
    std::size_t pos_ = 0;
    Open open_ = Open::None;
    PascalTokenKind openKind_ = PascalTokenKind::Comment;
    std::int32_t openLine_ = 0;
    LiteralEnd literalEnd_;
    MultiLineStrings literals_;
};

}  // namespace zandrel
