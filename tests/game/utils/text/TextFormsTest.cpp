// Behaviour both text forms share: what they carry, how values come back, and how failures are reported.
#include "TextTestTypes.hpp"
#include "engine/core/Log.hpp"
#include "game/data/ConfigDungeons.hpp"
#include "game/data/ConfigElements.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/text/JsonText.hpp"
#include "game/utils/text/XmlText.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace TextTest;
using Engine::LogLevel;

namespace {

struct XmlForm {
    template <class T> static std::string Write(const T& value) { return Tessivar::Utils::Serialize(value); }
    template <class T> static bool Read(std::string_view text, T& out) {
        return Tessivar::Utils::TryDeserialize(text, out);
    }
    /// Texts of a profile that must not read, with a part of the warning each gives.
    static std::vector<std::pair<std::string, std::string>> BadProfiles() {
        return {{"<Profile><name>x</name>", "parse error"},
                {"", "No document element"},
                {"<Badge><title>x</title></Badge>", "<Badge> was not expected"},
                {"<Profile><level>abc</level></Profile>", "at /level: 'abc' is not a valid int"},
                {"<Profile><slot>300</slot></Profile>", "at /slot: '300' is not a valid unsignedByte"},
                {"<Profile><mood>Sad</mood></Profile>", "at /mood: 'Sad' is not a value of TextTest.Mood"},
                {"<Profile><joined>yesterday</joined></Profile>", "'yesterday' is not a valid dateTime"},
                {"<Profile><badges><Badge><rank>1.5</rank></Badge></badges></Profile>",
                 "at /badges/0/rank: '1.5' is not a valid int"},
                {"<Profile xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><level "
                 "xsi:nil='true'/></Profile>",
                 "at /level: a int cannot be null"}};
    }
};

struct JsonForm {
    template <class T> static std::string Write(const T& value) {
        return Tessivar::Utils::SerializeToJson(value);
    }
    template <class T> static bool Read(std::string_view text, T& out) {
        return Tessivar::Utils::TryDeserializeFromJson(text, out);
    }
    static std::vector<std::pair<std::string, std::string>> BadProfiles() {
        return {{"{\"name\": \"x\"", "parse error"},
                {"[1, 2]", "expected an object for TextTest.Profile, found a list"},
                {"{\"level\": \"abc\"}", "at /level: expected an integer, found a string"},
                {"{\"slot\": 300}", "at /slot: the integer 300 does not fit a unsignedByte"},
                {"{\"mood\": \"Sad\"}", "at /mood: 'Sad' is not a value of TextTest.Mood"},
                {"{\"joined\": {\"ticks\": -1}}", "at /joined: the ticks -1 are out of range"},
                {"{\"badges\": [{\"rank\": 1.5}]}", "at /badges/0/rank: expected an integer, found a number"},
                {"{\"level\": null}", "at /level: a int cannot be null"}};
    }
};

template <class Form> class TextFormsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }

    /// Writes `value`, checking that this warns of nothing, and reads the text back into `out`.
    template <class T> void RoundTrip(const T& value, T& out) {
        Engine::CaptureLog log;
        const std::string text = Form::Write(value);
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(Form::Read(text, out)) << text;
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
    }
};

using Forms = ::testing::Types<XmlForm, JsonForm>;
class FormNames {
public:
    template <class T> static std::string GetName(int) { return std::is_same_v<T, XmlForm> ? "Xml" : "Json"; }
};
TYPED_TEST_SUITE(TextFormsTest, Forms, FormNames);

TYPED_TEST(TextFormsTest, AProfileComesBackWithEveryMember) {
    const Profile sample = SampleProfile();
    Profile read;
    this->RoundTrip(sample, read);
    ExpectSameProfile(read, sample);
}

TYPED_TEST(TextFormsTest, PrivateFieldsAndReadOnlyPropertiesAreLeftOut) {
    const Profile sample = SampleProfile();
    const std::string text = TypeParam::Write(sample);
    EXPECT_NE(text.find("Coins"), std::string::npos) << "the read-write property is carried";
    for (const char* left : {"hidden", "coins", "Secret"})
        EXPECT_EQ(text.find(left), std::string::npos) << left << " in " << text;
    Profile read;
    ASSERT_TRUE(TypeParam::Read(text, read));
    EXPECT_EQ(read.Hidden(), 0);
    EXPECT_EQ(read.Coins(), 1234);
}

TYPED_TEST(TextFormsTest, NumbersComeBackExactlyAtTheirEdges) {
    struct Case {
        float speed;
        double ratio;
        std::int64_t score;
        std::uint8_t slot;
    };
    const Case cases[] = {
        {0.1f, 0.1, std::numeric_limits<std::int64_t>::min(), 0},
        {-0.0f, -0.0, std::numeric_limits<std::int64_t>::max(), 255},
        {std::numeric_limits<float>::max(), std::numeric_limits<double>::lowest(), -1, 1},
        {std::numeric_limits<float>::denorm_min(), std::numeric_limits<double>::denorm_min(), 0, 2},
        {std::numeric_limits<float>::infinity(), -std::numeric_limits<double>::infinity(), 1, 3},
        {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), 2, 4},
        {16777217.0f, 1e308, 3, 5},
    };
    for (const auto& c : cases) {
        Profile sample;
        sample.speed = c.speed;
        sample.ratio = c.ratio;
        sample.score = c.score;
        sample.slot = c.slot;
        Profile read;
        this->RoundTrip(sample, read);
        if (std::isnan(c.speed)) {
            EXPECT_TRUE(std::isnan(read.speed));
            EXPECT_TRUE(std::isnan(read.ratio));
        } else {
            EXPECT_EQ(read.speed, c.speed);
            EXPECT_EQ(std::signbit(read.speed), std::signbit(c.speed));
            EXPECT_EQ(read.ratio, c.ratio);
            EXPECT_EQ(std::signbit(read.ratio), std::signbit(c.ratio));
        }
        EXPECT_EQ(read.score, c.score);
        EXPECT_EQ(read.slot, c.slot);
    }
}

TYPED_TEST(TextFormsTest, TextsComeBackByteForByte) {
    const std::string texts[] = {"",
                                 " ",
                                 "  padded  ",
                                 "a\r\nb\rc\n",
                                 "<&>\"'",
                                 "tab\there",
                                 "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC",
                                 "]]>",
                                 "{\"not\": json}"};
    for (const auto& text : texts) {
        Profile sample;
        sample.name = text;
        sample.tags = {text, text};
        Profile read;
        this->RoundTrip(sample, read);
        EXPECT_EQ(read.name, text);
        EXPECT_EQ(read.tags, sample.tags);
    }
}

TYPED_TEST(TextFormsTest, DateTimesKeepTheirTicksAndKind) {
    using Engine::DateTime;
    using Engine::DateTimeKind;
    const DateTime cases[] = {
        DateTime(0),
        DateTime(DateTime::MaxTicks, DateTimeKind::Utc),
        DateTime(638'123'456'789'012'345, DateTimeKind::Unspecified),
        DateTime(638'123'456'789'012'345, DateTimeKind::Utc),
        DateTime(638'123'456'789'012'345, DateTimeKind::Local),
        DateTime::Now(),
    };
    for (const auto& when : cases) {
        Profile sample;
        sample.joined = when;
        Profile read;
        this->RoundTrip(sample, read);
        EXPECT_EQ(read.joined.Ticks(), when.Ticks()) << when;
        EXPECT_EQ(read.joined.Kind(), when.Kind()) << when;
    }
}

TYPED_TEST(TextFormsTest, AnEnumerationValueWithoutANameComesBackAsItsNumber) {
    Profile sample;
    sample.mood = static_cast<Mood>(5);
    Profile read;
    this->RoundTrip(sample, read);
    EXPECT_EQ(read.mood, static_cast<Mood>(5));
}

TYPED_TEST(TextFormsTest, SharedEntriesComeBackAsTheirRunTimeTypeOrNull) {
    Drawing drawing;
    auto circle = std::make_shared<Circle>();
    circle->label = "round";
    circle->radius = 2.5f;
    auto plain = std::make_shared<Shape>();
    plain->label = "plain";
    drawing.shapes.Add(circle);
    drawing.shapes.Add(plain);
    drawing.shapes.Add(nullptr);
    Drawing read;
    this->RoundTrip(drawing, read);
    ASSERT_EQ(read.shapes.Size(), 3u);
    const auto* readCircle = dynamic_cast<const Circle*>(read.shapes[0].get());
    ASSERT_NE(readCircle, nullptr);
    EXPECT_EQ(readCircle->label, "round");
    EXPECT_EQ(readCircle->radius, 2.5f);
    ASSERT_NE(read.shapes[1], nullptr);
    EXPECT_EQ(typeid(*read.shapes[1]), typeid(Shape));
    EXPECT_EQ(read.shapes[1]->label, "plain");
    EXPECT_EQ(read.shapes[2], nullptr);
}

TYPED_TEST(TextFormsTest, AnObjectIsWrittenAsItsRunTimeType) {
    Circle circle;
    circle.label = "seen as a shape";
    circle.radius = 4;
    const Shape& shape = circle;
    const std::string text = TypeParam::Write(shape);
    EXPECT_NE(text.find("radius"), std::string::npos) << text;
    Circle read;
    ASSERT_TRUE(TypeParam::Read(text, read));
    EXPECT_EQ(read.radius, 4);
    EXPECT_EQ(read.label, "seen as a shape");
}

TYPED_TEST(TextFormsTest, ValuesTheFormsCannotCarryGiveEmptyTextAndOneWarning) {
    auto cyclic = std::make_shared<Node>();
    cyclic->children.Add(cyclic);
    Node deep;
    Node* last = &deep;
    for (int i = 0; i < 250; ++i) {
        auto next = std::make_shared<Node>();
        last->children.Add(next);
        last = next.get();
    }
    const struct Case {
        const char* what;
        std::function<std::string()> write;
        const char* warning;
    } cases[] = {
        {"a class the engine does not know", [] { return TypeParam::Write(Unregistered{}); },
         "is not registered with the engine's reflection"},
        {"a type with no text form",
         [] {
             return TypeParam::Write(std::map<int, int>{{1, 2}});
         },
         "has no text form"},
        {"a member of a map type", [] { return TypeParam::Write(WithMap{}); },
         "at /table: the type std::map"},
        {"a member that references a scene object", [] { return TypeParam::Write(WithReference{}); },
         "at /target: the type Engine::Ref<Engine::GameObject> has no text form"},
        {"a graph that holds itself", [&] { return TypeParam::Write(*cyclic); }, "circular reference"},
        {"a graph nested too deeply", [&] { return TypeParam::Write(deep); }, "nested more than 200 levels"},
    };
    for (const auto& c : cases) {
        Engine::CaptureLog log;
        EXPECT_EQ(c.write(), "") << c.what;
        const auto warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.what;
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << c.what << ": " << warnings[0];
        EXPECT_EQ(log.Lines().size(), 1u) << c.what;
    }
    cyclic->children = {}; // lets the node go
}

TYPED_TEST(TextFormsTest, AFailedReadWarnsAndLeavesTheEmptyValue) {
    for (const auto& [text, warning] : TypeParam::BadProfiles()) {
        Profile result;
        result.name = "stale";
        result.level = 3;
        Engine::CaptureLog log;
        EXPECT_FALSE(TypeParam::Read(text, result)) << text;
        EXPECT_EQ(result.name, "") << text;
        EXPECT_EQ(result.level, 0) << text;
        const auto warnings = log.Messages(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << text;
        EXPECT_NE(warnings[0].find(warning), std::string::npos) << text << ": " << warnings[0];
    }
}

TYPED_TEST(TextFormsTest, ThePlayerProfileComesBackWithItsElements) {
    using namespace Tessivar;
    Profiles::PlayerProfile profile;
    profile.dungeon = 4;
    profile.xp = 1500;
    profile.coins = 320;
    profile.tutorial = 3;
    profile.helpTime = Engine::DateTime(638'400'000'000'000'000, Engine::DateTimeKind::Local);
    profile.AddElement(Configs::EElementType::Lava, 3);
    profile.AddElement(Configs::EElementType::Fire, 1);
    profile.GetElement(Configs::EElementType::Lava)->level = 2;
    Profiles::PlayerProfile read;
    this->RoundTrip(profile, read);
    EXPECT_EQ(read.dungeon, 4);
    EXPECT_EQ(read.xp, 1500);
    EXPECT_EQ(read.coins, 320);
    EXPECT_EQ(read.tutorial, 3);
    EXPECT_EQ(read.helpTime.Ticks(), profile.helpTime.Ticks());
    EXPECT_EQ(read.helpTime.Kind(), Engine::DateTimeKind::Local);
    ASSERT_EQ(read.elements.Size(), 2u);
    EXPECT_EQ(read.elements[0]->type, Configs::EElementType::Lava);
    EXPECT_EQ(read.elements[0]->count, 3);
    EXPECT_EQ(read.elements[0]->level, 2);
    EXPECT_EQ(read.elements[1]->type, Configs::EElementType::Fire);
    EXPECT_EQ(read.elements[1]->count, 1);
}

TYPED_TEST(TextFormsTest, ConfigurationRowsComeBackWithTheirPublicFields) {
    using namespace Tessivar::Configs;
    std::vector<ConfigDungeons::Dungeon::ElementReward> rewards(2);
    rewards[0].type = EElementType::Rainbow;
    rewards[0].count = 2;
    rewards[1].type = EElementType::None;
    rewards[1].count = 5;
    std::vector<ConfigDungeons::Dungeon::ElementReward> readRewards;
    this->RoundTrip(rewards, readRewards);
    ASSERT_EQ(readRewards.size(), 2u);
    EXPECT_EQ(readRewards[0].type, EElementType::Rainbow);
    EXPECT_EQ(readRewards[0].count, 2);
    EXPECT_EQ(readRewards[1].type, EElementType::None);
    EXPECT_EQ(readRewards[1].count, 5);

    ConfigElements::Element::Damage damage;
    damage.type = EElementType::Mirror;
    damage.damage = 1.75f;
    ConfigElements::Element::Damage readDamage;
    this->RoundTrip(damage, readDamage);
    EXPECT_EQ(readDamage.type, EElementType::Mirror);
    EXPECT_EQ(readDamage.damage, 1.75f);

    // A dungeon row's scene and rewards are private; only its public enemy element travels.
    ConfigDungeons::Dungeon dungeon({"Dungeon_3", 100, 50, EElementType::Ice, rewards});
    ConfigDungeons::Dungeon readDungeon;
    this->RoundTrip(dungeon, readDungeon);
    EXPECT_EQ(readDungeon.enemyType, EElementType::Ice);
    EXPECT_EQ(readDungeon.Scene(), "");
}

} // namespace
