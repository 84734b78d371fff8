// The modern layout's declarations: the parts of a file, sections, routine
// headings, type bodies and their members, directives and property
// specifiers.
#include <algorithm>

#include "engine/modern_reader.h"
#include "engine/reserved_words.h"

namespace zandrel::modern {

using HeadingPlace = ModernHeadingPlace;

namespace {

HeadingPlace PrepareHeading(FormatRun& run) {
    PopSections(run);
    HeadingPlace place{ChildLevel(run), false};
    switch (Top(run).Kind) {
    case Kind::File:
        place.Level = Top(run).Level;
        place.OpensRoutine = Top(run).Part != part::Interface && Top(run).Part != part::Header;
        break;
    case Kind::Routine:
    case Kind::Method:
        if (File(run).Part == part::Unknown) {
            // In a fragment of a file, whether a heading is nested can only
            // be told from how it was written.
            while (Top(run).Kind == Kind::Routine && Top(run).Part != part::Body && Line(run).SourceIndent >= 0 &&
                   Line(run).SourceIndent <= Top(run).SourceIndent)
                Pop(run);
        }
        place.Level = Top(run).Kind == Kind::File ? Top(run).Level : Top(run).Level + Step(run);
        place.OpensRoutine = true;
        break;
    default: break;
    }
    return place;
}

void OpenHeading(FormatRun& run, const HeadingPlace& place) {
    ModernStructure& s = S(run);
    s.AtStatementStart = false;
    s.HeadingOpen = true;
    if (place.OpensRoutine) {
        ModernFrame& routine = Push(run, Kind::Routine, s.StatementLevel, part::Heading);
        routine.SourceIndent = Line(run).Continuation ? -1 : Line(run).SourceIndent;
    }
}

}  // namespace

void ReadHeading(FormatRun& run, bool prefixed) {
    if (prefixed) return OpenHeading(run, S(run).PrefixedHeading);
    if (!AtStart(run)) return PlaceDefault(run);
    const HeadingPlace place = PrepareHeading(run);
    PlaceAt(run, place.Level);
    BeginStatement(run);
    OpenHeading(run, place);
}

bool IsHeadingWord(std::string_view word) {
    const int id = LookupReservedWord(word);
    return id == id::Procedure || id == id::Function || id == id::Constructor || id == id::Destructor ||
           LookupModernWord(word) == ModernWord::Operator;
}

// "class" or "generic" before a heading or a member: class procedure, class
// var, class property, generic function.
void ReadPrefix(FormatRun& run) {
    ModernStructure& s = S(run);
    if (IsHeadingWord(NextWordOnLine(run.State, run.State.ScanPos - 1))) {
        s.PrefixedHeading = PrepareHeading(run);
        PlaceAt(run, s.PrefixedHeading.Level);
    } else {
        PopSections(run);
        s.PrefixedHeading = HeadingPlace{};
        PlaceDefault(run);
    }
    BeginStatement(run);
    s.ClassPrefix = true;
}

// procedure, function, constructor, destructor, operator.
void ReadRoutineWord(FormatRun& run, bool expectType, bool prefixed) {
    ModernStructure& s = S(run);
    if (expectType) {  // a procedural type
        PlaceDefault(run);
        s.HeadingOpen = true;
    } else if (InCode(run)) {  // an anonymous method
        PlaceDefault(run);
        Push(run, Kind::Method, Line(run).Indent, part::Heading);
        s.AtStatementStart = false;
    } else {
        ReadHeading(run, prefixed);
    }
}

// const, type, var, label, resourcestring, threadvar, class var: a section
// of declarations; in code, an inline declaration.
void ReadSectionWord(FormatRun& run, std::uint8_t sectionFlags, bool prefixed) {
    if (InCode(run)) return PlaceStatement(run);
    std::int32_t level = File(run).Level;
    std::uint8_t flags = sectionFlags;
    if (ModernFrame* body = EnclosingTypeBody(run); body != nullptr) {
        if (!AtStart(run) && !prefixed) return PlaceDefault(run);
        level = body->Level + Step(run);
        flags |= flag::InTypeBody;
        PopSections(run);
    } else {
        PopSections(run);
        ModernFrame& top = Top(run);
        if (top.Kind == Kind::Routine || top.Kind == Kind::Method) {
            top.Part = part::Declarations;
            top.Flags |= flag::HasSections;
            level = top.Level;
        } else if (top.Kind != Kind::File) {
            return PlaceStatement(run);
        }
    }
    PlaceAt(run, level);
    ModernFrame& section = Push(run, Kind::Section, level);
    section.Flags = flags;
    section.Line = run.State.Modern.LinesFinished;
    S(run).AtStatementStart = true;
}

void ReadVisibility(FormatRun& run) {
    ModernFrame* body = EnclosingTypeBody(run);
    if (body == nullptr || !AtStart(run)) return PlaceStatement(run);
    PopSections(run);
    PlaceCloser(run, Top(run).Level);
    S(run).AtStatementStart = true;
}

void ReadFilePart(FormatRun& run, std::uint8_t filePart) {
    PopToFile(run);
    File(run).Part = filePart;
    File(run).Level = 0;
    PlaceAt(run, 0);
    S(run).AtStatementStart = true;
}

// initialization, finalization: a statement list ended by "end.".
void ReadFileBlock(FormatRun& run) {
    PopToFile(run);
    PlaceAt(run, File(run).Level);
    Push(run, Kind::Block, File(run).Level);
    S(run).AtStatementStart = true;
}

namespace {

void OpenTypeBody(FormatRun& run) {
    PlaceDefault(run);
    Push(run, Kind::TypeBody, S(run).StatementLevel, part::Pending);
}

}  // namespace

// A word right after "=" in a type declaration or ":" in a variable's.
bool ReadTypeStart(FormatRun& run, int id, ModernWord word) {
    ModernStructure& s = S(run);
    switch (id) {
    case id::Class: case id::Object: case id::Interface: case id::Record:
        OpenTypeBody(run);
        return true;
    case id::Packed: case id::Array: case id::Of: case id::Set:
        PlaceDefault(run);
        s.ExpectType = true;
        return true;
    case id::Type:
        PlaceDefault(run);
        s.TypeWordPending = true;
        return true;
    default: break;
    }
    switch (word) {
    case ModernWord::Dispinterface: OpenTypeBody(run); return true;
    case ModernWord::Bitpacked: case ModernWord::Reference:
        PlaceDefault(run);
        s.ExpectType = true;
        return true;
    default: return false;
    }
}

// Directives after a heading's ";", and their arguments.
bool ReadDirective(FormatRun& run, int id, ModernWord word) {
    ModernStructure& s = S(run);
    const bool inTypeBody = EnclosingTypeBody(run) != nullptr;
    bool directive = IsDirectiveWord(word) && (word != ModernWord::Default || s.PropertyDirectives);
    switch (id) {
    case id::Forward: case id::External: case id::Inline: directive = true; break;
    case id::Public: case id::Private: case id::Protected: case id::Published: directive = !inTypeBody; break;
    default: break;
    }
    if (s.DirectiveArguments) {
        // external 'lib' name 'x' index 3; message WM_X; deprecated 'why'
        PlaceDefault(run);
        return directive || word == ModernWord::Name || word == ModernWord::Index || word == ModernWord::Default;
    }
    if (!directive) {
        s.DirectivesOpen = false;
        return false;
    }
    PlaceDefault(run);
    BeginStatement(run);
    s.DirectiveArguments = true;
    if ((id == id::Forward || id == id::External) && Top(run).Kind == Kind::Routine) Top(run).Flags |= flag::NoBody;
    return true;
}

// A context word read as a keyword where it acts as one.
bool ReadContextWord(FormatRun& run, ModernWord word) {
    ModernStructure& s = S(run);
    switch (word) {
    case ModernWord::Strict: case ModernWord::Automated:
        if (EnclosingTypeBody(run) != nullptr && AtStart(run)) {
            ReadVisibility(run);
            return true;
        }
        return false;
    case ModernWord::On:
        if (AtStart(run) && Top(run).Kind == Kind::Try && Top(run).Part == part::ExceptPart) {
            OpenOwner(run, part::OnCondition);
            return true;
        }
        return false;
    case ModernWord::Otherwise:
        if (AtStart(run) && Top(run).Kind == Kind::Case && Top(run).Part == part::Labels) {
            ReadElse(run);
            return true;
        }
        return false;
    case ModernWord::Requires: case ModernWord::Contains: case ModernWord::Package:
        if (AtStart(run) && Top(run).Kind == Kind::File) {
            PlaceStatement(run);
            s.UsesOpen = word != ModernWord::Package;
            if (word == ModernWord::Package) {
                File(run).Part = part::Program;
                File(run).Level = 0;
            }
            return true;
        }
        return false;
    case ModernWord::Absolute:
        return Top(run).Kind == Kind::Section && (Top(run).Flags & flag::VarSection) != 0 && !AtStart(run);
    case ModernWord::Hint:
        if (!InCode(run) && !AtStart(run) && AtBase(run)) return true;
        [[fallthrough]];
    case ModernWord::Abstract: case ModernWord::Directive:
        // "N: Integer; cvar;", "P = ^T; far;": a name right before ";"
        // starts no declaration, so the word is the item's directive.
        if (InCode(run) || !AtStart(run) || !SemicolonFollowsOnLine(run.State, run.State.ScanPos - 1)) return false;
        PlaceStatement(run);
        return true;
    default: return false;
    }
}

bool ReadPropertyWord(FormatRun& run, int id, ModernWord word) {
    ModernStructure& s = S(run);
    if (!s.PropertyOpen || !AtBase(run)) return false;
    if (!s.PropertyNamed) {
        s.PropertyNamed = id == 0;
        return false;
    }
    return IsPropertyWord(word);
}


}  // namespace zandrel::modern
