// The vocabulary of the engine: the 70 reserved words and separators with
// their fixed ids, and the keywords offered for hyphenation.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <string_view>

namespace zandrel {

inline constexpr int kReservedWordCount = 70;

// Index = id; entry 0 is empty (id 0: any other token). Lower case.
inline constexpr std::array<std::string_view, kReservedWordCount + 1> ReservedWords = {
    "",          ",",         ":",           ";",           "=",         "and",
    "as",        "asm",       "array",       "begin",       "case",      "class",
    "const",     "constructor", "destructor", "div",        "do",        "downto",
    "else",      "end",       "except",      "exports",     "external",  "file",
    "finally",   "for",       "forward",     "function",    "goto",      "if",
    "implementation", "in",   "inherited",   "inline",      "initialization", "interface",
    "is",        "label",     "library",     "mod",         "nil",       "not",
    "object",    "of",        "or",          "packed",      "private",   "procedure",
    "program",   "property",  "protected",   "public",      "published", "raise",
    "record",    "repeat",    "set",         "shl",         "shr",       "string",
    "then",      "to",        "try",         "type",        "unit",      "until",
    "uses",      "var",       "while",       "with",        "xor",
};

inline constexpr std::size_t kLongestReservedWord = 14;  // "implementation", "initialization"

// The ids the user may choose for hyphenation, in the order they are offered
// and stored by index in the settings file.
extern const std::array<std::uint8_t, 15> HyphenationCandidates;

// The id of the entry equal to text when letter case is ignored, or 0.
int LookupReservedWord(std::string_view text);

// Ids used by name in the engine's rules.
namespace id {
inline constexpr int Comma = 1, Colon = 2, Semicolon = 3, Equals = 4;
inline constexpr int Asm = 7, Begin = 9, Case = 10, Class = 11, Const = 12, Constructor = 13, Destructor = 14;
inline constexpr int Do = 16, Else = 18, End = 19, Except = 20, External = 22, Finally = 24, For = 25, Forward = 26;
inline constexpr int Function = 27, If = 29, Implementation = 30, In = 31, Initialization = 34, Interface = 35;
inline constexpr int Of = 43, Private = 46, Procedure = 47, Program = 48, Property = 49, Protected = 50;
inline constexpr int Public = 51, Published = 52, Record = 54, Repeat = 55, Then = 60, Try = 62, Type = 63;
inline constexpr int Unit = 64, Until = 65, Uses = 66, Var = 67, While = 68, With = 69;
inline constexpr int Array = 8, Exports = 21, File = 23, Inherited = 32, Inline = 33, Label = 37, Library = 38;
inline constexpr int Nil = 40, Not = 41, Object = 42, Packed = 45, Set = 56, String = 59, To = 61;
}  // namespace id

}  // namespace zandrel
