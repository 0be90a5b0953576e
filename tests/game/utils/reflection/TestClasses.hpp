#pragma once

#include "engine/core/Component.hpp"
#include "engine/reflect/Describe.hpp"

#include <list>
#include <stdexcept>
#include <string>
#include <vector>

namespace ReflectionTests {

/// A base with members of every access, a private property and a list.
class Creature {
public:
    int level = 1;

    static void Register() {
        auto& type = Engine::Reflect::RegisterClass<Creature>("Tests.Reflection.Creature");
        Engine::Reflect::AddProperty<Creature, std::string>(type, "Mood", &Creature::Mood, &Creature::SetMood,
                                                            Engine::Reflect::Access::Private);
    }
    int Secret() const { return secret; }
    const std::vector<int>& Marks() const { return marks; }
    const std::string& Kind() const { return kind; }

protected:
    std::string kind = "beast";

private:
    std::string Mood() const { return "feeling " + mood; }
    void SetMood(std::string value) { mood = std::move(value); }

    int secret = 7;
    std::vector<int> marks{1, 2};
    std::string mood = "calm";
    BOOST_DESCRIBE_CLASS(Creature, (), (level), (kind), (secret, marks, mood))
};

/// A class with fields and properties whose names clash with each other and with the base's.
class Hero : public Creature {
public:
    Hero() = default;
    Hero(int health_, std::string title_) : health(health_), title(std::move(title_)) {}

    int health = 10;
    std::string title = "hero";

    static void Register() {
        Creature::Register();
        auto& type = Engine::Reflect::RegisterClass<Hero>("Tests.Reflection.Hero");
        using Engine::Reflect::AddProperty;
        AddProperty<Hero, std::string>(type, "Title", &Hero::DecoratedTitle);
        AddProperty<Hero, int>(type, "Level", &Hero::BoostedLevel);
        AddProperty<Hero, int>(type, "Rank", &Hero::Rank, &Hero::SetRank);
        AddProperty<Hero, int>(type, "Luck", &Hero::Luck, &Hero::SetLuck);
        AddProperty<Hero, const std::vector<std::string>&>(type, "Tags", &Hero::Tags);
        AddProperty<Hero, std::list<int>>(type, "Trail", &Hero::Trail, &Hero::SetTrail);
        Engine::Reflect::AddConstructor<Hero>(type);
        Engine::Reflect::AddConstructor<Hero, int, std::string>(type);
    }
    float Speed() const { return speed; }
    int Rank() const { return rank; }
    void SetRank(int value) { rank = value; }
    int Luck() const { return 0; }
    void SetLuck(int value) {
        if (value < 0)
            throw std::invalid_argument("Luck cannot be negative");
    }
    const std::vector<std::string>& Tags() const { return tags; }
    std::list<int> Trail() const { return trail; }
    void SetTrail(std::list<int> value) { trail = std::move(value); }

private:
    std::string DecoratedTitle() const { return "Sir " + title; }
    int BoostedLevel() const { return level + 100; }

    float speed = 1.5f;
    int rank = 3;
    std::vector<std::string> tags{"brave", "bold"};
    std::list<int> trail{4, 5, 6}; // reached through the property Trail only
    BOOST_DESCRIBE_CLASS(Hero, (Creature), (health, title), (), (speed, rank, tags))
};

/// A base without virtual functions under a class that adds them, so the base part does not start where
/// the whole object does.
class Plain {
public:
    int plainValue = 11;
    BOOST_DESCRIBE_CLASS(Plain, (), (plainValue), (), ())
};
class Virtualized : public Plain {
public:
    virtual ~Virtualized() = default;
    int ownValue = 22;
    BOOST_DESCRIBE_CLASS(Virtualized, (Plain), (ownValue), (), ())
};
class MoreVirtualized : public Virtualized {
public:
    int moreValue = 33;
    BOOST_DESCRIBE_CLASS(MoreVirtualized, (Virtualized), (moreValue), (), ())
};

/// Components, whose run-time type the engine knows.
class Sentry : public Engine::Component {
public:
    int alarm = 3;

private:
    int shift = 2;
    BOOST_DESCRIBE_CLASS(Sentry, (), (alarm), (), (shift))
};
class NightSentry : public Sentry {
public:
    std::string lamp = "lit";
    BOOST_DESCRIBE_CLASS(NightSentry, (Sentry), (lamp), (), ())
};

/// A constructor that fails.
class Fragile {
public:
    explicit Fragile(int strength) {
        if (strength < 0)
            throw std::runtime_error("too weak");
    }
    static void Register() {
        auto& type = Engine::Reflect::RegisterClass<Fragile>("Tests.Reflection.Fragile");
        Engine::Reflect::AddConstructor<Fragile, int>(type);
    }
    BOOST_DESCRIBE_CLASS(Fragile, (), (), (), ())
};

/// Never registered.
class Unlisted {
public:
    int value = 0;
    BOOST_DESCRIBE_CLASS(Unlisted, (), (value), (), ())
};

inline void RegisterTestClasses() {
    Hero::Register();
    Fragile::Register();
    Engine::Reflect::RegisterClass<Plain>("Tests.Reflection.Plain");
    Engine::Reflect::RegisterClass<Virtualized>("Tests.Reflection.Virtualized");
    Engine::Reflect::RegisterClass<MoreVirtualized>("Tests.Reflection.MoreVirtualized");
    Engine::Reflect::RegisterClass<Sentry>("Tests.Reflection.Sentry");
    Engine::Reflect::RegisterClass<NightSentry>("Tests.Reflection.NightSentry");
}

} // namespace ReflectionTests
