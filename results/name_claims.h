// The names the results and backups of one call (or one desktop session)
// have taken, so that two files whose names map to one result or backup
// name (proj.dpr and proj.dpk, foo.pas and foo.inc) never overwrite each
// other: the later file is refused.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace zandrel {

enum class NameUse { Source, Result, Backup };

class NameClaims {
public:
    // A file the call formats: its own name is its, whatever comes later.
    void AddSource(const std::string& path);
    // One less of the files added as path (a desktop window on it closed):
    // when none is left, its name is free again, unless a result or backup
    // has taken it.
    void RemoveSource(const std::string& path);

    // Claims name for a use by the file at owner. Returns the refusal's
    // text, "its result name NAME is also the result of OTHER" (or "is
    // itself one of the sources"), when another file holds the name;
    // nothing when it is free or owner's own.
    std::optional<std::string> Claim(const std::string& name, NameUse use, const std::string& owner);

private:
    struct Holder {
        NameUse Use;
        std::string Owner;
        int Sources = 0;  // how often the name was added as a source
    };
    // By the folder's identity and the name in it, so that two spellings
    // of one path are one name.
    std::map<std::string, Holder> holders_;
};

}  // namespace zandrel
