#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/system/DateTime.hpp"
#include "game/utils/collections/EntryList.hpp"

#include <boost/describe.hpp>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace TextTest {

enum class Mood : std::int32_t { Calm = 0, Brave = 3, Wild = 7 };
BOOST_DESCRIBE_ENUM(Mood, Calm, Brave, Wild)

/// A list item with text and a number.
struct Badge {
    std::string title;
    std::int32_t rank = 0;
    friend bool operator==(const Badge&, const Badge&) = default;
};
BOOST_DESCRIBE_STRUCT(Badge, (), (title, rank))

/// A nested object of the engine's value types.
struct Settings {
    float volume = 1.0f;
    bool muted = false;
    Engine::Vector3 spawn;
    Engine::Color tint;
    Engine::Quaternion facing;
};
BOOST_DESCRIBE_STRUCT(Settings, (), (volume, muted, spawn, tint, facing))

/// A profile-like object: every kind of member the text forms carry, plus a private field and a read-only
/// property they must leave out.
class Profile {
public:
    std::string name;
    std::int32_t level = 0;
    std::int64_t score = 0;
    std::uint8_t slot = 0;
    double ratio = 0;
    float speed = 0;
    bool active = false;
    Mood mood = Mood::Calm;
    Engine::DateTime joined;
    std::vector<std::int32_t> history;
    std::vector<std::string> tags;
    Settings settings;
    std::vector<Badge> badges;
    Tessivar::Utils::EntryList<Badge> entries;

    /// A read-write property over a private field.
    std::int32_t Coins() const { return coins; }
    void SetCoins(std::int32_t value) { coins = value; }
    /// A read-only property.
    std::int32_t Secret() const { return 42; }
    std::int32_t Hidden() const { return hidden; }
    void SetHidden(std::int32_t value) { hidden = value; }

private:
    std::int32_t hidden = 0;
    std::int32_t coins = 0;

    BOOST_DESCRIBE_CLASS(Profile, (),
                         (name, level, score, slot, ratio, speed, active, mood, joined, history, tags,
                          settings, badges, entries),
                         (), (hidden, coins))
};

/// A polymorphic base and a derived class, kept in lists of shared entries.
struct Shape {
    virtual ~Shape() = default;
    std::string label;
};
BOOST_DESCRIBE_STRUCT(Shape, (), (label))

struct Circle : Shape {
    float radius = 0;
};
BOOST_DESCRIBE_STRUCT(Circle, (Shape), (radius))

struct Drawing {
    Tessivar::Utils::EntryList<Shape> shapes;
};
BOOST_DESCRIBE_STRUCT(Drawing, (), (shapes))

/// Nodes of a graph that may hold itself.
struct Node {
    std::int32_t value = 0;
    Tessivar::Utils::EntryList<Node> children;
};
BOOST_DESCRIBE_STRUCT(Node, (), (value, children))

/// Holders of types the text forms cannot carry.
struct WithMap {
    std::map<std::int32_t, std::int32_t> table;
};
BOOST_DESCRIBE_STRUCT(WithMap, (), (table))
struct WithReference {
    std::int32_t id = 0;
    Engine::Ref<Engine::GameObject> target;
};
BOOST_DESCRIBE_STRUCT(WithReference, (), (id, target))
/// Described but never registered with the engine's reflection.
struct Unregistered {
    std::int32_t id = 0;
};
BOOST_DESCRIBE_STRUCT(Unregistered, (), (id))

/// Fills every member of a profile with a value other than its default.
Profile SampleProfile();
/// Checks every carried member of two profiles for equality.
void ExpectSameProfile(const Profile& actual, const Profile& expected);

/// Registers the types above (once) under "TextTest.<name>", and the game's data types.
void RegisterTestTypes();

} // namespace TextTest
