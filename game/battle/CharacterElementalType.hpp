#pragma once

#include "engine/core/Component.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe.hpp>
#include <cstdint>

namespace Tessivar::Battle {

/// The element and element level of a fighting character ("Tessivar.Battle.CharacterElementalType"),
/// copied onto the weapons it holds so that hits from them are scaled by the character's element.
class CharacterElementalType : public Engine::Component {
public:
    /// The character's element; `None` stands for the current dungeon's enemy element (resolved at creation).
    Configs::EElementType Type = Configs::EElementType::Fire;
    /// The element level the damage formulas use.
    std::int32_t Level = 1;

    /// Starts one more weapon marking run; callers that changed `Type` or `Level` of a new character call it.
    void SetWeapon();

protected:
    /// Turns an authored `None` into the dungeon's enemy element.
    void OnCreate() override;
    /// The first marking run.
    void OnStart() override;

private:
    /// Puts a copy of the element on each weapon slot's weapon in turn, waiting for each slot to hold one.
    Engine::Sequence MarkWeapons();

    BOOST_DESCRIBE_CLASS(CharacterElementalType, (Engine::Component), (Type, Level), (), ())
};

} // namespace Tessivar::Battle
