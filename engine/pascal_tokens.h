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

private:
    enum class OpenComment : std::uint8_t { None, Brace, Paren };

    bool LoadNextLine();
    std::string_view LineAt(std::int32_t index);
    PascalToken ReadToken();
    PascalToken ReadWord(std::size_t start);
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
    std::string scratch_;  // the current line of a source that makes its lines on request
    std::string_view line_;
    std::size_t pos_ = 0;
    OpenComment open_ = OpenComment::None;
    PascalTokenKind openKind_ = PascalTokenKind::Comment;
    std::int32_t commentLine_ = 0;
};

}  // namespace zandrel
