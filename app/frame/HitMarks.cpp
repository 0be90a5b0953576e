#include "app/frame/HitMarks.hpp"

#include "action/character/Character.hpp"
#include "action/health/Health.hpp"

#include <algorithm>
#include <cstdlib>

namespace Frame {

void HitMarks::Look() {
    const double now = world.Time().time;
    std::erase_if(marks, [&](const Mark& mark) { return now - mark.when >= Lifetime; });
    // Forgotten first, so that a new health at a destroyed one's address starts afresh.
    std::erase_if(seen, [](const auto& entry) { return !entry.second.health.Get(); });
    // Inactive ones too: a health removed at once when it dies still leaves its puff.
    for (TopDown::Health* health : world.FindObjectsOfType<TopDown::Health>(Engine::Include::Inactive)) {
        const auto [it, fresh] = seen.try_emplace(
            health, Seen{Engine::Ref<TopDown::Health>(*health), health->CurrentHealth(), health->IsDead()});
        Seen& before = it->second;
        if (fresh)
            continue;
        const Engine::Vector3 at = health->Owner().transform.Position();
        const auto* character = health->Owner().GetComponent<TopDown::Character>();
        const bool onPlayer = character && character->characterType == TopDown::CharacterType::Player;
        // Coming back from death (a revival, a pooled enemy reused) is no gain worth a number.
        if (const int change = health->CurrentHealth() - before.points; change != 0 && !before.dead) {
            const float share = static_cast<float>(std::abs(change)) /
                                static_cast<float>(std::max(health->MaximumHealth(), 1));
            marks.push_back({at, change, false, now, share, onPlayer});
        }
        if (health->IsDead() && !before.dead)
            marks.push_back({at, 0, true, now, 0, onPlayer});
        before.points = health->CurrentHealth();
        before.dead = health->IsDead();
    }
}

} // namespace Frame
