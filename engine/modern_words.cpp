#include "engine/modern_words.h"

#include <array>

#include "platform/ascii_case.h"

namespace zandrel {
namespace {

struct Entry {
    std::string_view Text;  // lower case
    ModernWord Word;
};

constexpr Entry kWords[] = {
    {"resourcestring", ModernWord::Resourcestring}, {"threadvar", ModernWord::Threadvar},
    {"finalization", ModernWord::Finalization}, {"out", ModernWord::Out}, {"operator", ModernWord::Operator},
    {"generic", ModernWord::Generic}, {"specialize", ModernWord::Specialize},
    {"dispinterface", ModernWord::Dispinterface}, {"bitpacked", ModernWord::Bitpacked},
    {"strict", ModernWord::Strict}, {"automated", ModernWord::Automated}, {"sealed", ModernWord::Sealed},
    {"abstract", ModernWord::Abstract}, {"helper", ModernWord::Helper}, {"reference", ModernWord::Reference},
    {"on", ModernWord::On}, {"otherwise", ModernWord::Otherwise},
    {"read", ModernWord::Read}, {"write", ModernWord::Write}, {"default", ModernWord::Default},
    {"nodefault", ModernWord::NoDefault}, {"stored", ModernWord::Stored}, {"index", ModernWord::Index},
    {"implements", ModernWord::Implements}, {"readonly", ModernWord::ReadOnly},
    {"writeonly", ModernWord::WriteOnly}, {"dispid", ModernWord::DispId},
    {"name", ModernWord::Name}, {"absolute", ModernWord::Absolute}, {"message", ModernWord::Message},
    {"deprecated", ModernWord::Hint}, {"platform", ModernWord::Hint}, {"experimental", ModernWord::Hint},
    {"unimplemented", ModernWord::Hint},
    {"package", ModernWord::Package}, {"requires", ModernWord::Requires}, {"contains", ModernWord::Contains},
    // Routine directives.
    {"assembler", ModernWord::Directive}, {"cdecl", ModernWord::Directive}, {"cppdecl", ModernWord::Directive},
    {"compilerproc", ModernWord::Directive}, {"dynamic", ModernWord::Directive}, {"export", ModernWord::Directive},
    {"far", ModernWord::Directive}, {"far16", ModernWord::Directive}, {"final", ModernWord::Directive},
    {"hardfloat", ModernWord::Directive}, {"interrupt", ModernWord::Directive}, {"iocheck", ModernWord::Directive},
    {"local", ModernWord::Directive}, {"mwpascal", ModernWord::Directive}, {"near", ModernWord::Directive},
    {"noinline", ModernWord::Directive}, {"noreturn", ModernWord::Directive},
    {"nostackframe", ModernWord::Directive}, {"oldfpccall", ModernWord::Directive},
    {"overload", ModernWord::Directive}, {"override", ModernWord::Directive}, {"pascal", ModernWord::Directive},
    {"register", ModernWord::Directive}, {"reintroduce", ModernWord::Directive},
    {"safecall", ModernWord::Directive}, {"softfloat", ModernWord::Directive}, {"static", ModernWord::Directive},
    {"stdcall", ModernWord::Directive}, {"syscall", ModernWord::Directive}, {"varargs", ModernWord::Directive},
    {"vectorcall", ModernWord::Directive}, {"virtual", ModernWord::Directive}, {"winapi", ModernWord::Directive},
    {"alias", ModernWord::Directive}, {"enumerator", ModernWord::Directive},
    {"weakexternal", ModernWord::Directive}, {"delayed", ModernWord::Directive},
    {"ms_abi_default", ModernWord::Directive}, {"ms_abi_cdecl", ModernWord::Directive},
    {"sysv_abi_default", ModernWord::Directive}, {"sysv_abi_cdecl", ModernWord::Directive},
    {"internproc", ModernWord::Directive}, {"internconst", ModernWord::Directive},
    {"saveregisters", ModernWord::Directive}, {"cvar", ModernWord::Directive}, {"cblock", ModernWord::Directive},
    {"rtlproc", ModernWord::Directive}, {"section", ModernWord::Directive},
};

constexpr std::size_t kLongest = 16;

// The words of each length with each first letter, as a range of kByStart.
struct Buckets {
    std::array<std::array<std::uint8_t, 27>, kLongest + 1> first{};  // first entry of length, letter
    std::array<std::uint8_t, std::size(kWords)> order{};
    constexpr Buckets() {
        std::size_t next = 0;
        for (std::size_t length = 0; length <= kLongest; ++length) {
            for (int letter = 0; letter < 26; ++letter) {
                first[length][letter] = static_cast<std::uint8_t>(next);
                for (std::size_t i = 0; i < std::size(kWords); ++i)
                    if (kWords[i].Text.size() == length && kWords[i].Text[0] == 'a' + letter)
                        order[next++] = static_cast<std::uint8_t>(i);
            }
            first[length][26] = static_cast<std::uint8_t>(next);
        }
    }
};

constexpr Buckets kBuckets;

bool SameFolded(std::string_view text, std::string_view lower) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (AsciiLower(text[i]) != lower[i]) return false;
    return true;
}

}  // namespace

ModernWord LookupModernWord(std::string_view text) {
    if (text.size() < 2 || text.size() > kLongest) return ModernWord::None;
    const char first = AsciiLower(text[0]);
    if (first < 'a' || first > 'z') return ModernWord::None;
    const auto& row = kBuckets.first[text.size()];
    const int letter = first - 'a';
    const std::size_t end = letter == 25 ? row[26] : row[letter + 1];
    for (std::size_t i = row[letter]; i < end; ++i) {
        const Entry& entry = kWords[kBuckets.order[i]];
        if (SameFolded(text, entry.Text)) return entry.Word;
    }
    return ModernWord::None;
}

bool IsWriteRoutine(std::string_view text) {
    // Most names are none: told by their length and first letter.
    if (text.size() < 3 || text.size() > 8 || (AsciiLower(text[0]) != 'w' && AsciiLower(text[0]) != 's')) return false;
    return EqualsIgnoreCase(text, "write") || EqualsIgnoreCase(text, "writeln") ||
           EqualsIgnoreCase(text, "writestr") || EqualsIgnoreCase(text, "str");
}

}  // namespace zandrel
