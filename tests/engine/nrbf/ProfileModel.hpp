#pragma once

#include "engine/nrbf/Graph.hpp"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace NrbfTests {

/// The library the fixture streams name.
inline const std::string FixtureLibrary =
    "Tessivar.Elements, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
/// helpTime of every fixture: 2026-12-23 10:00:00 local time, as its raw 64-bit value.
inline constexpr std::uint64_t FixtureHelpTime = 0x88DF60DB81B31000;

/// One element entry: kind (EElementType value), level, card count.
struct SavedEntry {
    std::int32_t type = 0;
    std::int32_t level = 0;
    std::int32_t count = 0;
};

/// A player profile as plain numbers, with entries appended one by one to a fresh list.
struct SavedProfile {
    std::string file;
    std::vector<SavedEntry> entries;
    std::int32_t dungeon = 0;
    std::int32_t accountLevel = 0;
    std::int32_t xp = 0;
    std::int32_t coins = 100;
    std::int32_t tutorial = 0;
    std::uint64_t helpTime = FixtureHelpTime;
};

/// Names the profile by its fixture file in test output.
inline void PrintTo(const SavedProfile& saved, std::ostream* out) {
    *out << (saved.file.empty() ? "profile" : saved.file);
}

/// The four fixture profiles.
std::vector<SavedProfile> FixtureProfiles();

/// Backing-array capacity of a list that received `count` appends: 0, then 4, doubling when full.
std::int32_t ListCapacity(std::size_t count);

/// The value model of a profile, built the way a mapping layer builds it: the profile class, the generic
/// list as a system class over a backing array of class elements, entries whose kind is an in-place enum.
Engine::Nrbf::Graph BuildProfileGraph(const SavedProfile& saved, const std::string& library = FixtureLibrary);

/// Checks, the way a mapping layer reads a profile (members by name), that `graph` holds `saved`: the
/// numbers, the list's size, change counter and capacity, each entry's in-place kind, and null spare slots.
void ExpectProfile(const Engine::Nrbf::Graph& graph, const SavedProfile& saved);

/// Bytes of a file under tests/fixtures/save/.
std::vector<std::uint8_t> LoadSaveFixture(const std::string& name);

} // namespace NrbfTests
