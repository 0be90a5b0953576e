#include "bench/save/Profiles.hpp"

namespace Bench {

std::shared_ptr<Tessivar::Profiles::PlayerProfile> ProfileWith(int entries) {
    auto profile = std::make_shared<Tessivar::Profiles::PlayerProfile>();
    profile->dungeon = 3;
    profile->xp = 1250;
    profile->coins = 4321;
    profile->tutorial = 3;
    profile->helpTime = Engine::DateTime::FromParts({2026, 12, 23, 10, 0, 0, 0}, Engine::DateTimeKind::Local);
    for (int i = 0; i < entries; ++i) {
        const auto type = static_cast<Tessivar::Configs::EElementType>(i);
        profile->AddElement(type, 2 + i);
        profile->GetElement(type)->level = i % 5;
    }
    return profile;
}

} // namespace Bench
