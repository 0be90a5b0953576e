#include "game/utils/reflection/Enums.hpp"

#include "TestEnums.hpp"
#include "engine/core/Log.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"

#include <gtest/gtest.h>

using namespace Tessivar::Utils;
using namespace ReflectionTests;
using Engine::LogLevel;
using Engine::Reflect::RegisterEnum;
using Tessivar::Configs::EElementType;

namespace {

class EnumsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterElementTypes();
        RegisterEnum<Tone>("Tests.Reflection.Tone");
        RegisterEnum<Tiny>("Tests.Reflection.Tiny");
        RegisterEnum<Byte>("Tests.Reflection.Byte");
        RegisterEnum<Twin>("Tests.Reflection.Twin");
        StringValue::Annotate(Tone::High, "high");
        // The same text on a higher value declared first: the lower value must win.
        StringValue::Annotate(Tone::Far, "high");
        StringValue::Annotate(Tone::Low, "low");
        // An annotation that spells another member's name: annotations are asked before names.
        StringValue::Annotate(Tone::Top, "Mid");
        StringValue::Annotate(EnumTypeOf<Twin>(), "Alias", StringValue("second name"));
        StringValue::Annotate(Tiny::Zero, "nothing");
        StringValue::Annotate(Tiny::Max, "all");
    }

    Engine::CaptureLog log;
};

TEST_F(EnumsTest, AValueReadsAsItsAnnotationItsNameOrItsNumber) {
    EXPECT_EQ(GetEnumValue(Tone::High), "high");
    EXPECT_EQ(GetEnumValue(Tone::Mid), "Mid");
    EXPECT_EQ(GetEnumValue(Tone::Top), "Mid");
    EXPECT_EQ(GetEnumValue(static_cast<Tone>(-7)), "-7");
    EXPECT_EQ(GetEnumValue(static_cast<Byte>(201)), "201");
    EXPECT_EQ(GetEnumValue(EElementType::Water), "Water");
    EXPECT_EQ(GetEnumValue(Twin::Alias), "First") << "the value's own member is the first declared with it";
    EXPECT_THROW(GetEnumValue(Stray::A), UnregisteredTypeError);
}

TEST_F(EnumsTest, TextsFindTheirMemberAnnotationsFirstThenNamesAndNumbers) {
    struct Case {
        const char* text;
        Tone member;
    };
    const Case cases[] = {
        {"high", Tone::High},
        {"low", Tone::Low},
        {"High", Tone::High},
        {"Low", Tone::Low},
        {"Mid", Tone::Top},
        {"", Tone::Mid},
        {"Far", Tone::Far},
        {"2", Tone::Top},
        {"-1", Tone::Low},
        {" Top ", Tone::Top},
        {"99", static_cast<Tone>(99)},
        {"High, Top", static_cast<Tone>(3)},
        {"Mid,2", Tone::Top},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetEnumMember<Tone>(c.text), c.member) << '"' << c.text << '"';
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(EnumsTest, ATextNamingNoMemberWarnsAndGivesTheZeroValue) {
    EXPECT_EQ(GetEnumMember<EElementType>("Mud"), EElementType::Fire);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"Mud not found in Tessivar.Configs.EElementType"});

    for (const char* text : {"high ", "HIGH", "top", "High,", "High, Nope", "1.5", "3000000000", " "}) {
        log.Clear();
        EXPECT_EQ(GetEnumMember<Tone>(text), Tone::Mid) << text;
        EXPECT_EQ(log.Messages(LogLevel::Warning),
                  std::vector<std::string>{std::string(text) + " not found in Tests.Reflection.Tone"});
    }
}

TEST_F(EnumsTest, NumbersMustFitTheUnderlyingType) {
    EXPECT_EQ(GetEnumMember<Tiny>("127"), Tiny::Max);
    EXPECT_EQ(GetEnumMember<Tiny>("-128"), static_cast<Tiny>(-128));
    EXPECT_EQ(GetEnumMember<Byte>("255"), static_cast<Byte>(255));
    EXPECT_EQ(GetEnumMember<Byte>("Big"), Byte::Big);
    for (const char* text : {"128", "-129"})
        EXPECT_EQ(GetEnumMember<Tiny>(text), Tiny::Zero) << text;
    for (const char* text : {"256", "-1"})
        EXPECT_EQ(GetEnumMember<Byte>(text), Byte::Zero) << text;
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 4u);
}

TEST_F(EnumsTest, TheEmptyTextFindsTheLowestValuedMemberWithoutAnnotation) {
    EXPECT_EQ(GetEnumMember<EElementType>(""), EElementType::Fire);
    EXPECT_EQ(GetEnumMember<Tone>(""), Tone::Mid) << "Low is lower but annotated; Deep is declared first";
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(GetEnumMember<Tiny>(""), Tiny::Zero);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{" not found in Tests.Reflection.Tiny"})
        << "every member of Tiny is annotated";
}

TEST_F(EnumsTest, AnnotationsBelongToTheMemberTheyArePlacedOn) {
    EXPECT_EQ(StringValue::GetStringValue(Tone::High), "high");
    EXPECT_EQ(StringValue::GetStringValue(Tone::Mid), "");
    EXPECT_EQ(StringValue::GetStringValue(static_cast<Tone>(42)), "");
    EXPECT_EQ(StringValue::GetStringValue(Twin::First), "")
        << "the alias's annotation is not the first name's";
    EXPECT_EQ(GetEnumMember<Twin>("second name"), Twin::Alias);
    ASSERT_NE(StringValue::Find(EnumTypeOf<Twin>(), "Alias"), nullptr);
    EXPECT_EQ(StringValue::Find(EnumTypeOf<Twin>(), "Alias")->Value(), "second name");
    EXPECT_EQ(StringValue::Find(EnumTypeOf<Twin>(), "Other"), nullptr);
    EXPECT_THROW(StringValue::Annotate(EnumTypeOf<Twin>(), "Third", StringValue("x")), MissingEntryError);
    EXPECT_THROW(StringValue::Annotate(static_cast<Twin>(9), "x"), MissingEntryError);
    EXPECT_THROW(StringValue::GetStringValue(Stray::B), UnregisteredTypeError);
}

TEST_F(EnumsTest, AnnotatingAgainReplacesTheText) {
    RegisterEnum<Mood>("Tests.Reflection.Mood");
    StringValue::Annotate(Mood::Angry, "grr");
    StringValue::Annotate(Mood::Angry, "rage");
    EXPECT_EQ(GetEnumValue(Mood::Angry), "rage");
    EXPECT_EQ(GetEnumMember<Mood>("rage"), Mood::Angry);
    EXPECT_EQ(GetEnumMember<Mood>("grr"), Mood::Calm);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"grr not found in Tests.Reflection.Mood"});
}

} // namespace
