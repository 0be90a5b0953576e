#include "ProfileModel.hpp"
#include "engine/nrbf/Equivalence.hpp"
#include "engine/nrbf/Errors.hpp"
#include "engine/nrbf/Reader.hpp"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Engine::Nrbf;
using namespace NrbfTests;
using ::testing::HasSubstr;

namespace {

TEST(DateTimeValue, FixtureHelpTimeIsLocalTimeOnTheTwentyThirdOfDecember2026AtTen) {
    using namespace std::chrono;
    auto days = sys_days{year{2026} / December / 23} - sys_days{year{1} / January / 1};
    std::int64_t ticks = (days.count() * 86'400LL + 10 * 3'600LL) * 10'000'000LL;
    DateTime helpTime{FixtureHelpTime};
    EXPECT_EQ(helpTime.Ticks(), ticks);
    EXPECT_EQ(helpTime.Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::FromTicks(ticks, DateTimeKind::Local), helpTime);
    for (auto kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::LocalAmbiguous}) {
        auto other = DateTime::FromTicks(ticks, kind);
        EXPECT_EQ(other.Ticks(), ticks);
        EXPECT_EQ(other.Kind(), kind);
    }
}

TEST(ClassValues, AddingAMemberToOneInstanceOfASharedLayoutLeavesTheOthersAlone) {
    auto graph = Read(LoadSaveFixture("fire3-ice2.dat"));
    const auto& items =
        graph
            .ArrayIf(
                *graph.ClassIf(*graph.ClassIf(graph.Root())->FindMember("elements"))->FindMember("_items"))
            ->items;
    auto* first = graph.ClassIf(items[0]);
    auto* second = graph.ClassIf(items[1]);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->SharedLayout(), second->SharedLayout()) << "ClassWithId instances share their layout";

    second->AddMember("bonus", std::int32_t{9});
    EXPECT_EQ(first->MemberCount(), 3u);
    EXPECT_EQ(first->FindMember("bonus"), nullptr);
    EXPECT_EQ(second->MemberCount(), 4u);
    EXPECT_EQ(*PrimitiveIf<std::int32_t>(*second->FindMember("bonus")), 9);
    EXPECT_EQ(*PrimitiveIf<std::int32_t>(*second->FindMember("count")), 2) << "earlier values are kept";
}

TEST(ClassValues, MembersAreFoundByNameInDeclaredOrder) {
    ClassValue value("C", LibraryName{});
    value.AddMember("a", std::int32_t{1}).AddMember("b", MemberType::OfString(), Null{}).AddMember("a", 2.0);
    EXPECT_EQ(value.IndexOf("b"), 1u);
    EXPECT_EQ(value.IndexOf("missing"), std::nullopt);
    EXPECT_EQ(*PrimitiveIf<std::int32_t>(*value.FindMember("a")), 1) << "the first of equal names";
    EXPECT_EQ(value.Info(2).type, MemberType::OfPrimitive(PrimitiveType::Double));
    *value.FindMember("b") = ObjectRef{3};
    EXPECT_EQ(*RefIf(value.ValueAt(1)), ObjectRef{3});
}

TEST(GraphLookups, LookupsOfOneKindRefuseOtherKinds) {
    Graph graph;
    auto text = graph.AddString("t");
    auto array = graph.AddArray(MemberType::OfObject());
    EXPECT_EQ(graph.ClassIf(text), nullptr);
    EXPECT_EQ(graph.ClassIf(Null{}), nullptr);
    EXPECT_EQ(graph.ClassIf(ObjectRef{50}), nullptr);
    EXPECT_NE(graph.ArrayIf(array), nullptr);
    EXPECT_EQ(*graph.StringIf(text), "t");
    EXPECT_THROW(graph.Class(text), ModelError);
    EXPECT_THROW(graph.String(array), ModelError);
    EXPECT_THROW(graph.At(ObjectRef{2}), ModelError);
}

TEST(LibraryNames, EmptyNameIsTheSystemLibraryAndNamesCompareByText) {
    EXPECT_TRUE(LibraryName().IsSystem());
    EXPECT_TRUE(LibraryName("").IsSystem());
    EXPECT_EQ(LibraryName(""), LibraryName());
    EXPECT_EQ(LibraryName("A, Version=1"), LibraryName("A, Version=1"));
    EXPECT_FALSE(LibraryName("A, Version=1") == LibraryName("A, Version=2"));
    EXPECT_FALSE(LibraryName("A") == LibraryName());
}

TEST(GraphDifference, SharingValuesAndCyclesAreCompared) {
    auto pair = [](bool shared, const std::string& second) {
        Graph graph;
        auto a = graph.AddString("x");
        auto b = shared ? a : graph.AddString(second);
        auto root = graph.AddClass("R", LibraryName{});
        graph.Class(root)
            .AddMember("a", MemberType::OfString(), a)
            .AddMember("b", MemberType::OfString(), b)
            .AddMember("self", MemberType::OfSystemClass("R"), root);
        graph.SetRoot(root);
        return graph;
    };
    EXPECT_TRUE(Equivalent(pair(true, ""), pair(true, "")));
    EXPECT_TRUE(Equivalent(pair(false, "x"), pair(false, "x")));
    auto sharing = Difference(pair(true, ""), pair(false, "x"));
    ASSERT_TRUE(sharing);
    EXPECT_THAT(*sharing, HasSubstr("shared differently"));
    auto text = Difference(pair(false, "x"), pair(false, "y"));
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, HasSubstr("\"x\" and \"y\""));

    Graph one = pair(true, "");
    Graph two = pair(true, "");
    *two.Class(*RefIf(two.Root())).FindMember("self") = Null{};
    auto cycle = Difference(one, two);
    ASSERT_TRUE(cycle);
    EXPECT_THAT(*cycle, HasSubstr("(R).self: an object against null"));
}

TEST(GraphDifference, InPlaceInstancesAreValuesWhoseSharingDoesNotCount) {
    auto graphWith = [](bool shareKind) {
        Graph graph;
        auto kind = graph.AddClass("K", LibraryName{}, Placement::InPlace);
        graph.Class(kind).AddMember("value__", std::int32_t{4});
        auto other = kind;
        if (!shareKind) {
            other = graph.AddClass("K", LibraryName{}, Placement::InPlace);
            graph.Class(other).AddMember("value__", std::int32_t{4});
        }
        graph.SetRoot(graph.AddArray(MemberType::OfObject(), {kind, other}));
        return graph;
    };
    EXPECT_TRUE(Equivalent(graphWith(true), graphWith(false)));
    auto changed = graphWith(false);
    *changed.Class(ObjectRef{1}).FindMember("value__") = std::int32_t{5};
    EXPECT_FALSE(Equivalent(graphWith(true), changed));
}

} // namespace
