#include "fuzz/support/ProfileCompare.hpp"

namespace Fuzz {

std::string ProfileDifference(const Tessivar::Profiles::PlayerProfile& a,
                              const Tessivar::Profiles::PlayerProfile& b) {
    if (a.dungeon != b.dungeon || a.accountLevel != b.accountLevel || a.xp != b.xp || a.coins != b.coins ||
        a.tutorial != b.tutorial)
        return "a number differs";
    if (a.helpTime.ToBinary() != b.helpTime.ToBinary())
        return "helpTime differs";
    if (a.elements.Size() != b.elements.Size())
        return "the number of entries differs";
    for (std::size_t i = 0; i < a.elements.Size(); ++i) {
        const auto& x = a.elements[i];
        const auto& y = b.elements[i];
        if (!x || !y) {
            if (static_cast<bool>(x) != static_cast<bool>(y))
                return "entry " + std::to_string(i) + " is null on one side only";
            continue;
        }
        if (x->type != y->type || x->level != y->level || x->count != y->count)
            return "entry " + std::to_string(i) + " differs";
    }
    return {};
}

} // namespace Fuzz
