#include "game/utils/reflection/ObjectValues.hpp"

#include "TestClasses.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/utils/collections/CollectionErrors.hpp"
#include "game/utils/reflection/SequenceAccess.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace ReflectionTests;
using Engine::LogLevel;

namespace {

/// A held value as "type:value", so that cases of different types fit one table.
std::string Show(const std::any& value) {
    if (!value.has_value())
        return "empty";
    if (const auto* i = std::any_cast<int>(&value))
        return fmt::format("int:{}", *i);
    if (const auto* f = std::any_cast<float>(&value))
        return fmt::format("float:{}", *f);
    if (const auto* s = std::any_cast<std::string>(&value))
        return "string:" + *s;
    if (const auto* c = std::any_cast<char>(&value))
        return fmt::format("char:{}", *c);
    if (const auto* v = std::any_cast<std::vector<int>>(&value))
        return fmt::format("ints:{}", fmt::join(*v, ","));
    if (const auto* v = std::any_cast<std::list<int>>(&value))
        return fmt::format("list:{}", fmt::join(*v, ","));
    return std::string("other:") + value.type().name();
}

class ObjectValuesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterTestClasses();
        RegisterSequenceType<std::list<int>>();
    }

    std::vector<std::string> Warnings() const { return log.Messages(LogLevel::Warning); }

    Hero hero;
    ObjectRef ref = ObjectRef::Of(hero);
    Engine::CaptureLog log;
};

TEST_F(ObjectValuesTest, ReadingAsksEachTypeFromTheRunTimeOneDownToTheBase) {
    struct Case {
        const char* name;
        const char* value;
    };
    const Case cases[] = {
        {"health", "int:10"},            // own public field
        {"speed", "float:1.5"},          // own private field
        {"title", "string:hero"},        // a field wins over a property of the same type
        {"Title", "string:Sir hero"},    // no field of exactly that name, so the property
        {"TITLE", "string:Sir hero"},    // properties ignore case
        {"rank", "int:3"},               // the field, not the property Rank
        {"RANK", "int:3"},               // the property Rank
        {"level", "int:101"},            // the run-time type's property beats the base's field
        {"kind", "string:beast"},        // base protected field
        {"secret", "int:7"},             // base private field
        {"marks", "ints:1,2"},           // base private field
        {"mood", "string:calm"},         // base private field
        {"MOOD", "string:feeling calm"}, // base private property, found on the base itself
        {"Health ", "empty"},            // names are matched whole
        {"missing", "empty"},
        {"", "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(GetObjectValue(ref, c.name)), c.value) << c.name;
    EXPECT_EQ(Show(GetObjectValue(ObjectRef(), "health")), "empty");
}

TEST_F(ObjectValuesTest, WritingSeesOnlyTheRunTimeTypeAndWhatItInherits) {
    struct Case {
        const char* name;
        std::any value;
        const char* readBack; // GetObjectValue of `name` afterwards
    };
    const Case cases[] = {
        {"health", 25, "int:25"},
        {"title", std::string("knight"), "string:knight"},
        {"speed", 2.5f, "float:2.5"},
        {"kind", std::string("elf"), "string:elf"}, // protected in the base: inherited
        {"level", 4, "int:104"},                    // the base's public field, before Hero's property Level
        {"Rank", 9, "int:9"},                       // the property's setter
        {"secret", 70, "int:7"},                    // private in the base: out of reach, silently
        {"mood", std::string("angry"), "string:calm"},
        {"Mood", std::string("angry"), "string:feeling calm"},
        {"missing", 1, "empty"},
    };
    for (const Case& c : cases) {
        SetObjectValue(ref, c.name, c.value);
        EXPECT_EQ(Show(GetObjectValue(ref, c.name)), c.readBack) << c.name;
    }
    EXPECT_EQ(hero.Secret(), 7);
    EXPECT_EQ(hero.Kind(), "elf");
    EXPECT_EQ(hero.level, 4);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ObjectValuesTest, FailedAssignmentsWarnWithTheirTextAndChangeNothing) {
    struct Case {
        const char* name;
        std::any value;
        const char* warning;
    };
    const Case cases[] = {
        {"speed", 3,
         "A value of type int32 cannot be stored in speed of Tests.Reflection.Hero, of type float32"},
        {"health", std::any(),
         "A value of type nothing cannot be stored in health of Tests.Reflection.Hero, "
         "of type int32"},
        {"TITLE", std::string("x"), "The property Title of Tests.Reflection.Hero has no setter"},
        {"LEVEL", 5, "The property Level of Tests.Reflection.Hero has no setter"},
        {"luck", -1, "Luck cannot be negative"},
    };
    for (const Case& c : cases) {
        log.Clear();
        SetObjectValue(ref, c.name, c.value);
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning}) << c.name;
    }
    EXPECT_EQ(hero.Speed(), 1.5f);
    EXPECT_EQ(hero.health, 10);
    EXPECT_EQ(hero.title, "hero");
    EXPECT_THROW(SetObjectValue(ObjectRef(), "health", 1), ArgumentMissingError);
}

TEST_F(ObjectValuesTest, ElementsOfSequencesReadByPosition) {
    struct Case {
        const char* name;
        int index;
        const char* value;
    };
    const Case cases[] = {
        {"marks", 0, "int:1"},
        {"marks", 1, "int:2"},
        {"marks", 2, "empty"}, // two elements only
        {"tags", 1, "string:bold"},
        {"TAGS", 0, "string:brave"}, // through the property {"trail", 2,
                                     // "int:6"},
        {"title", 0, "char:h"},      // a text is a sequence of characters
        {"health", 0, "empty"},      // not a sequence
        {"missing", 0, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Show(GetObjectValue(ref, c.name, c.index)), c.value) << c.name << '[' << c.index << ']';
    EXPECT_THROW(GetObjectValue(ref, "marks", -1), ArgumentOutOfRangeError);
}

TEST_F(ObjectValuesTest, ElementsOfListsAreWrittenThroughTheMemberTheListWasReadFrom) {
    SetObjectValue(ref, "marks", 0, std::any(9));
    EXPECT_EQ(hero.Marks(), (std::vector<int>{9, 2})) << "the base's private list, found as reading finds it";
    EXPECT_TRUE(log.Lines().empty());

    struct Case {
        const char* name;
        int index;
        std::any value;
        const char* warning;
    };
    const Case cases[] = {
        {"marks", 2, 5, "Index 2 is past the end of a list of 2"},
        {"marks", -1, 5, "Argument index is out of range: must not be negative"},
        {"marks", 0, std::string("x"), "Cannot convert string to int32"},
        {"Tags", 0, std::string("x"), "The property Tags of Tests.Reflection.Hero has no setter"},
    };
    for (const Case& c : cases) {
        log.Clear();
        SetObjectValue(ref, c.name, c.index, c.value);
        EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning}) << c.name << '[' << c.index << ']';
    }
    EXPECT_EQ(hero.Marks(), (std::vector<int>{9, 2}));
    EXPECT_EQ(hero.Tags(), (std::vector<std::string>{"brave", "bold"}));

    log.Clear();
    SetObjectValue(ref, "trail", 0, std::any(1));   // a sequence, but not a list
    SetObjectValue(ref, "title", 0, std::any('x')); // the same
    SetObjectValue(ref, "health", 0, std::any(1));  // no sequence
    SetObjectValue(ref, "missing", 0, std::any(1));
    SetObjectValue(ObjectRef(), "marks", 0, std::any(1));
    EXPECT_EQ(hero.Trail(), (std::list<int>{4, 5, 6}));
    EXPECT_EQ(hero.title, "hero");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ObjectValuesTest, BasePartsAreFoundWhereTheyLieInTheObject) {
    MoreVirtualized object;
    object.plainValue = 5;
    object.ownValue = 6;
    const ObjectRef whole = ObjectRef::Of(object);
    EXPECT_EQ(Show(GetObjectValue(whole, "plainValue")), "int:5");
    EXPECT_EQ(Show(GetObjectValue(whole, "ownValue")), "int:6");
    SetObjectValue(whole, "plainValue", 50);
    EXPECT_EQ(object.plainValue, 50);
    EXPECT_EQ(object.ownValue, 6);

    Virtualized& asBase = object;
    EXPECT_THROW(ObjectRef::Of(asBase), std::invalid_argument) << "its own members would be out of reach";
    Unlisted unlisted;
    EXPECT_THROW(ObjectRef::Of(unlisted), UnregisteredTypeError);
}

TEST_F(ObjectValuesTest, ComponentsAreSeenUnderTheirWholeClass) {
    Engine::World world;
    NightSentry& sentry = world.CreateObject("Gate").AddComponent<NightSentry>();
    const ObjectRef component = ObjectRef::Of(static_cast<Engine::Component&>(sentry));
    ASSERT_NE(component.Type(), nullptr);
    EXPECT_EQ(component.Type()->name, "Tests.Reflection.NightSentry");
    EXPECT_EQ(Show(GetObjectValue(component, "lamp")), "string:lit");
    EXPECT_EQ(Show(GetObjectValue(component, "shift")), "int:2");
    SetObjectValue(component, "alarm", 8);
    SetObjectValue(component, "shift", 9);
    EXPECT_EQ(sentry.alarm, 8);
    EXPECT_EQ(Show(GetObjectValue(component, "shift")), "int:2");
}

} // namespace
