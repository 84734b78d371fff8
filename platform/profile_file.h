// Profile (INI) files: "[Section]" headers followed by "Key=Value" lines.
// Every call reads or rewrites the file on its own; nothing is held open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

// The platform's integer text: any leading blanks, then "$" and hexadecimal
// digits, or an optional sign and decimal digits, and nothing after them.
// Decimal values must lie in the 32-bit signed range; a hexadecimal value is
// a 32-bit pattern ("$FFFFFFFF" is -1). Anything else gives no value.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// The text of key in section, without the blanks around it; defaultText when
// the file, the section or the key is missing. Section and key names compare
// with ASCII letter case ignored; the first matching section and key count.
std::string ReadProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                              std::string_view defaultText);

// Sets key in section to value, creating the file, the section and the key as
// needed. Every other line of the file stays byte for byte as it was. The
// file is replaced atomically. Returns false when the file could not be read
// or written, or when a name or the value cannot be kept on one line.
bool WriteProfileString(const std::string& fileName, std::string_view section, std::string_view key,
                        std::string_view value);

// A profile file addressed by its name, with typed reads and writes.
class TIniFile {
public:
    explicit TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key, std::string_view defaultText) const;
    // The key as an integer; "0x" and "0X" also introduce hexadecimal digits.
    // defaultValue when the key is missing or not an integer.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // An integer key: 0 is false, any other integer true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each raises EWriteError naming FileName() when the write fails.
    void WriteString(std::string_view section, std::string_view key, std::string_view value) const;
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value) const;
    void WriteBool(std::string_view section, std::string_view key, bool value) const;  // "1" or "0"

private:
    std::string fileName_;
};

}  // namespace zandrel
