#include "engine/declarations.h"

#include <algorithm>
#include <array>

#include "engine/modern_words.h"
#include "engine/reserved_words.h"
#include "platform/ascii_case.h"

namespace zandrel {

// The lists a source is made of. Items of a declaration list stand at the
// bracket depth of the list; brackets opened inside an item belong to it.
enum class DeclarationReader::Kind : std::uint8_t {
    File,         // the declarations of a unit or program, and of the routines in it
    Body,         // a class, object or interface body, up to its "end"
    RecordBody,   // a record body, where a variant part may stand
    Variant,      // "( fields )" of a record's variant
    Parameters,   // "( params )" of a routine, "[ params ]" of a property
    Enumeration,  // "( members )"
    Generic,      // "< type parameters >"
    Names,        // a heading, uses, exports or label clause: every name in it up to ";"
    Code,         // a block of statements
};

enum class DeclarationReader::Phase : std::uint8_t {
    ItemStart,           // where an item of the list may start
    Names,               // after the first name of an item
    Rest,                // after ":" or "=": what the names are, up to the item's end
    ClassHeader,         // after "class", "interface" or "object": its parents, up to its body
    RecordHeader,        // after "record": "helper" or the body
    RoutineName,         // after "procedure", "function" and the like
    OperatorName,        // after "operator": the operator's symbols or name, up to its parameters
    RoutineRest,         // after the routine's parameters: its result, up to ";"
    Directives,          // after a routine heading's ";"
    DirectiveArgs,       // a directive's arguments, up to ";"
    PropertyName,        // after "property"
    PropertyIndex,       // after the property's name
    PropertyRest,        // after its type
    PropertyDirectives,  // after its ";": "default;" may follow
    VariantTag,          // after a record's "case"
    VariantTagRest,      // after the tag's name
    VariantLabels,       // after "of": the labels and their field lists
    VarDirective,        // a variable's directive ("cvar", "external", "public", "export"), up to ";"
};

enum class DeclarationReader::Section : std::uint8_t { None, Const, Type, Var };

namespace {

// The words that are no reserved words here but say what follows.
enum class ContextWord : std::uint8_t {
    None, ResourceString, ThreadVar, Operator, Generic, Strict, Out, Constref, Helper, Sealed, Abstract,
    VariableDirective, RoutineDirective, Name, Index, Default, Package, Finalization, DispInterface
};

// The context word text is, read with the modern layout's table of the
// words that are keywords only in some places.
ContextWord ContextWordOf(std::string_view text) {
    switch (LookupModernWord(text)) {
    case ModernWord::None: return EqualsIgnoreCase(text, "constref") ? ContextWord::Constref : ContextWord::None;
    case ModernWord::Resourcestring: return ContextWord::ResourceString;
    case ModernWord::Threadvar: return ContextWord::ThreadVar;
    case ModernWord::Operator: return ContextWord::Operator;
    case ModernWord::Generic: return ContextWord::Generic;
    case ModernWord::Strict: return ContextWord::Strict;
    case ModernWord::Out: return ContextWord::Out;
    case ModernWord::Helper: return ContextWord::Helper;
    case ModernWord::Sealed: return ContextWord::Sealed;
    case ModernWord::Abstract: return ContextWord::Abstract;
    case ModernWord::Name: return ContextWord::Name;
    case ModernWord::Index: return ContextWord::Index;
    case ModernWord::Default: return ContextWord::Default;
    case ModernWord::Package: case ModernWord::Requires: case ModernWord::Contains: return ContextWord::Package;
    case ModernWord::Finalization: return ContextWord::Finalization;
    case ModernWord::Dispinterface: return ContextWord::DispInterface;
    case ModernWord::Hint: case ModernWord::Message: case ModernWord::DispId: return ContextWord::RoutineDirective;
    case ModernWord::Directive:
        // Of these, two may follow a variable too.
        return EqualsIgnoreCase(text, "cvar") || EqualsIgnoreCase(text, "export") ? ContextWord::VariableDirective
                                                                                 : ContextWord::RoutineDirective;
    default: return ContextWord::None;
    }
}

bool IsRoutineDirective(ContextWord word) {
    return word == ContextWord::RoutineDirective || word == ContextWord::VariableDirective ||
           word == ContextWord::Abstract;
}

// What follows a word on its line, from its first character that is no blank.
std::string_view AfterBlanks(std::string_view following) {
    std::size_t at = 0;
    while (at < following.size() && (following[at] == ' ' || following[at] == '\t')) ++at;
    return following.substr(at);
}

// ":" that is no ":=".
bool StartsWithColon(std::string_view rest) { return rest.starts_with(':') && !rest.starts_with(":="); }

// Whether what follows a name on its line makes it a declaration's: a
// type, a value, more names or type parameters follow, not an assignment.
bool StartsDeclaration(std::string_view following) {
    const std::string_view rest = AfterBlanks(following);
    return StartsWithColon(rest) || rest.starts_with('=') || rest.starts_with(',') || rest.starts_with('<');
}

// Whether a symbol follows on the line: a modifier or a clause's word stands
// before a name, which may be on the next line, a name before a symbol
// ("out Value: T", but "out: T").
bool SymbolFollows(std::string_view following) {
    const std::string_view rest = AfterBlanks(following);
    if (rest.empty() || rest.starts_with('{') || rest.starts_with("(*") || rest.starts_with("//")) return false;
    const char c = rest[0];
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '&');
}

// Whether what follows a word makes it an item's first name rather than
// an operator's heading: "Operator: TKind;" but "operator := (...)".
bool NamesAField(std::string_view following) {
    const std::string_view rest = AfterBlanks(following);
    return rest.starts_with(',') || StartsWithColon(rest);
}

// Whether what follows a name on its line ends the item: ";".
bool EndsWhatFollows(std::string_view following) { return AfterBlanks(following).starts_with(';'); }

// Whether what follows the word after a record's "case" makes it the tag's
// name ("case Kind: TKind of"), not the type of a tag without one ("case
// Integer of").
bool NamesVariantTag(std::string_view following) {
    const std::string_view rest = AfterBlanks(following);
    return rest.empty() || rest[0] == ':';
}

// Whether what follows a name on its line makes it a qualifier: "." but
// not "..", also after the type parameters of a generic type ("TFoo<T>.Bar").
bool QualifiesWhatFollows(std::string_view following) {
    std::string_view rest = AfterBlanks(following);
    if (rest.starts_with('<')) {
        int open = 0;
        std::size_t at = 0;
        for (; at < rest.size(); ++at) {
            if (rest[at] == '<') ++open;
            else if (rest[at] == '>' && --open == 0) break;
            else if (rest[at] == '(' || rest[at] == ';') return false;
        }
        rest = AfterBlanks(rest.substr(std::min(at + 1, rest.size())));
    }
    return rest.starts_with('.') && !rest.starts_with("..");
}

bool IsVisibility(int id) {
    return id == id::Private || id == id::Protected || id == id::Public || id == id::Published;
}

}  // namespace

static_assert(IsDirectiveWord(id::Forward) && IsDirectiveWord(id::External) && IsDirectiveWord(id::Private) &&
              IsDirectiveWord(id::Protected) && IsDirectiveWord(id::Public) && IsDirectiveWord(id::Published) &&
              !IsDirectiveWord(id::Property) && !IsDirectiveWord(id::Record));

DeclarationReader::DeclarationReader() {
    contexts_[0] = Context{Kind::File, Phase::ItemStart, Section::None, 0, 0, 0};
}

void DeclarationReader::Push(Kind kind, Phase phase) {
    const bool inBrackets = kind == Kind::Parameters || kind == Kind::Enumeration || kind == Kind::Variant;
    if (depthOfLists_ + 1 < contexts_.size()) ++depthOfLists_;
    else ++overflow_;
    contexts_[depthOfLists_] = Context{kind, phase, Section::None, inBrackets ? depth_ + 1 : depth_, 0, 0};
    inCode_ = kind == Kind::Code;
}

void DeclarationReader::PushNames(bool readBySpelling) {
    Push(Kind::Names, Phase::ItemStart);
    namesReadBySpelling_ = readBySpelling;
}

void DeclarationReader::Pop() {
    if (overflow_ > 0) --overflow_;
    else if (depthOfLists_ > 0) --depthOfLists_;
    inCode_ = Top().kind == Kind::Code;
}

bool DeclarationReader::InBody() const {
    const Kind kind = Top().kind;
    return kind == Kind::Body || kind == Kind::RecordBody;
}

bool DeclarationReader::AtItemStart() const {
    const Context& c = Top();
    return (c.phase == Phase::ItemStart || c.phase == Phase::Directives || c.phase == Phase::PropertyDirectives) &&
           depth_ == c.depth;
}

bool DeclarationReader::DirectiveIsKeyword(int id) const {
    const Context& c = Top();
    if (c.kind == Kind::Code || c.kind == Kind::Names) return false;
    if (IsVisibility(id) && InBody() && AtItemStart()) return true;
    // A body may start with a visibility section.
    if (IsVisibility(id) && (c.phase == Phase::ClassHeader || c.phase == Phase::RecordHeader) && depth_ == c.depth)
        return lastId_ != id::For;
    // The routine directives, "[public, alias: ...]" among them.
    if (c.phase == Phase::Directives && depth_ == c.depth)
        return id == id::Forward || id == id::External || (id == id::Public && !InBody());
    if (c.phase == Phase::DirectiveArgs && depth_ > c.depth) return id == id::Public;
    // A variable's directives, after its declaration's ";".
    return (id == id::External || id == id::Public) && c.phase == Phase::ItemStart && c.section == Section::Var &&
           c.items > 0 && !InBody() && depth_ == c.depth;
}

static_assert(id::Begin == 9 && id::Case == 10 && id::Try == 62 && id::Asm == 7 && id::End == 19,
              "the ids DeclarationReader::OpensOrEndsBlock knows");

bool DeclarationReader::ReadWord(std::string_view text, int id, std::string_view following) {
    bool declared = false;
    byName_ = false;
    switch (Top().kind) {
    case Kind::Code: declared = ReadInCode(id); break;
    case Kind::Names:
        declared = id == 0;
        byName_ = namesReadBySpelling_;
        break;
    case Kind::Enumeration:
    case Kind::Generic: {
        Context& c = Top();
        declared = id == 0 && c.phase == Phase::ItemStart && depth_ == c.depth;
        if (declared) c.phase = Phase::Names;
        break;
    }
    default: declared = ReadInList(text, id, following); break;
    }
    lastWasWord_ = true;
    lastId_ = id;
    lastSymbol_ = 0;
    declares_ = declared && !byName_;
    return declared;
}

// Statements hold no declarations: only where the block ends counts.
bool DeclarationReader::ReadInCode(int id) {
    Context& c = Top();
    if (inAsm_) {
        if (id != id::End) return false;
        inAsm_ = false;
    } else if (id == id::Begin || id == id::Case || id == id::Try || id == id::Asm) {
        ++c.nesting;
        inAsm_ = id == id::Asm;
        return false;
    } else if (id != id::End) {
        return false;
    }
    if (--c.nesting <= 0) Pop();
    return false;
}

bool DeclarationReader::ReadInList(std::string_view text, int id, std::string_view following) {
    Context& c = Top();
    // The "end" of a body ends it after any of its items.
    if (id == id::End && InBody() && depth_ == c.depth && c.phase != Phase::ClassHeader &&
        c.phase != Phase::RecordHeader) {
        Pop();
        return false;
    }
    switch (c.phase) {
    case Phase::ItemStart: return ReadAtItemStart(text, id, following);
    case Phase::Names:
        if (id == 0 && depth_ == c.depth) return true;
        c.phase = Phase::Rest;
        return ReadInRest(text, id);
    case Phase::Rest: return ReadInRest(text, id);
    case Phase::ClassHeader: return ReadClassHeader(text, id, following);
    case Phase::RecordHeader:
        if (id == 0 && ContextWordOf(text) == ContextWord::Helper) {
            c.phase = Phase::ClassHeader;
            return false;
        }
        c.phase = Phase::Rest;
        Push(Kind::RecordBody, Phase::ItemStart);
        return ReadInList(text, id, following);
    case Phase::RoutineName:
        if (id != 0 || depth_ != c.depth) return false;
        byName_ = QualifiesWhatFollows(following);  // "TFoo" of "TFoo.Bar": the type the routine is a method of
        return true;
    case Phase::OperatorName:  // operator and (...), operator Implicit(...)
        c.phase = Phase::RoutineName;
        return ReadInList(text, id, following);
    case Phase::RoutineRest: return false;
    case Phase::Directives: return ReadInDirectives(text, id, following);
    case Phase::DirectiveArgs:
    case Phase::VarDirective: {
        if (id != 0) return false;
        const bool named = nameFollows_;
        const ContextWord word = ContextWordOf(text);
        nameFollows_ = word == ContextWord::Name || word == ContextWord::Index;
        byName_ = named;
        return named;
    }
    case Phase::PropertyName:
        c.phase = Phase::PropertyIndex;
        return id == 0;
    case Phase::PropertyIndex: c.phase = Phase::PropertyRest; return false;
    case Phase::PropertyRest: return false;
    case Phase::PropertyDirectives:
        if (id == 0 && ContextWordOf(text) == ContextWord::Default) {
            c.phase = Phase::DirectiveArgs;
            return false;
        }
        c.phase = Phase::ItemStart;
        return ReadAtItemStart(text, id, following);
    case Phase::VariantTag:
        c.phase = Phase::VariantTagRest;
        return id == 0 && NamesVariantTag(following);
    case Phase::VariantTagRest:
        if (id == id::Of) c.phase = Phase::VariantLabels;
        return false;
    case Phase::VariantLabels: return false;
    }
    return false;
}

bool DeclarationReader::ReadAtItemStart(std::string_view text, int id, std::string_view following) {
    Context& c = Top();
    if (c.kind == Kind::Parameters) {
        // "const", "var", "out" and "constref" only say how the names are passed.
        if (id == id::Const || id == id::Var) return false;
        if (id == 0) {
            const ContextWord word = ContextWordOf(text);
            if ((word == ContextWord::Out || word == ContextWord::Constref) && !SymbolFollows(following)) return false;
            c.phase = Phase::Names;
            return true;
        }
        c.phase = Phase::Rest;
        return false;
    }
    switch (id) {
    case id::Unit:
    case id::Program:
    case id::Library:
    case id::Label: PushNames(false); return false;
    case id::Uses:
    case id::Exports: PushNames(true); return false;
    case id::Interface:
    case id::Implementation:
        c.section = Section::None;
        c.items = 0;
        return false;
    case id::Initialization:
    case id::Begin:
    case id::Asm:
        Push(Kind::Code, Phase::ItemStart);
        Top().nesting = 1;
        inAsm_ = id == id::Asm;
        return false;
    case id::Const: c.section = Section::Const, c.items = 0; return false;
    case id::Type: c.section = Section::Type, c.items = 0; return false;
    case id::Var: c.section = Section::Var, c.items = 0; return false;
    case id::Procedure:
    case id::Function:
    case id::Constructor:
    case id::Destructor:
        c.section = Section::None;
        c.phase = Phase::RoutineName;
        return false;
    case id::Property: c.phase = Phase::PropertyName; return false;
    case id::Class: return false;  // "class var", "class function": a modifier
    case id::Case:
        if (c.kind == Kind::RecordBody || c.kind == Kind::Variant) c.phase = Phase::VariantTag;
        return false;
    case id::Private:
    case id::Protected:
    case id::Public:
    case id::Published:
    case id::External:
        // Reached as keywords only: a visibility section, or a variable's directive.
        if (InBody()) {
            c.section = Section::None;
        } else {
            c.phase = Phase::VarDirective;
            nameFollows_ = false;
        }
        return false;
    case 0: break;
    default: c.phase = Phase::Rest; return false;
    }
    switch (ContextWordOf(text)) {
    case ContextWord::ResourceString: c.section = Section::Const, c.items = 0; return false;
    case ContextWord::ThreadVar: c.section = Section::Var, c.items = 0; return false;
    case ContextWord::Operator:
        if (NamesAField(following)) break;
        c.section = Section::None;
        c.phase = Phase::OperatorName;
        return false;
    case ContextWord::Generic:
    case ContextWord::Strict:
        if (SymbolFollows(following)) break;
        return false;
    case ContextWord::Package:
        if (c.kind != Kind::File || c.section != Section::None || SymbolFollows(following)) break;
        PushNames(!EqualsIgnoreCase(text, "package"));  // requires, contains
        return false;
    case ContextWord::Finalization:
        Push(Kind::Code, Phase::ItemStart);
        Top().nesting = 1;
        return false;
    case ContextWord::VariableDirective:
        if (c.section == Section::Var && c.items > 0 && !InBody()) {
            c.phase = Phase::VarDirective;
            nameFollows_ = false;
            return false;
        }
        break;
    default: break;
    }
    // An item's first name; at a file's start, where no section has begun,
    // perhaps a statement's. A name right before ";" declares nothing: it
    // ends what another branch of a conditional began ("x: {$ifdef A}Int64;
    // {$else}Integer;{$endif}").
    if ((c.kind == Kind::File && c.section == Section::None && !StartsDeclaration(following)) ||
        EndsWhatFollows(following)) {
        c.phase = Phase::Rest;
        return false;
    }
    c.phase = Phase::Names;
    ++c.items;
    return depth_ == c.depth;
}

// After a routine heading's ";": its directives, each up to its own ";",
// and then the next item.
bool DeclarationReader::ReadInDirectives(std::string_view text, int id, std::string_view following) {
    Context& c = Top();
    const bool directive = id == id::Forward || id == id::External || id == id::Inline || id == id::Library ||
                           (id == id::Public && !InBody()) ||
                           (id == 0 && IsRoutineDirective(ContextWordOf(text)));
    if (directive) {
        c.phase = Phase::DirectiveArgs;
        nameFollows_ = false;
        return false;
    }
    c.phase = Phase::ItemStart;
    return ReadAtItemStart(text, id, following);
}

bool DeclarationReader::ReadInRest(std::string_view text, int id) {
    Context& c = Top();
    if (depth_ != c.depth) return false;
    if (id == 0) {
        // Most words here name types: only two open a body.
        if (lastId_ != id::Type && text.size() != std::string_view("dispinterface").size()) return false;
        const ContextWord word = ContextWordOf(text);
        if (word == ContextWord::DispInterface || (word == ContextWord::Helper && lastId_ == id::Type))
            c.phase = Phase::ClassHeader;
        return false;
    }
    if (StartsNewItem(id)) {
        // The item's end came from elsewhere, as from an include file.
        c.phase = Phase::ItemStart;
        return ReadAtItemStart(text, id, {});
    }
    switch (id) {
    case id::Record: c.phase = Phase::RecordHeader; return false;
    case id::Object:
        if (lastId_ != id::Of) c.phase = Phase::ClassHeader;  // "of object" is a method pointer
        return false;
    case id::Class:
    case id::Interface: c.phase = Phase::ClassHeader; return false;
    default: return false;
    }
}

// Whether the word, met where an item goes on, cannot belong to it: a
// section's keyword, a routine's where no routine type has its place, the
// start of a block.
bool DeclarationReader::StartsNewItem(int id) const {
    switch (id) {
    case id::Var:
    case id::Begin:
    case id::Implementation:
    case id::Initialization:
    case id::Constructor:
    case id::Destructor: return true;
    case id::Type: return lastSymbol_ != '=' || Top().section == Section::Const || Top().section == Section::Var;
    case id::Const: return lastId_ != id::Of;
    case id::Procedure:
    case id::Function:
        return !(lastSymbol_ == '=' || lastSymbol_ == ':' || lastId_ == id::Of || lastId_ == id::To ||
                 lastId_ == id::Packed);
    default: return false;
    }
}

// After "class" (or "interface", "object"): "of", a forward declaration's
// ";", or parents, modifiers and a helper's "for" before the body.
bool DeclarationReader::ReadClassHeader(std::string_view text, int id, std::string_view following) {
    Context& c = Top();
    if (depth_ != c.depth) return false;
    if (id == id::Of) {
        c.phase = Phase::Rest;
        return false;
    }
    if (id == id::For || (id == 0 && lastId_ == id::For)) return false;
    if (id == 0) {
        const ContextWord word = ContextWordOf(text);
        if (word == ContextWord::Sealed || word == ContextWord::Abstract || word == ContextWord::Helper) return false;
    }
    c.phase = Phase::Rest;
    Push(Kind::Body, Phase::ItemStart);
    return ReadInList(text, id, following);
}

void DeclarationReader::Literal() {
    nameFollows_ = false;
    lastWasWord_ = false;
    lastId_ = -1;
    lastSymbol_ = '\'';
}

void DeclarationReader::EndItem() {
    Context& c = Top();
    c.phase = Phase::ItemStart;
}

void DeclarationReader::ReadSymbol(char c) {
    const char last = lastWasWord_ ? '\0' : lastSymbol_;
    const int lastId = lastId_;
    lastWasWord_ = false;
    lastId_ = -1;
    lastSymbol_ = c;
    Context& top = Top();
    const bool opens = c == '(' || c == '[';
    const bool closes = c == ')' || c == ']';
    if (closes) {
        --depth_;
        // A bracketed list ends with its bracket.
        while (depthOfLists_ > 0 && Top().depth > depth_ &&
               (Top().kind == Kind::Parameters || Top().kind == Kind::Enumeration || Top().kind == Kind::Variant)) {
            const Kind closed = Top().kind;
            Pop();
            Context& outer = Top();
            if (outer.phase == Phase::RoutineName) outer.phase = Phase::RoutineRest;
            else if (outer.phase == Phase::PropertyIndex) outer.phase = Phase::PropertyRest;
            else if (closed == Kind::Enumeration && outer.phase == Phase::Names) outer.phase = Phase::Rest;
        }
        return;
    }
    if (top.kind == Kind::Names) {
        if (opens) ++depth_;
        else if (c == ';' && depth_ == top.depth) Pop();
        return;
    }
    if (top.kind == Kind::Generic) {
        if (c == '<') ++top.nesting;
        else if (c == '>' && top.nesting-- == 0) Pop();
        else if ((c == ',' || c == ';') && top.nesting == 0) top.phase = Phase::ItemStart;
        else if (c == ':' || c == '=') top.phase = Phase::Rest;
        if (opens) ++depth_;
        return;
    }
    if (top.kind == Kind::Enumeration) {
        if (c == ',' && depth_ == top.depth) top.phase = Phase::ItemStart;
        else if (c == '=' && depth_ == top.depth) top.phase = Phase::Rest;
        if (opens) ++depth_;
        return;
    }
    const bool level = depth_ == top.depth;
    if (opens) {
        if (level) {
            switch (top.phase) {
            case Phase::OperatorName:
            case Phase::RoutineName:
                top.phase = Phase::RoutineName;
                if (c == '(') Push(Kind::Parameters, Phase::ItemStart);
                break;
            case Phase::PropertyIndex:
                if (c == '[') Push(Kind::Parameters, Phase::ItemStart);
                break;
            case Phase::VariantLabels:
                if (c == '(') Push(Kind::Variant, Phase::ItemStart);
                break;
            case Phase::Directives: top.phase = Phase::DirectiveArgs; break;
            case Phase::ItemStart:
            case Phase::Names: top.phase = Phase::Rest; [[fallthrough]];
            case Phase::Rest: {
                // An enumeration type: "= (" of a type, ": (" of a variable,
                // "of (" of a set, the "(" a file starts with (an include
                // file holding an enumeration's members); a routine type's
                // parameters.
                const bool fileStart = lastId == -1 && last == '\0' && depthOfLists_ == 0;
                const bool enumeration = c == '(' && top.kind != Kind::Parameters &&
                                         ((last == '=' && top.section != Section::Const && top.section != Section::Var) ||
                                          last == ':' || lastId == id::Of || fileStart);
                if (enumeration) Push(Kind::Enumeration, Phase::ItemStart);
                else if (c == '(' && (lastId == id::Procedure || lastId == id::Function))
                    Push(Kind::Parameters, Phase::ItemStart);
                break;
            }
            default: break;
            }
        }
        ++depth_;
        return;
    }
    if (!level) return;
    switch (top.phase) {
    case Phase::ItemStart:
    case Phase::Names:
        if (c == ':' || c == '=') top.phase = Phase::Rest;
        else if (c == '<') Push(Kind::Generic, Phase::ItemStart);
        else if (c == ';') EndItem();
        break;
    case Phase::Rest:
        if (c == ';') EndItem();
        break;
    case Phase::ClassHeader:
        if (c == ';') EndItem();  // a forward declaration
        break;
    case Phase::RecordHeader:
        top.phase = Phase::Rest;
        Push(Kind::RecordBody, Phase::ItemStart);
        Symbol(c);
        break;
    case Phase::RoutineName:
        if (c == '<') Push(Kind::Generic, Phase::ItemStart);
        else if (c == ':' || c == '=') top.phase = Phase::RoutineRest;
        else if (c == ';') top.phase = Phase::Directives;
        break;
    case Phase::RoutineRest:
        if (c == ';') top.phase = Phase::Directives;
        break;
    case Phase::DirectiveArgs:
        if (c == ';') top.phase = Phase::Directives;
        break;
    case Phase::VarDirective:
    case Phase::PropertyDirectives:
        if (c == ';') EndItem();
        break;
    case Phase::PropertyName:
    case Phase::PropertyIndex:
    case Phase::PropertyRest:
        if (c == ';') top.phase = Phase::PropertyDirectives;
        else if (c == ':') top.phase = Phase::PropertyRest;
        break;
    case Phase::VariantTag:
    case Phase::VariantTagRest:
        if (c == ':') top.phase = Phase::VariantTagRest;
        break;
    default: break;
    }
}

}  // namespace zandrel
