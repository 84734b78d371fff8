#include "workspace/command_table.h"

#include <array>

namespace zandrel {
namespace {

using enum MenuEntryKind;

constexpr std::array kMenuEntries{
    MenuEntry{Menu, "File1", "&File", "", 4, "File related commands"},
    MenuEntry{Item, "miOpen", "&Open...", "Ctrl+O", 5, "Open an existing file"},
    MenuEntry{Item, "miClose", "&Close", "Ctrl+W", 6, "Close current file"},
    MenuEntry{Item, "miCloseall", "C&lose all", "", 7, "Close all files"},
    MenuEntry{Item, "miSave", "&Save", "Ctrl+S", 8, "Save current file"},
    MenuEntry{Item, "miSaveAll", "Sa&ve all", "Ctrl+V", 9, "Save all files"},
    MenuEntry{Item, "miSaveAs", "Save &As...", "", 10, "Save current file as..."},
    MenuEntry{Separator, "N1", "", "", 0, ""},
    MenuEntry{Item, "FileExitItem", "E&xit", "Ctrl+Q", 11, "Exit the application"},
    MenuEntry{Menu, "View1", "&View", "", 12, "Choose window with additional information to view"},
    MenuEntry{Item, "miViewChanges", "&Changes...", "", 32,
              "View what the run changed: the source of the active output window against its result"},
    MenuEntry{Item, "miViewIdentifirs", "&Identifiers...", "", 27, "View window with reserved and picked up identifiers"},
    MenuEntry{Item, "miViewUses", "&USES list...", "", 28,
              "View list of units, that were met in USES clause of the processed units"},
    MenuEntry{Item, "miWarnings", "&Warnings...", "", 29, "View error and warning messages"},
    MenuEntry{Menu, "Run1", "&Run", "", 13, "Running the normalization process"},
    MenuEntry{Item, "Run2", "&Run", "F9", 30, "Normalize source in active window"},
    MenuEntry{Item, "Runall1", "Run &all", "Ctrl+F9", 31, "Normalize sources in all windows"},
    MenuEntry{Menu, "Options1", "&Options", "", 14, "Customize the program for your needs"},
    MenuEntry{Item, "Preferences1", "&Preferences...", "", 25,
              "Modify options that enable input/output and time-saving features"},
    MenuEntry{Item, "miCodeCoverting", "&Code converting...", "", 26, "Modify options that control convertation process"},
    MenuEntry{Menu, "Window1", "&Window", "", 15, "Window related commands such as Tile and Cascade"},
    MenuEntry{Item, "WindowCascadeItem", "&Cascade", "", 16, "Arrange windows to overlap"},
    MenuEntry{Item, "WindowTileItem", "&Tile", "", 17, "Arrange windows without overlap"},
    MenuEntry{Item, "WindowArrangeItem", "&Arrange Icons", "", 18, "Arrange window icons at bottom of main window"},
    MenuEntry{Item, "WindowMinimizeItem", "&Minimize All", "", 19, "Minimize all windows"},
    MenuEntry{Menu, "Help1", "&Help", "", 20, "Help topics"},
    MenuEntry{Item, "miContents", "Contents", "", 21, "Display Help contents"},
    MenuEntry{Separator, "N2", "", "", 0, ""},
    MenuEntry{Item, "miAbout", "&About...", "", 23, "Show the program's name, version and icon"},
};

constexpr std::array kToolButtons{
    ToolButtonEntry{"OpenBtn", "Open|", 1, ""},
    ToolButtonEntry{"sbSave", "Save|Save the normalized source", 1, ""},
    ToolButtonEntry{"sbGo", "Normalize|Normalize the source", 2, ""},
    ToolButtonEntry{"sbGoAll", "Normalize all|Normalize all the sources", 2, ""},
    ToolButtonEntry{"sbChanges", "Changes|View what the run changed in the source", 2, ""},
    ToolButtonEntry{"sbConfig", "Preferences|Configure the user preferences", 3, ""},
    ToolButtonEntry{"sbReplace", "Replace|Replace files, backup old versions", 3, "R"},
    ToolButtonEntry{"sbConvertOptions", "Configure converting|Configure the source converting process", 4, ""},
    ToolButtonEntry{"ExitBtn", "Exit|", 5, ""},
};

}  // namespace

std::span<const MenuEntry> MainMenuEntries() {
    return kMenuEntries;
}

std::span<const ToolButtonEntry> ToolButtonEntries() {
    return kToolButtons;
}

}  // namespace zandrel
