#include "results/name_claims.h"

#include <filesystem>

#include "platform/file_io.h"

namespace zandrel {
namespace {

// The key of a name: its folder by device and inode (or, for a folder not
// there, its path made absolute and plain), then the last component.
std::string NameKey(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string folder = FolderOf(path);
    if (const std::optional<FileIdentity> identity = IdentityOf(folder))
        return std::to_string(identity->Device) + ":" + std::to_string(identity->Inode) + "/" + last;
    std::error_code ignored;
    return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

std::string UseName(NameUse use) {
    switch (use) {
    case NameUse::Source: return "source";
    case NameUse::Result: return "result";
    case NameUse::Backup: return "backup";
    }
    return {};
}

}  // namespace

void NameClaims::AddSource(const std::string& path) {
    Holder& holder = holders_.try_emplace(NameKey(path), Holder{NameUse::Source, path}).first->second;
    if (holder.Use == NameUse::Source) ++holder.Sources;
}

void NameClaims::RemoveSource(const std::string& path) {
    const auto place = holders_.find(NameKey(path));
    if (place == holders_.end() || place->second.Use != NameUse::Source) return;
    if (--place->second.Sources <= 0) holders_.erase(place);
}

std::optional<std::string> NameClaims::Claim(const std::string& name, NameUse use, const std::string& owner) {
    const auto [place, added] = holders_.emplace(NameKey(name), Holder{use, owner});
    const Holder& holder = place->second;
    if (added || holder.Owner == owner) return std::nullopt;
    const std::string mine = "its " + UseName(use) + " name " + name;
    if (holder.Use == NameUse::Source) return mine + " is itself one of the sources";
    return mine + " is also the " + UseName(holder.Use) + " of " + holder.Owner;
}

}  // namespace zandrel
