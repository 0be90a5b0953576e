#include "game/utils/text/XmlText.hpp"

#include "TextTestTypes.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

using namespace TextTest;
using namespace Tessivar::Utils;
using Engine::LogLevel;

namespace {

class XmlTextTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestTypes(); }
};

TEST_F(XmlTextTest, TheTextIsADeclarationAndAnElementNamedAfterTheType) {
    Profile sample = SampleProfile();
    sample.history = {3};
    sample.tags = {"t"};
    const std::string text = Serialize(sample);
    const std::string parts[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Profile xmlns:xsi=",
        "<level>-17</level>",
        "<mood>Wild</mood>",
        "<joined>2022-09-28T22:13:20.1234567Z</joined>",
        "<history>\n    <int>3</int>\n  </history>",
        "<tags>\n    <string>t</string>\n  </tags>",
        "<Badge>\n      <title>gold</title>",
        "<Badge xsi:nil=\"true\" />",
        "<Coins>1234</Coins>",
        "</Profile>\n",
    };
    for (const auto& part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << part << "\nin\n" << text;
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
}

TEST_F(XmlTextTest, AListStandsAloneAsAnArrayOfItsItems) {
    const std::vector<int> list = {1, 2};
    const std::string text = Serialize(list);
    EXPECT_NE(text.find("<ArrayOfInt"), std::string::npos) << text;
    EXPECT_EQ(Deserialize<std::vector<int>>(text), list);
}

TEST_F(XmlTextTest, ANilRootReadsAsTheEmptyValue) {
    const std::string nil =
        "<Badge xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />";
    Engine::CaptureLog log;
    auto pointer = std::make_shared<Badge>(Badge{"old", 1});
    EXPECT_TRUE(TryDeserialize(nil, pointer));
    EXPECT_EQ(pointer, nullptr);
    Badge value{"old", 1};
    EXPECT_TRUE(TryDeserialize(nil, value));
    EXPECT_EQ(value, Badge{});
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(XmlTextTest, ASharedRootIsWrittenAsItsObjectAndANullOneIsAFailure) {
    const auto badge = std::make_shared<Badge>(Badge{"shared", 3});
    const std::string text = Serialize(badge);
    EXPECT_EQ(text, Serialize(*badge));
    const auto read = Deserialize<std::shared_ptr<Badge>>(text);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, *badge);

    Engine::CaptureLog log;
    EXPECT_EQ(Serialize(std::shared_ptr<Badge>()), "");
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"a null object cannot be written"});
}

TEST_F(XmlTextTest, ARootOfADerivedTypeDoesNotReadAsItsBase) {
    Circle circle;
    circle.radius = 1;
    const std::string text = Serialize(static_cast<const Shape&>(circle));
    EXPECT_NE(text.find("<Circle"), std::string::npos);
    Engine::CaptureLog log;
    Shape shape;
    EXPECT_FALSE(TryDeserialize(text, shape));
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("<Circle> was not expected"), std::string::npos);
}

TEST_F(XmlTextTest, MissingElementsKeepDefaultsAndUnknownOnesAreIgnored) {
    const char* text =
        "<Profile><level>4</level><unknown><deep/></unknown><settings><muted>1</muted></settings>"
        "<history><int>1</int><long>9</long><int> 2 </int></history></Profile>";
    Profile read;
    ASSERT_TRUE(TryDeserialize(text, read));
    EXPECT_EQ(read.level, 4);
    EXPECT_TRUE(read.settings.muted);
    EXPECT_EQ(read.settings.volume, 1.0f) << "a default of the nested object";
    EXPECT_EQ(read.history, (std::vector<std::int32_t>{1, 2})) << "items of another name are not items";
    EXPECT_EQ(read.name, "");
}

TEST_F(XmlTextTest, ADerivedEntryMustNameARegisteredSubclass) {
    const struct Case {
        const char* type;
        const char* warning;
    } cases[] = {{"TextTest.Nothing", "the type TextTest.Nothing is not registered"},
                 {"TextTest.Badge", "TextTest.Badge is not a TextTest::Shape"}};
    for (const auto& c : cases) {
        const std::string text = std::string("<Drawing xmlns:xsi='x'><shapes><Shape xsi:type='") + c.type +
                                 "'><label>x</label></Shape></shapes></Drawing>";
        Engine::CaptureLog log;
        Drawing read;
        EXPECT_FALSE(TryDeserialize(text, read)) << c.type;
        ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
        EXPECT_NE(log.Messages(LogLevel::Warning)[0].find(c.warning), std::string::npos)
            << log.Messages(LogLevel::Warning)[0];
    }
}

TEST_F(XmlTextTest, TextWithANulCharacterCannotBeWritten) {
    Profile sample;
    sample.name = std::string("a\0b", 3);
    Engine::CaptureLog log;
    EXPECT_EQ(Serialize(sample), "");
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("at /name: the text holds a NUL character"),
              std::string::npos);
}

TEST_F(XmlTextTest, NestingDeeperThanTheLimitIsRefusedWhenRead) {
    std::string text;
    for (int i = 0; i < 120; ++i)
        text += "<Node><children>";
    for (int i = 0; i < 120; ++i)
        text += "</children></Node>";
    Engine::CaptureLog log;
    Node read;
    EXPECT_FALSE(TryDeserialize(text, read));
    ASSERT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Warning)[0].find("nested more than 200 levels"), std::string::npos);
}

TEST_F(XmlTextTest, DeserializeGivesTheDefaultOnlyWhenReadingFails) {
    const Badge fallback{"fallback", 9};
    const std::string good = Serialize(Badge{"good", 1});
    Engine::CaptureLog log;
    EXPECT_EQ(Deserialize(good, fallback), (Badge{"good", 1}));
    EXPECT_EQ(Deserialize(std::string_view("<Badge><rank>x</rank></Badge>"), fallback), fallback);
    EXPECT_EQ(Deserialize<Badge>("not xml"), Badge{});
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
}

TEST_F(XmlTextTest, DateTimesAreWrittenWithTheirZone) {
    using Engine::DateTime;
    using Engine::DateTimeKind;
    const std::int64_t ticks = DateTime::FromParts({2024, 2, 29, 13, 5, 9, 0}).Ticks() + 1234567;
    const struct Case {
        DateTime value;
        const char* text;
    } cases[] = {{DateTime(ticks), "<joined>2024-02-29T13:05:09.1234567</joined>"},
                 {DateTime(ticks, DateTimeKind::Utc), "<joined>2024-02-29T13:05:09.1234567Z</joined>"}};
    for (const auto& c : cases) {
        Profile sample;
        sample.joined = c.value;
        EXPECT_NE(Serialize(sample).find(c.text), std::string::npos) << c.text;
    }
    // Another zone's offset is taken to this machine's local time through UTC.
    Profile read;
    ASSERT_TRUE(TryDeserialize("<Profile><joined>2024-02-29T13:05:09.5+02:00</joined></Profile>", read));
    EXPECT_EQ(read.joined.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.joined.ToUniversalTime().Ticks(),
              DateTime::FromParts({2024, 2, 29, 11, 5, 9, 500}).Ticks());
}

} // namespace
