// The main window's commands as data: every menu item and tool button with
// its caption, shortcut, help context and hint, in the order they appear.
#pragma once

#include <span>
#include <string_view>

namespace zandrel {

enum class MenuEntryKind { Menu, Item, Separator };

struct MenuEntry {
    MenuEntryKind Kind;
    std::string_view Name;
    std::string_view Caption;  // "&" marks the access letter
    std::string_view Shortcut; // in the key-sequence form "Ctrl+F9"; empty for none
    int HelpContext;
    std::string_view Hint;
};

struct ToolButtonEntry {
    std::string_view Name;
    std::string_view Hint;
    // Buttons of one group sit together; groups are set apart by a gap.
    int Group;
    // A toggle button's name, shown where its picture is not; empty for none.
    std::string_view Text;
};

// Each Menu entry is followed by its items, up to the next Menu entry.
std::span<const MenuEntry> MainMenuEntries();
// Left to right.
std::span<const ToolButtonEntry> ToolButtonEntries();

}  // namespace zandrel
