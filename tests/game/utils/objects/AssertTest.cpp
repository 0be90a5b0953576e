#include "game/utils/objects/Assert.hpp"

#include "engine/core/World.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

using namespace Engine;
using Tessivar::Utils::Assert;
using Tessivar::Utils::CallSite;
using Tessivar::Utils::EngineError;

namespace AssertTests {

class Gun : public Component {};

/// Counts how often a check looks at it; compares as null when told to.
struct Probe {
    bool null = false;
    int* looks;
    friend bool operator==(const Probe& p, std::nullptr_t) {
        ++*p.looks;
        return p.null;
    }
};

enum class Kind { EmptyReference, Engine };

class AssertTest : public ::testing::Test {
protected:
    void SetUp() override {
        sceneObject = &world.CreateObject("Player");
        sceneGun = &sceneObject->AddComponent<Gun>();
        storedObject = &world.Templates().Create("Bullet");
        storedGun = &storedObject->AddComponent<Gun>();
        GameObject& doomed = world.CreateObject("Doomed");
        destroyed = &doomed;
        destroyedGun = &doomed.AddComponent<Gun>();
        world.DestroyNow(doomed);
    }
    /// Runs `check` and returns its failure as (kind, message); fails the test when it does not fail.
    static std::pair<Kind, std::string> Failure(const std::function<void()>& check) {
        try {
            check();
        } catch (const EmptyReferenceError& e) {
            return {Kind::EmptyReference, e.what()};
        } catch (const EngineError& e) {
            return {Kind::Engine, e.what()};
        }
        ADD_FAILURE() << "the check passed";
        return {};
    }

    World world;
    GameObject* sceneObject = nullptr;
    Gun* sceneGun = nullptr;
    GameObject* storedObject = nullptr;
    Gun* storedGun = nullptr;
    Ref<GameObject> destroyed;
    Ref<Gun> destroyedGun;
};

TEST_F(AssertTest, AFailingCheckNamesTheFirstFailingArgumentAsWrittenWithItsKindAndEnding) {
    int* present = new int(1);
    std::unique_ptr<int> owned(present);
    int* missing = nullptr;
    std::shared_ptr<int> none;
    Ref<GameObject> neverSet;
    Ref<GameObject> player(sceneObject);
    struct Case {
        const char* what;
        std::function<void()> check;
        Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"IsNotNull on the second value", [&] { TESSIVAR_ASSERT(IsNotNull, "Spawner", present, missing); },
         Kind::EmptyReference, "Spawner:  missing is null"},
        {"IsNotNull on an empty smart pointer",
         [&] { TESSIVAR_ASSERT(IsNotNull, "Spawner", owned, none, missing); }, Kind::EmptyReference,
         "Spawner:  none is null"},
        {"IsNotNull on a handle never set", [&] { TESSIVAR_ASSERT(IsNotNull, "Door", player, neverSet); },
         Kind::EmptyReference, "Door:  neverSet is null"},
        {"IsNotNull on a literal null", [&] { TESSIVAR_ASSERT(IsNotNull, "Door", nullptr); },
         Kind::EmptyReference, "Door:  nullptr is null"},
        {"IsNotNull on an empty optional", [&] { TESSIVAR_ASSERT(IsNotNull, "Door", std::optional<int>{}); },
         Kind::EmptyReference, "Door:  std::optional<int>{} is null"},
        {"IsNull on a value", [&] { TESSIVAR_ASSERT(IsNull, "Cache", missing, present); },
         Kind::EmptyReference, "Cache:  present is not null"},
        {"IsNull on a handle to a destroyed object", [&] { TESSIVAR_ASSERT(IsNull, "Cache", destroyed); },
         Kind::EmptyReference, "Cache:  destroyed is not null"},
        {"IsSet on a destroyed object", [&] { TESSIVAR_ASSERT(IsSet, "Hero", player, destroyed); },
         Kind::EmptyReference, "Hero:  destroyed not set"},
        {"IsSet on a destroyed component", [&] { TESSIVAR_ASSERT(IsSet, "Hero", destroyedGun); },
         Kind::EmptyReference, "Hero:  destroyedGun not set"},
        {"IsSet on a null pointer", [&] { TESSIVAR_ASSERT(IsSet, "Hero", present, missing); },
         Kind::EmptyReference, "Hero:  missing not set"},
        {"IsPrefab on a scene object", [&] { TESSIVAR_ASSERT(IsPrefab, "Pool", storedObject, sceneObject); },
         Kind::Engine, "Pool:  sceneObject must be a prefab"},
        {"IsPrefab on a scene component", [&] { TESSIVAR_ASSERT(IsPrefab, "Pool", *storedGun, *sceneGun); },
         Kind::Engine, "Pool:  *sceneGun must be a prefab"},
        {"IsPrefab on a handle to a scene object", [&] { TESSIVAR_ASSERT(IsPrefab, "Pool", player); },
         Kind::Engine, "Pool:  player must be a prefab"},
        {"IsPrefab on a destroyed object", [&] { TESSIVAR_ASSERT(IsPrefab, "Pool", destroyed); },
         Kind::Engine, "Pool:  destroyed must be a prefab"},
        {"IsSceneObject on a template",
         [&] { TESSIVAR_ASSERT(IsSceneObject, "Aim", sceneGun, storedObject); }, Kind::Engine,
         "Aim:  storedObject must be a scene object"},
        {"IsSceneObject on a template's component", [&] { TESSIVAR_ASSERT(IsSceneObject, "Aim", storedGun); },
         Kind::Engine, "Aim:  storedGun must be a scene object"},
        {"IsSceneObject on a null pointer",
         [&] { TESSIVAR_ASSERT(IsSceneObject, "Aim", static_cast<Gun*>(nullptr)); }, Kind::Engine,
         "Aim:  static_cast<Gun*>(nullptr) must be a scene object"},
        // Commas inside brackets and quotes belong to their argument.
        {"an argument with a call in it",
         [&] { TESSIVAR_ASSERT(IsNull, "Mixer, left", std::max(1, 2), missing); }, Kind::EmptyReference,
         "Mixer, left:  std::max(1, 2) is not null"},
        // The text is taken as written; formatting would put the spaces back.
        // clang-format off
        {"written without spaces", [&] { TESSIVAR_ASSERT(IsNotNull, "Spawner",present,missing); },
         Kind::EmptyReference, "Spawner: missing is null"},
        // clang-format on
    };
    for (const Case& c : cases) {
        const auto [kind, message] = Failure(c.check);
        EXPECT_EQ(kind, c.kind) << c.what;
        EXPECT_EQ(message, c.message) << c.what;
    }
}

TEST_F(AssertTest, ChecksOfValuesThatAreAllFineDoNothing) {
    int value = 1;
    int* present = &value;
    int* missing = nullptr;
    Ref<GameObject> neverSet;
    Ref<GameObject> player(sceneObject);
    EXPECT_NO_THROW(
        TESSIVAR_ASSERT(IsNotNull, "A", present, player, destroyed, value, std::make_shared<int>(2)));
    EXPECT_NO_THROW(TESSIVAR_ASSERT(IsNull, "A", missing, neverSet, nullptr, std::function<void()>{}));
    EXPECT_NO_THROW(TESSIVAR_ASSERT(IsSet, "A", present, player, sceneGun, Ref<Gun>(storedGun)));
    EXPECT_NO_THROW(TESSIVAR_ASSERT(IsPrefab, "A", storedObject, *storedGun, Ref<Gun>(storedGun)));
    EXPECT_NO_THROW(TESSIVAR_ASSERT(IsSceneObject, "A", sceneObject, sceneGun, player, *sceneObject));
    EXPECT_NO_THROW(TESSIVAR_ASSERT(IsNotNull, "A"));
}

TEST_F(AssertTest, CalledWithoutCallSiteTextTheMessageIsTheNameAndTheEnding) {
    int* missing = nullptr;
    EXPECT_EQ(Failure([&] { Assert::IsNotNull("Spawner", &missing, missing); }).second, "Spawner:  is null");
    EXPECT_EQ(Failure([&] { Assert::IsSet("Hero", destroyed); }).second, "Hero:  not set");
    EXPECT_EQ(Failure([&] { Assert::IsPrefab("Pool", sceneObject); }).second, "Pool:  must be a prefab");
}

TEST_F(AssertTest, ValuesAfterTheFirstFailureAreNotLookedAt) {
    int looks = 0;
    const Probe fine{false, &looks}, failing{true, &looks}, after{false, &looks};
    EXPECT_THROW(Assert::IsNotNull("Probe", fine, failing, after, after), EmptyReferenceError);
    EXPECT_EQ(looks, 2);
    looks = 0;
    EXPECT_NO_THROW(Assert::IsNotNull("Probe", fine, after, fine));
    EXPECT_EQ(looks, 3);
}

TEST_F(AssertTest, TheHelpersCutTheCapturedArgumentListIntoUntrimmedPieces) {
    EXPECT_EQ(Assert::GetMethodParams(CallSite{"\"Spawner\", target"}), "\"Spawner\", target");
    EXPECT_EQ(Assert::GetMethodParams(CallSite{}), "");
    struct Case {
        const char* list;
        int index;
        const char* piece;
    };
    const Case cases[] = {
        {"\"Spawner\", target, weapon", 0, "\"Spawner\""},
        {"\"Spawner\", target, weapon", 1, " target"},
        {"\"Spawner\", target, weapon", 2, " weapon"},
        {"\"Spawner\", target, weapon", 3, ""},
        {"\"Spawner\", target, weapon", -1, ""},
        {"a,b", 1, "b"},
        {"", 0, ""},
        {"", 1, ""},
        {"\"a, b\", c", 1, " c"},
        {"\"say \\\"hi, you\\\"\", c", 1, " c"},
        {"n, ',', c", 2, " c"},
        {"n, Find(a, b), c", 1, " Find(a, b)"},
        {"n, list[f(1, 2)], {1, 2}, c", 3, " c"},
        {"n, a), b", 2, " b"}, // an unmatched closing bracket does not swallow the rest
    };
    for (const Case& c : cases)
        EXPECT_EQ(Assert::GetParamName(c.list, c.index), c.piece) << c.list << " #" << c.index;
}

} // namespace AssertTests
