#include "TestClasses.hpp"
#include "game/utils/reflection/Reflection.hpp"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace Tessivar::Utils;
using namespace ReflectionTests;

namespace {

class CreateInstanceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterTestClasses(); }

    const Engine::Reflect::TypeInfo& heroType =
        *Engine::Reflect::Registry::Instance().Find("Tests.Reflection.Hero");
};

TEST_F(CreateInstanceTest, TheConstructorWhoseParametersTakeTheArgumentsMakesTheObject) {
    const DynamicObject plain = CreateInstance(heroType);
    ASSERT_NE(plain.pointer, nullptr);
    EXPECT_EQ(plain.type, &heroType);
    EXPECT_EQ(static_cast<Hero*>(plain.pointer.get())->title, "hero");

    const DynamicObject named = CreateInstance(heroType, {std::any(40), std::any(std::string("queen"))});
    const auto* hero = static_cast<Hero*>(named.pointer.get());
    EXPECT_EQ(hero->health, 40);
    EXPECT_EQ(hero->title, "queen");
    EXPECT_EQ(std::any_cast<int>(GetObjectValue(named.Ref(), "secret")), 7)
        << "the base part of a made object";
    SetObjectValue(named.Ref(), "kind", std::any(std::string("giant")));
    EXPECT_EQ(hero->Kind(), "giant");
}

TEST_F(CreateInstanceTest, ArgumentsMustMatchAConstructorExactly) {
    const std::vector<std::vector<std::any>> unmatched = {
        {std::any(40)},
        {std::any(std::string("queen")), std::any(40)},
        {std::any(40L), std::any(std::string("queen"))},
        {std::any(40), std::any(static_cast<const char*>("queen"))},
        {std::any(40), std::any(std::string("queen")), std::any(1)},
        {std::any(), std::any(std::string("queen"))},
    };
    for (const auto& arguments : unmatched)
        EXPECT_THROW(CreateInstance(heroType, arguments), MissingConstructorError) << arguments.size();
    try {
        CreateInstance(heroType, {std::any(1.5), std::any(true)});
        ADD_FAILURE() << "no constructor takes a double and a bool";
    } catch (const MissingConstructorError& error) {
        EXPECT_STREQ(error.what(), "No constructor of Tests.Reflection.Hero takes (float64, bool)");
    }
}

TEST_F(CreateInstanceTest, TheTypedFormGivesTheClassItself) {
    const std::shared_ptr<Hero> hero = CreateInstance<Hero>({std::any(5), std::any(std::string("page"))});
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->health, 5);
    EXPECT_EQ(hero->title, "page");
    EXPECT_EQ(CreateInstance<Hero>()->health, 10);
    EXPECT_THROW(CreateInstance<Unlisted>(), UnregisteredTypeError);
    EXPECT_THROW(CreateInstance<Plain>(), MissingConstructorError) << "registered without constructors";
}

TEST_F(CreateInstanceTest, AFailingConstructorPassesItsErrorOn) {
    EXPECT_NE(CreateInstance<Fragile>({std::any(1)}), nullptr);
    EXPECT_THROW(CreateInstance<Fragile>({std::any(-1)}), std::runtime_error);
}

} // namespace
