// The words the modern layout reads beyond the classic reserved words:
// today's reserved words, and the words that are keywords only in some
// places (visibility, class modifiers, directives, property specifiers).
#pragma once

#include <cstdint>
#include <string_view>

namespace zandrel {

enum class ModernWord : std::uint8_t {
    None,
    // Reserved wherever they stand.
    Resourcestring, Threadvar, Finalization, Dispinterface, Bitpacked,
    // Keywords only in some places: where they act as keywords the
    // structure reader says so, elsewhere they are names.
    Out, Operator, Generic, Specialize, Strict, Automated, Sealed, Abstract, Helper, Reference, On, Otherwise,
    Read, Write, Default, NoDefault, Stored, Index, Implements, ReadOnly, WriteOnly, DispId,
    Name, Absolute, Message, Hint,  // Hint: deprecated, platform, experimental, unimplemented
    Package, Requires, Contains,
    Directive,  // any other routine directive: cdecl, overload, virtual, ...
};

// Reserved wherever it stands, as the classic reserved words are.
constexpr bool IsReservedModernWord(ModernWord word) {
    return word >= ModernWord::Resourcestring && word <= ModernWord::Bitpacked;
}

// A routine directive: it may follow a heading's ";".
constexpr bool IsDirectiveWord(ModernWord word) {
    switch (word) {
    case ModernWord::Abstract: case ModernWord::Message: case ModernWord::Hint: case ModernWord::Directive:
    case ModernWord::Default:  // a property's "default;"
        return true;
    default: return false;
    }
}

// A property specifier.
constexpr bool IsPropertyWord(ModernWord word) {
    return (word >= ModernWord::Read && word <= ModernWord::DispId) || word == ModernWord::Hint;
}

// The word equal to text when letter case is ignored, or None.
ModernWord LookupModernWord(std::string_view text);

// Write, WriteLn, WriteStr or Str: their arguments may carry ":" formats.
bool IsWriteRoutine(std::string_view text);

}  // namespace zandrel
