#pragma once

#include "engine/core/Math.hpp"
#include "engine/system/DateTime.hpp"
#include "game/utils/collections/EntryList.hpp"

#include <boost/describe.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Fuzz {

enum class Tone : std::int32_t { Low = 0, Middle = 2, High = 9 };
BOOST_DESCRIBE_ENUM(Tone, Low, Middle, High)

/// A small object kept in lists and behind shared pointers.
struct Piece {
    std::string label;
    std::int32_t weight = 0;
};
BOOST_DESCRIBE_STRUCT(Piece, (), (label, weight))

/// One of every kind of member the XML and JSON forms carry, so that a fuzzed text reaches every codec.
struct TextSample {
    std::string name;
    std::int32_t number = 0;
    std::int64_t big = 0;
    std::uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    Tone tone = Tone::Low;
    Engine::DateTime when;
    Engine::Vector3 where;
    Engine::Quaternion facing;
    Engine::Color tint;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> words;
    std::vector<Piece> pieces;
    Tessivar::Utils::EntryList<Piece> entries;
};
BOOST_DESCRIBE_STRUCT(TextSample, (),
                      (name, number, big, small, ratio, precise, flag, tone, when, where, facing, tint,
                       numbers, words, pieces, entries))

/// Registers the sample's types with the engine's reflection and the text forms, once.
void RegisterTextSample();

/// The first difference between two samples, or empty when they are the same. Numbers compare by value, and
/// floating-point ones by bits (so that NaN equals itself and -0 differs from 0).
std::string SampleDifference(const TextSample& a, const TextSample& b);

/// A sample with every member set, the seed of the text readers' corpus.
TextSample FullSample();

} // namespace Fuzz
