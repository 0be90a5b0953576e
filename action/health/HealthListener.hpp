#pragma once

namespace TopDown {

class Health;

/// Implemented by components that must hear of the death of the health on their own object, whatever
/// order the two were added or created in (the character does). Called before the health's `OnDeath`.
class HealthListener {
public:
    virtual ~HealthListener() = default;
    virtual void OnHealthDeath(Health& health) = 0;
};

} // namespace TopDown
