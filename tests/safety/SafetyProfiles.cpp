#include "SafetyProfiles.hpp"

namespace SafetyTests {

namespace {
constexpr int ElementKinds = 14;
} // namespace

std::shared_ptr<Tessivar::Profiles::PlayerProfile> LoopProfile(std::int32_t index) {
    auto profile = std::make_shared<Tessivar::Profiles::PlayerProfile>();
    profile->coins = index;
    profile->xp = 7 * index;
    profile->dungeon = index % 5;
    profile->tutorial = index % 4;
    profile->helpTime =
        Engine::DateTime(Engine::DateTime::FromParts({2026, 12, 23, 10, 0, 0, 0}).Ticks() + index,
                         Engine::DateTimeKind::Local);
    const int entries = 1 + index % ElementKinds;
    for (int k = 0; k < entries; ++k) {
        const auto type = static_cast<Tessivar::Configs::EElementType>((index + k) % ElementKinds);
        profile->AddElement(type, 1 + index + k);
        profile->GetElement(type)->level = (index + k) % 5;
    }
    return profile;
}

std::string DifferenceFromLoopProfile(const Tessivar::Profiles::PlayerProfile& profile, std::int32_t index) {
    const auto expected = LoopProfile(index);
    if (profile.coins != expected->coins || profile.xp != expected->xp ||
        profile.dungeon != expected->dungeon || profile.tutorial != expected->tutorial ||
        profile.accountLevel != expected->accountLevel)
        return "a number differs";
    if (profile.helpTime.ToBinary() != expected->helpTime.ToBinary())
        return "helpTime differs";
    if (profile.elements.Size() != expected->elements.Size())
        return "it has " + std::to_string(profile.elements.Size()) + " entries instead of " +
               std::to_string(expected->elements.Size());
    for (std::size_t k = 0; k < expected->elements.Size(); ++k) {
        const auto& got = profile.elements[k];
        const auto& want = expected->elements[k];
        if (!got || got->type != want->type || got->level != want->level || got->count != want->count)
            return "entry " + std::to_string(k) + " differs";
    }
    return {};
}

} // namespace SafetyTests
