#include "ProfileModel.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <stdexcept>

using namespace Engine::Nrbf;

namespace NrbfTests {

std::vector<SavedProfile> FixtureProfiles() {
    return {
        {"fire3-ice2.dat", {{0, 0, 3}, {4, 0, 2}}},
        {"no-elements.dat", {}},
        {"one-element.dat", {{0, 0, 1}}},
        {"five-elements.dat", {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}}},
    };
}

std::int32_t ListCapacity(std::size_t count) {
    std::int32_t capacity = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(capacity) == i) {
            capacity = capacity == 0 ? 4 : capacity * 2;
        }
    }
    return capacity;
}

Graph BuildProfileGraph(const SavedProfile& saved, const std::string& library) {
    const LibraryName lib(library);
    const std::string entryClass = "Tessivar.Profiles.PlayerProfile+ElementProfile";
    const std::string listClass = "System.Collections.Generic.List`1[[" + entryClass + ", " + library + "]]";
    Graph graph;

    std::vector<Value> slots(static_cast<std::size_t>(ListCapacity(saved.entries.size())));
    for (std::size_t i = 0; i < saved.entries.size(); ++i) {
        const auto& entry = saved.entries[i];
        auto kind = graph.AddClass("Tessivar.Configs.EElementType", lib, Placement::InPlace);
        graph.Class(kind).AddMember("value__", std::int32_t{entry.type});
        auto element = graph.AddClass(entryClass, lib);
        graph.Class(element)
            .AddMember("type", MemberType::OfClass("Tessivar.Configs.EElementType", lib), kind)
            .AddMember("level", std::int32_t{entry.level})
            .AddMember("count", std::int32_t{entry.count});
        slots[i] = element;
    }
    auto items = graph.AddArray(MemberType::OfClass(entryClass, lib), std::move(slots));

    auto list = graph.AddClass(listClass, LibraryName{});
    graph.Class(list)
        .AddMember("_items", MemberType::OfClass(entryClass + "[]", lib), items)
        .AddMember("_size", static_cast<std::int32_t>(saved.entries.size()))
        .AddMember("_version", static_cast<std::int32_t>(saved.entries.size()));

    auto profile = graph.AddClass("Tessivar.Profiles.PlayerProfile", lib);
    graph.Class(profile)
        .AddMember("dungeon", saved.dungeon)
        .AddMember("accountLevel", saved.accountLevel)
        .AddMember("xp", saved.xp)
        .AddMember("coins", saved.coins)
        .AddMember("tutorial", saved.tutorial)
        .AddMember("helpTime", DateTime{saved.helpTime})
        .AddMember("elements", MemberType::OfSystemClass(listClass), list);
    graph.SetRoot(profile);
    return graph;
}

namespace {

std::int32_t IntMember(const ClassValue& value, const char* name) {
    const auto* member = value.FindMember(name);
    const auto* number = member ? PrimitiveIf<std::int32_t>(*member) : nullptr;
    EXPECT_NE(number, nullptr) << value.Name() << " lacks Int32 member " << name;
    return number ? *number : -1;
}

} // namespace

void ExpectProfile(const Graph& graph, const SavedProfile& saved) {
    const auto* profile = graph.ClassIf(graph.Root());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Name(), "Tessivar.Profiles.PlayerProfile");
    EXPECT_EQ(IntMember(*profile, "dungeon"), saved.dungeon);
    EXPECT_EQ(IntMember(*profile, "accountLevel"), saved.accountLevel);
    EXPECT_EQ(IntMember(*profile, "xp"), saved.xp);
    EXPECT_EQ(IntMember(*profile, "coins"), saved.coins);
    EXPECT_EQ(IntMember(*profile, "tutorial"), saved.tutorial);
    const auto* helpTime = PrimitiveIf<DateTime>(*profile->FindMember("helpTime"));
    ASSERT_NE(helpTime, nullptr);
    EXPECT_EQ(helpTime->raw, saved.helpTime);

    const auto* list = graph.ClassIf(*profile->FindMember("elements"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(IntMember(*list, "_size"), static_cast<std::int32_t>(saved.entries.size()));
    EXPECT_EQ(IntMember(*list, "_version"), static_cast<std::int32_t>(saved.entries.size()));
    const auto* items = graph.ArrayIf(*list->FindMember("_items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), static_cast<std::size_t>(ListCapacity(saved.entries.size())));
    for (std::size_t i = 0; i < items->items.size(); ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        if (i >= saved.entries.size()) {
            EXPECT_TRUE(IsNull(items->items[i]));
            continue;
        }
        const auto* entry = graph.ClassIf(items->items[i]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name(), "Tessivar.Profiles.PlayerProfile+ElementProfile");
        const auto* kind = graph.ClassIf(*entry->FindMember("type"));
        ASSERT_NE(kind, nullptr);
        EXPECT_EQ(kind->GetPlacement(), Placement::InPlace);
        EXPECT_EQ(IntMember(*kind, "value__"), saved.entries[i].type);
        EXPECT_EQ(IntMember(*entry, "level"), saved.entries[i].level);
        EXPECT_EQ(IntMember(*entry, "count"), saved.entries[i].count);
    }
}

std::vector<std::uint8_t> LoadSaveFixture(const std::string& name) {
    std::ifstream file(std::string(ELEMENTS_TEST_FIXTURES) + "/save/" + name, std::ios::binary);
    if (!file) {
        throw std::runtime_error("Missing fixture " + name);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace NrbfTests
