#include "game/battle/encounters/Rotate_self.hpp"

#include "engine/core/World.hpp"

void Rotate_self::OnUpdate() {
    num = num + GetWorld().Time().deltaTime * speed;
    // Back to 0, not num - 360: the turn restarts from the front instead of keeping its phase.
    if (num > 360)
        num = 0;
    Owner().transform.SetRotation(Engine::Quaternion::Euler(x, num, z));
}
