// The modern layout's token output and blank rules: binary operators and
// assignments with a blank each side; separators with one after; unary
// signs, "@", a prefix "^", "." and ".." attached; generic lists and write
// formats without blanks; no blank after an opening bracket; the blanks
// before a string or comment as the source has them.
#include <algorithm>
#include <array>

#include "engine/char_classes.h"
#include "engine/format_run.h"
#include "engine/modern_layout.h"
#include "engine/pascal_numbers.h"
#include "engine/reserved_words.h"

namespace zandrel {
namespace {

ModernState& M(FormatRun& run) { return run.State.Modern; }

bool IsLineBlank(char c) { return c == ' ' || c == '\t'; }

void DropTrailingBlanks(FormatRun& run) {
    LineBuffer& out = run.State.OutLine;
    std::size_t size = out.size();
    while (size > 0 && IsLineBlank(out[size - 1])) --size;
    out.resize(size);
}

// The blanks the scan line has right before position (0-based).
std::string_view SourceBlanksBefore(const RunState& state, std::size_t position) {
    const std::string_view line = state.ScanLine.View();
    std::size_t start = std::min(position, line.size());
    while (start > 0 && IsLineBlank(line[start - 1])) --start;
    return line.substr(start, std::min(position, line.size()) - start);
}

// Whatever follows the previous token is attached to it.
bool Attaches(ModernPrev prev) { return prev == ModernPrev::Open || prev == ModernPrev::Sticky; }

// After these keywords "(" is attached: interface(IUnknown), class(TBase),
// procedure(Sender: TObject), string(P).
bool KeywordTakesBlankBeforeBracket(int id, ModernWord word) {
    switch (id) {
    case id::Interface: case id::Class: case id::Object: case id::Procedure: case id::Function:
    case id::Constructor: case id::Destructor: case id::String: case id::Array: case id::File:
    case id::Inherited: case id::Record: case id::Packed: case id::Set:
        return false;
    default: break;
    }
    switch (word) {
    case ModernWord::Dispinterface: case ModernWord::Specialize: case ModernWord::Operator:
    case ModernWord::Sealed: case ModernWord::Abstract: case ModernWord::Helper:
        return false;
    default: return true;
    }
}

void AppendInKeywordCase(FormatRun& run, int id, std::string_view written) {
    if (id != 0) return AppendOut(run, ReservedWordInCase(run, id, run.State.CurrentWord.View()));
    const std::uint8_t wordCase = run.Options.WordsCorrecting;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const char c = written[i];
        switch (wordCase) {
        case CaseNone: AppendOut(run, c); break;
        case CaseLower: AppendOut(run, AsciiLower(c)); break;
        case CaseUpper: AppendOut(run, AsciiUpper(c)); break;
        default: AppendOut(run, i == 0 ? AsciiUpper(c) : AsciiLower(c)); break;
        }
    }
}

void BlankBeforeWord(FormatRun& run, bool keyword) {
    const RunState& state = run.State;
    const ModernState& m = state.Modern;
    if (state.OutLine.empty() || OutLineEndsWith(run, ' ')) return;
    // Two words never meet; a backquote there closed a literal the word
    // follows as written.
    if ((IsWordByte(state.OutLine.back()) && state.OutLine.back() != '`') ||
        (!Attaches(m.Prev) &&
         (m.WordAfterBlank || (keyword && (OutLineEndsWith(run, ')') || OutLineEndsWith(run, ']'))))))
        AppendOut(run, ' ');
}

void NotePrevWord(FormatRun& run, ModernPrev prev, int id, ModernWord word, bool keyword) {
    ModernState& m = M(run);
    m.Prev = prev;
    m.PrevKeyword = static_cast<std::uint8_t>(id);
    m.PrevModernWord = word;
    m.PrevKeywordTakesBlank = keyword && KeywordTakesBlankBeforeBracket(id, word);
    m.PrevIsName = false;
    m.PrevWordIsWrite = false;
}

void NotePrevSymbol(FormatRun& run, ModernPrev prev) {
    ModernState& m = M(run);
    m.Prev = prev;
    m.PrevKeyword = 0;
    m.PrevModernWord = ModernWord::None;
    m.PrevKeywordTakesBlank = false;
    m.PrevIsName = false;
    m.PrevWordIsWrite = false;
}

// A sign, "@" or a prefix "^": attached to what follows, and to an opening
// bracket before it.
void EmitUnary(FormatRun& run, std::string_view symbol) {
    const RunState& state = run.State;
    if (!state.OutLine.empty() && !OutLineEndsWith(run, ' ') && !Attaches(state.Modern.Prev)) AppendOut(run, ' ');
    AppendOut(run, symbol);
    NotePrevSymbol(run, ModernPrev::Sticky);
}

void EmitAttached(FormatRun& run, std::string_view symbol, ModernPrev after) {
    DropTrailingBlanks(run);
    AppendOut(run, symbol);
    NotePrevSymbol(run, after);
}

// What a symbol is to the blank rules, told by its characters: the
// symbols come once per token, and comparing each with a list of texts
// cost a fifth of a modern run.
enum class SymbolKind : std::uint8_t {
    Binary, Separator, Sign, At, Caret, Dot, Hash, Colon, Less, Greater, Other
};

SymbolKind KindOf(std::string_view symbol) {
    const char c = symbol[0];
    if (symbol.size() == 2) {
        const char d = symbol[1];
        if (c == '.' && d == '.') return SymbolKind::Dot;
        if (c == '@' && d == '@') return SymbolKind::At;
        if (c == '>' && d == '>') return SymbolKind::Greater;  // a shift, or the ends of two generic lists
        const bool assigns = d == '=' && (c == ':' || c == '<' || c == '>' || c == '+' || c == '-' || c == '*' || c == '/');
        const bool pair = (c == '<' && (d == '>' || d == '<')) || (c == '>' && d == '<') || (c == '*' && d == '*');
        return assigns || pair ? SymbolKind::Binary : SymbolKind::Other;
    }
    switch (c) {
    case '=': case '*': case '/': return SymbolKind::Binary;
    case ',': case ';': return SymbolKind::Separator;
    case '-': case '+': return SymbolKind::Sign;
    case '@': return SymbolKind::At;
    case '^': return SymbolKind::Caret;
    case '.': return SymbolKind::Dot;
    case '#': return SymbolKind::Hash;
    case ':': return SymbolKind::Colon;
    case '<': return SymbolKind::Less;
    case '>': return SymbolKind::Greater;
    default: return SymbolKind::Other;
    }
}

// One blank each side of an operator; one after a separator. The blank a
// form starts with stands for the one the line ends with, and goes at the
// start of a line or after an opening bracket.
void EmitForm(FormatRun& run, std::string_view symbol, bool binary) {
    const RunState& state = run.State;
    // "(" and "*" would open a comment.
    if (binary && !state.OutLine.empty() && !OutLineEndsWith(run, ' ') &&
        (state.Modern.Prev != ModernPrev::Open || symbol.front() == '*'))
        AppendOut(run, ' ');
    if (!binary) DropTrailingBlanks(run);
    AppendOut(run, symbol);
    AppendOut(run, ' ');
    NotePrevSymbol(run, ModernPrev::Other);
}

// The scan line's position (0-based) just after a piece of the operator
// token being emitted.
std::size_t PositionAfterPiece(const RunState& state, std::size_t pieceEnd) {
    const std::size_t tokenEnd = state.ScanPos - 1;
    const std::size_t rest = state.Token.size() - pieceEnd;
    return tokenEnd >= rest ? tokenEnd - rest : 0;
}

bool OpensGenericList(const FormatRun& run, std::size_t pieceEnd) {
    const RunState& state = run.State;
    if (!state.Modern.PrevIsName) return false;
    const std::size_t after = PositionAfterPiece(state, pieceEnd);
    // TList<Integer> is written against its name, a comparison a < b is
    // not; but the name a type declaration declares cannot be compared.
    if (after < 2 || (IsLineBlank(state.ScanLine[after - 2]) && !ModernDeclaresTypeName(run))) return false;
    return GenericListFollows(state, after);
}

void EmitSymbol(FormatRun& run, std::string_view symbol, std::size_t pieceEnd) {
    ModernState& m = M(run);
    const ModernPrev prev = m.Prev;
    const bool declaresOperator = m.PrevModernWord == ModernWord::Operator;
    ReadModernSymbol(run, symbol);
    if (declaresOperator) return EmitForm(run, symbol, true);  // operator + (A, B: T): T
    switch (KindOf(symbol)) {
    case SymbolKind::Binary: return EmitForm(run, symbol, true);
    case SymbolKind::Separator: return EmitForm(run, symbol, false);
    case SymbolKind::Sign:
        if (prev == ModernPrev::Operand) return EmitForm(run, symbol, true);
        return EmitUnary(run, symbol);
    case SymbolKind::At: return EmitUnary(run, symbol);
    case SymbolKind::Caret:
        if (prev == ModernPrev::Operand) return EmitAttached(run, symbol, ModernPrev::Operand);
        return EmitUnary(run, symbol);
    case SymbolKind::Dot: return EmitAttached(run, symbol, ModernPrev::Sticky);
    case SymbolKind::Hash:
        AppendOut(run, symbol);
        return NotePrevSymbol(run, ModernPrev::Sticky);
    case SymbolKind::Colon:
        if (InModernWriteArguments(run)) return EmitAttached(run, symbol, ModernPrev::Sticky);
        return EmitForm(run, symbol, false);
    case SymbolKind::Less:
        if (!OpensGenericList(run, pieceEnd)) return EmitForm(run, symbol, true);
        EmitAttached(run, symbol, ModernPrev::Sticky);
        ++m.S.GenericDepth;
        return;
    case SymbolKind::Greater:
        if (m.S.GenericDepth == 0) return EmitForm(run, symbol, true);
        EmitAttached(run, symbol, ModernPrev::Operand);
        m.S.GenericDepth = std::max<std::int32_t>(m.S.GenericDepth - static_cast<std::int32_t>(symbol.size()), 0);
        return;
    case SymbolKind::Other: break;
    }
    AppendOut(run, symbol);
    NotePrevSymbol(run, ModernPrev::Other);
}

// The length of the Pascal symbol that starts text: two characters where
// they make one, else one.
std::size_t SymbolLength(std::string_view text) {
    static constexpr std::array<std::string_view, 14> kPairs = {":=", "<=", ">=", "<>", "..", "+=", "-=",
                                                                "*=", "/=", "**", "><", "<<", ">>", "@@"};
    if (text.size() >= 2) {
        for (const std::string_view pair : kPairs)
            if (text[0] == pair[0] && text[1] == pair[1]) return 2;
    }
    return 1;
}

}  // namespace

void EmitModernWord(FormatRun& run) {
    RunState& state = run.State;
    TrimCurrentWord(run);
    if (state.CurrentWord.empty()) return;
    const int writtenId = ClassifyToken(run, state.CurrentWord.View());
    const std::string_view text = state.CurrentWord.View();
    // As in the classic layout: a directive word is a name where it acts as
    // no directive, and a name at its declaration keeps its spelling.
    const int id = ReadWordDeclaration(run, writtenId);
    // A name at its declaration is no keyword, whatever word it is.
    ModernWord word = id == 0 ? LookupModernWord(text) : ModernWord::None;
    if (state.WordDeclared) word = ModernWord::None;
    const bool keyword = ReadModernWord(run, id, word, writtenId);
    BlankBeforeWord(run, keyword);
    if (keyword) {
        AppendInKeywordCase(run, id, text);
        NotePrevWord(run, id == id::Nil ? ModernPrev::Operand : ModernPrev::Other, id, word, true);
        return;
    }
    const bool isName = !ReadsAsNumber(text);
    const bool isWrite = isName && IsWriteRoutine(text);
    (void)CorrectIdentifier(run);
    if (state.Modern.S.UsesOpen) UsesHandler(run, 0);
    AppendOut(run, state.CurrentWord.View());
    NotePrevWord(run, ModernPrev::Operand, 0, ModernWord::None, false);
    state.Modern.PrevIsName = isName;
    state.Modern.PrevWordIsWrite = isWrite;
}

// The operator token is cut into Pascal's symbols, each with its blanks:
// ":=-1" is ":=" and "-".
void EmitModernOperator(FormatRun& run) {
    RunState& state = run.State;
    const std::string_view op = state.Token.View();
    for (std::size_t offset = 0; offset < op.size();) {
        const std::size_t length = SymbolLength(op.substr(offset));
        ClassifyToken(run, op.substr(offset, length));
        for (const char c : op.substr(offset, length)) state.Declarations.Symbol(c);
        EmitSymbol(run, op.substr(offset, length), offset + length);
        offset += length;
    }
}

void EmitModernBracket(FormatRun& run, char bracket) {
    ModernState& m = M(run);
    const bool blankAfterKeyword = bracket == '(' ? m.PrevKeywordTakesBlank : m.PrevKeyword == id::In;
    ReadModernBracket(run, bracket);
    if (bracket == '(' || bracket == '[') {
        if (blankAfterKeyword && !run.State.OutLine.empty() && !OutLineEndsWith(run, ' ')) AppendOut(run, ' ');
        NotePrevSymbol(run, ModernPrev::Open);
    } else {
        NotePrevSymbol(run, ModernPrev::Operand);
    }
}

void EmitModernLiteral(FormatRun& run) {
    RunState& state = run.State;
    ReadModernLiteral(run);
    if (!state.OutLine.empty()) {
        const std::string_view blanks = SourceBlanksBefore(state, state.ScanPos - 1);
        if (Attaches(state.Modern.Prev)) {
            DropTrailingBlanks(run);
        } else if (!blanks.empty()) {
            DropTrailingBlanks(run);
            AppendOut(run, blanks);
        }
    }
    NotePrevSymbol(run, ModernPrev::Operand);
}

void EmitModernComment(FormatRun& run, std::size_t start) {
    RunState& state = run.State;
    ModernLine& line = state.Modern.Line;
    const std::string_view scan = state.ScanLine.View();
    const bool directive = scan.substr(start).starts_with("{$") || scan.substr(start).starts_with("(*$");
    if (state.OutLine.empty() && !line.Started && !line.HadComment) line.DirectiveFirst = directive;
    line.HadComment = true;
    if (directive) {
        std::size_t nameStart = start + (scan[start] == '{' ? 2 : 3);
        std::size_t nameEnd = nameStart;
        while (nameEnd < scan.size() && ((scan[nameEnd] | 0x20) >= 'a' && (scan[nameEnd] | 0x20) <= 'z')) ++nameEnd;
        ReadModernDirective(run, scan.substr(nameStart, nameEnd - nameStart));
    }
    if (!state.OutLine.empty()) {
        const std::string_view blanks = SourceBlanksBefore(state, start);
        if (!blanks.empty()) {
            DropTrailingBlanks(run);
            AppendOut(run, blanks);
        }
    }
}

}  // namespace zandrel
