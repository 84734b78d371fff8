/*
 * Looks names up by their ASCII lower-case form and keeps the first spelling met.
 */
#include "engine/used_units.h"

#include "platform/ascii_case.h"

namespace zandrel {

bool UsedUnitList::Contains(std::string_view name) const { return folded_.count(AsciiLowerCase(name)) != 0; }

void UsedUnitList::AddIfMissing(std::string_view name) {
    // After "Foo", "FOO" folds to the held "foo", so names_ stays unchanged.
    if (folded_.insert(AsciiLowerCase(name)).second) names_.emplace_back(name);
}

}  // namespace zandrel
