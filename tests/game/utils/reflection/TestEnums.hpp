#pragma once

#include "engine/reflect/Describe.hpp"
#include "game/data/ElementTypes.hpp"

#include <cstdint>

namespace ReflectionTests {

/// The game's element kinds under the name the game registers them with.
inline void RegisterElementTypes() {
    Engine::Reflect::RegisterEnum<Tessivar::Configs::EElementType>("Tessivar.Configs.EElementType");
}

/// Declared out of value order, with a negative member.
enum class Tone : std::int32_t { Deep = 7, Far = 5, High = 1, Low = -1, Mid = 0, Top = 2 };
BOOST_DESCRIBE_ENUM(Tone, Deep, Far, High, Low, Mid, Top)

/// Small underlying types, for the ranges numbers must fit.
enum class Tiny : std::int8_t { Zero = 0, Max = 127 };
BOOST_DESCRIBE_ENUM(Tiny, Zero, Max)
enum class Byte : std::uint8_t { Zero = 0, Big = 200 };
BOOST_DESCRIBE_ENUM(Byte, Zero, Big)

/// Two names for one value.
enum class Twin : std::int32_t { First = 1, Alias = 1, Other = 2 };
BOOST_DESCRIBE_ENUM(Twin, First, Alias, Other)

/// Annotated twice by one test.
enum class Mood { Calm, Angry };
BOOST_DESCRIBE_ENUM(Mood, Calm, Angry)

/// Never registered.
enum class Stray { A, B };
BOOST_DESCRIBE_ENUM(Stray, A, B)

} // namespace ReflectionTests
