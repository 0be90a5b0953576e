#include "game/utils/text/JsonText.hpp"

#include "TextTestTypes.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

using namespace TextTest;
using namespace Tessivar::Utils;
using Engine::LogLevel;

namespace {

class JsonTextTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(JsonTextTest, MembersComeInDeclaredOrderWithEnginesForms) {
    Profile sample;
    sample.name = "n";
    sample.mood = Mood::Brave;
    sample.joined = Engine::DateTime(5, Engine::DateTimeKind::Utc);
    const std::string text = SerializeToJson(sample);
    EXPECT_EQ(text.rfind("{\"name\":\"n\",\"level\":0,", 0), 0u) << text;
    EXPECT_NE(text.find("\"mood\":\"Brave\",\"joined\":{\"ticks\":5,\"kind\":\"Utc\"}"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"spawn\":{\"x\":0.0,\"y\":0.0,\"z\":0.0}"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Coins\":0}"), std::string::npos) << text;
}

TEST_F(JsonTextTest, PrettyTextIsIndentedByFourAndReadsBackLikeCompactText) {
    const Profile sample = SampleProfile();
    const std::string compact = SerializeToJson(sample);
    const std::string pretty = SerializeToJson(sample, JsonPrint::Pretty);
    EXPECT_EQ(compact.find('\n'), std::string::npos);
    EXPECT_EQ(pretty.rfind("{\n    \"name\": ", 0), 0u) << pretty;
    EXPECT_NE(pretty.find("\n        \"volume\": 0.5,"), std::string::npos) << pretty;
    Profile fromCompact;
    Profile fromPretty;
    ASSERT_TRUE(TryDeserializeFromJson(compact, fromCompact));
    ASSERT_TRUE(TryDeserializeFromJson(pretty, fromPretty));
    ExpectSameProfile(fromPretty, fromCompact);
    ExpectSameProfile(fromPretty, sample);
}

TEST_F(JsonTextTest, TextWithoutAnObjectGivesFalseWithoutAWarning) {
    for (const char* text : {"", "   \n\t", "null", " null "}) {
        Engine::CaptureLog log;
        Badge value{"stale", 4};
        EXPECT_FALSE(TryDeserializeFromJson(text, value)) << "'" << text << "'";
        EXPECT_EQ(value, Badge{});
        auto pointer = std::make_shared<Badge>();
        EXPECT_FALSE(TryDeserializeFromJson(text, pointer));
        EXPECT_EQ(pointer, nullptr);
        EXPECT_EQ(DeserializeFromJson(text, Badge{"def", 2}), (Badge{"def", 2}));
        EXPECT_TRUE(log.Lines().empty()) << "'" << text << "'";
    }
}

TEST_F(JsonTextTest, ANullSharedObjectIsWrittenAsNull) {
    Engine::CaptureLog log;
    EXPECT_EQ(SerializeToJson(std::shared_ptr<Badge>()), "null");
    const auto read =
        DeserializeFromJson<std::shared_ptr<Badge>>(SerializeToJson(std::make_shared<Badge>(Badge{"b", 1})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, (Badge{"b", 1}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(JsonTextTest, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    Profile read;
    ASSERT_TRUE(TryDeserializeFromJson(
        R"({"level": 4, "unknown": {"deep": [1]}, "settings": {"muted": true}, "speed": "Infinity"})", read));
    EXPECT_EQ(read.level, 4);
    EXPECT_TRUE(read.settings.muted);
    EXPECT_EQ(read.settings.volume, 1.0f);
    EXPECT_TRUE(std::isinf(read.speed));
    EXPECT_EQ(read.name, "");
}

TEST_F(JsonTextTest, EnumerationsReadFromNamesAndNumbers) {
    const struct Case {
        const char* text;
        Mood mood;
    } cases[] = {
        {R"({"mood": "Brave"})", Mood::Brave}, {R"({"mood": 7})", Mood::Wild}, {R"({"mood": 2})", Mood{2}}};
    for (const auto& c : cases) {
        Profile read;
        ASSERT_TRUE(TryDeserializeFromJson(c.text, read)) << c.text;
        EXPECT_EQ(read.mood, c.mood) << c.text;
    }
}

TEST_F(JsonTextTest, TextThatIsNotUtf8CannotBeWritten) {
    Profile sample;
    sample.name = "bad \xFF byte";
    Engine::CaptureLog log;
    EXPECT_EQ(SerializeToJson(sample), "");
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("UTF-8"), std::string::npos)
        << log.Messages(LogLevel::Warning)[0];
}

TEST_F(JsonTextTest, AFloatIsWrittenInItsShortestForm) {
    Profile sample;
    sample.speed = 0.1f;
    const std::string text = SerializeToJson(sample);
    EXPECT_NE(text.find("\"speed\":0.1,"), std::string::npos) << text;
}

} // namespace
