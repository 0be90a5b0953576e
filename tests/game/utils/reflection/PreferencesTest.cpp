#include "game/utils/reflection/Preferences.hpp"

#include "CultureGuard.hpp"
#include "TestEnums.hpp"
#include "engine/core/Log.hpp"
#include "engine/system/Folders.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

using namespace Tessivar::Utils;
using Engine::DateTime;
using Engine::PreferenceValue;
using Tessivar::Configs::EElementType;

namespace {

/// What the store holds under `key`, whichever of its three types that is.
std::optional<PreferenceValue> Stored(const Engine::PreferencesStore& store, std::string_view key) {
    if (store.GetInt(key, 1) == store.GetInt(key, 2))
        return PreferenceValue(store.GetInt(key));
    if (store.GetFloat(key, 1.0f) == store.GetFloat(key, 2.0f))
        return PreferenceValue(store.GetFloat(key));
    if (store.GetString(key, "a") == store.GetString(key, "b"))
        return PreferenceValue(store.GetString(key));
    return std::nullopt;
}

DateTime At(int year, int month, int day, int hour, int minute, int second, int millisecond = 0) {
    return DateTime::FromParts({year, month, day, hour, minute, second, millisecond});
}

using AnyPreference = std::variant<std::int32_t, float, std::string, DateTime, bool, EElementType, double>;

class PreferencesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ReflectionTests::RegisterElementTypes(); }

    Engine::ScopedDataFolder folder;
};

TEST_F(PreferencesTest, EachTypeIsKeptInItsStoredFormAndReadsBack) {
    struct Case {
        const char* key;
        AnyPreference written;
        PreferenceValue stored;
        AnyPreference read;
    };
    const Case cases[] = {
        {"int", std::int32_t{-7}, std::int32_t{-7}, std::int32_t{-7}},
        {"float", 0.25f, 0.25f, 0.25f},
        {"string", std::string("Ada"), std::string("Ada"), std::string("Ada")},
        {"date", At(2024, 3, 1, 13, 45, 30, 500), std::string("2024-03-01 13:45:30"),
         At(2024, 3, 1, 13, 45, 30)},
        {"early date", At(5, 1, 2, 3, 4, 5), std::string("005-01-02 03:04:05"), At(5, 1, 2, 3, 4, 5)},
        {"true", true, std::int32_t{1}, true},
        {"false", false, std::int32_t{0}, false},
        {"element", EElementType::Water, std::string("Water"), EElementType::Water},
        {"double", 0.1, std::string("0.1"), 0.1},
        {"big double", 1e300, std::string("1E+300"), 1e300},
    };
    for (const Case& c : cases) {
        std::visit([&](const auto& value) { SetPreference(c.key, value); }, c.written);
        EXPECT_EQ(Stored(Preferences(), c.key), c.stored) << c.key;
        std::visit(
            [&](const auto& expected) {
                using T = std::decay_t<decltype(expected)>;
                EXPECT_EQ(GetPreference<T>(c.key), expected) << c.key;
            },
            c.read);
    }
}

TEST_F(PreferencesTest, ABoolIsTrueOnlyForTheStoredIntegerOne) {
    EXPECT_TRUE(GetPreference<bool>("flag", true)) << "nothing stored";
    EXPECT_FALSE(GetPreference<bool>("flag")) << "nothing stored";
    struct Case {
        std::int32_t stored;
        bool read;
    };
    for (const Case& c : {Case{2, false}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        Preferences().SetInt("flag", c.stored);
        EXPECT_EQ(GetPreference<bool>("flag", true), c.read) << c.stored;
    }
}

TEST_F(PreferencesTest, DefaultsGoThroughTheStoredFormToo) {
    EXPECT_EQ(GetPreference<EElementType>("element", EElementType::Air), EElementType::Air);
    EXPECT_EQ(GetPreference<EElementType>("element"), EElementType::Fire);
    EXPECT_EQ(GetPreference<DateTime>("date", At(2024, 3, 1, 13, 45, 30, 500)), At(2024, 3, 1, 13, 45, 30));
    EXPECT_EQ(GetPreference<DateTime>("date"), DateTime());
    EXPECT_TRUE(std::isnan(GetPreference<double>("double", std::numeric_limits<double>::quiet_NaN())));
    EXPECT_TRUE(std::signbit(GetPreference<double>("double", -0.0)));
    EXPECT_EQ(GetPreference<double>("double", 1.0 / 3.0), 1.0 / 3.0);
    EXPECT_EQ(GetPreference<std::int32_t>("int", 5), 5);
    EXPECT_EQ(GetPreference<std::string>("string"), "");
    EXPECT_FALSE(Preferences().HasKey("element")) << "reading stores nothing";
}

TEST_F(PreferencesTest, EnumerationsAreKeptAsTheirTextAndUnknownTextsWarn) {
    SetPreference("element", EElementType::Water);
    EXPECT_EQ(Preferences().GetString("element"), "Water");
    Preferences().SetString("element", "Mud");
    Engine::CaptureLog log;
    EXPECT_EQ(GetPreference<EElementType>("element", EElementType::Air), EElementType::Fire);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning),
              std::vector<std::string>{"Mud not found in Tessivar.Configs.EElementType"});
}

TEST_F(PreferencesTest, DoublesUseInvariantTextWhateverTheCulture) {
    ReflectionTests::ScopedGlobalLocale culture(ReflectionTests::ScopedGlobalLocale::CommaCulture());
    SetPreference("double", 1234.5);
    EXPECT_EQ(Preferences().GetString("double"), "1234.5");
    EXPECT_EQ(GetPreference<double>("double"), 1234.5);
}

TEST_F(PreferencesTest, StoredTextsThatDoNotReadFailTheRead) {
    Preferences().SetString("date", "someday");
    Preferences().SetString("double", "1,5x");
    EXPECT_THROW(GetPreference<DateTime>("date"), TextFormatError);
    EXPECT_THROW(GetPreference<double>("double"), TextFormatError);
}

TEST_F(PreferencesTest, UnsupportedTypesFailWithoutReadingOrWriting) {
    const auto file = folder.Path() / Engine::PreferencesStore::FileName;
    EXPECT_THROW(SetPreference("key", std::int64_t{1}), MissingEntryError);
    EXPECT_THROW(SetPreference("key", 1u), MissingEntryError);
    EXPECT_THROW(SetPreference("key", std::vector<int>{1}), MissingEntryError);
    EXPECT_THROW(SetPreference("key", static_cast<const char*>("text")), MissingEntryError);
    EXPECT_THROW(SetPreference("key", std::int16_t{1}), MissingEntryError);
    EXPECT_FALSE(Preferences().HasKey("key"));
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing was saved";
    Preferences().SetInt("key", 3);
    EXPECT_THROW(GetPreference<std::int64_t>("key"), MissingEntryError);
    EXPECT_THROW(GetPreference<long double>("key"), MissingEntryError);
    EXPECT_THROW(GetPreference<ReflectionTests::Stray>("key"), UnregisteredTypeError);
}

TEST_F(PreferencesTest, SavingWritesTheStoreToDiskOnlyWhenAsked) {
    const auto file = folder.Path() / Engine::PreferencesStore::FileName;
    SetPreference("unsaved", 1, NeedSave::No);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(GetPreference<std::int32_t>("unsaved"), 1);

    SetPreference("saved", std::string("kept"));
    const Engine::PreferencesStore reopened(file);
    EXPECT_EQ(reopened.GetString("saved"), "kept");
    EXPECT_EQ(reopened.GetInt("unsaved"), 1) << "the save writes the whole store";

    SetPreference("later", 2.5f, NeedSave::No);
    EXPECT_FALSE(Engine::PreferencesStore(file).HasKey("later"));
}

TEST_F(PreferencesTest, EachDataFolderHasItsOwnStore) {
    SetPreference("name", std::string("outer"), NeedSave::No);
    {
        Engine::ScopedDataFolder inner;
        EXPECT_EQ(GetPreference<std::string>("name"), "");
        SetPreference("name", std::string("inner"));
        EXPECT_EQ(Preferences().FilePath(), inner.Path() / Engine::PreferencesStore::FileName);
    }
    EXPECT_EQ(GetPreference<std::string>("name"), "outer") << "unsaved values survive the switch";
}

} // namespace
