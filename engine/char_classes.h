// What each byte is to the scanner: a blank, an operator character, a
// bracket, a quote, a comment delimiter or a part of a word. The scanner
// and the reading of a source's words share it.
#pragma once

#include <array>
#include <cstdint>

#include "engine/multiline_strings.h"

namespace zandrel {

enum class CharClass : std::uint8_t { Blank, Operator, Bracket, Quote, Backquote, CommentOpen, CommentClose, Word };

constexpr CharClass ClassOf(char c) {
    switch (c) {
    case ' ':
    case '\t':  // a tab between tokens separates them like a blank
        return CharClass::Blank;
    case '#': case '*': case '+': case ',': case '-': case '.': case '/':
    case ':': case ';': case '<': case '=': case '>': case '@': case '^':
        return CharClass::Operator;
    case '(': case ')': case '[': case ']':
        return CharClass::Bracket;
    case '\'':
        return CharClass::Quote;
    case kBackquote:  // a word byte unless it opens a literal
        return CharClass::Backquote;
    case '{':
        return CharClass::CommentOpen;
    case '}':
        return CharClass::CommentClose;
    default:
        return CharClass::Word;
    }
}

// The classes by byte value: the scanner asks once per character.
inline constexpr std::array<CharClass, 256> CharClasses = [] {
    std::array<CharClass, 256> classes{};
    for (std::size_t b = 0; b < classes.size(); ++b) classes[b] = ClassOf(static_cast<char>(b));
    return classes;
}();

inline CharClass ClassAt(char c) { return CharClasses[static_cast<unsigned char>(c)]; }

// A byte words are made of, as the scanner reads them: a backquote is one
// unless it opens a literal.
inline bool IsWordByte(char c) {
    const CharClass kind = ClassAt(c);
    return kind == CharClass::Word || kind == CharClass::Backquote;
}

}  // namespace zandrel
