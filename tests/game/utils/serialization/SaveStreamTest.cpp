#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/system/AtomicFile.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Tessivar;
using namespace Tessivar::Profiles;
using Tessivar::Configs::EElementType;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Fixture(const std::string& name) {
    return Engine::ReadFileBytes(std::string(ELEMENTS_TEST_FIXTURES) + "/save/" + name);
}

struct Entry {
    EElementType type;
    int level;
    int count;
};

/// The profiles the fixtures hold: entries added one by one to a fresh list, 100 coins, help taken on
/// 2026-12-23 at 10:00 local time.
std::shared_ptr<PlayerProfile> FixtureProfile(const std::vector<Entry>& entries) {
    auto profile = std::make_shared<PlayerProfile>();
    profile->coins = 100;
    profile->helpTime = Engine::DateTime::FromParts({2026, 12, 23, 10, 0, 0, 0}, Engine::DateTimeKind::Local);
    for (const auto& e : entries) {
        profile->AddElement(e.type, e.count);
        profile->GetElement(e.type)->level = e.level;
    }
    return profile;
}

struct FixtureCase {
    const char* file;
    std::vector<Entry> entries;
    int capacity;
};

const FixtureCase Fixtures[] = {
    {"fire3-ice2.dat", {{EElementType::Fire, 0, 3}, {EElementType::Ice, 0, 2}}, 4},
    {"no-elements.dat", {}, 0},
    {"one-element.dat", {{EElementType::Fire, 0, 1}}, 4},
    {"five-elements.dat",
     {{EElementType::Fire, 0, 1},
      {EElementType::Water, 1, 2},
      {EElementType::Air, 2, 3},
      {EElementType::Soil, 3, 4},
      {EElementType::Ice, 4, 5}},
     8},
};

class SaveStreamTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterDataTypes(); }
};

void ExpectProfile(const PlayerProfile& p, const FixtureCase& c) {
    EXPECT_EQ(p.dungeon, 0);
    EXPECT_EQ(p.coins, 100);
    EXPECT_EQ(p.helpTime.Kind(), Engine::DateTimeKind::Local);
    EXPECT_EQ(p.helpTime.Parts().hour, 10);
    ASSERT_EQ(p.elements.Size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
        EXPECT_EQ(p.elements[i]->type, c.entries[i].type) << i;
        EXPECT_EQ(p.elements[i]->level, c.entries[i].level) << i;
        EXPECT_EQ(p.elements[i]->count, c.entries[i].count) << i;
    }
    EXPECT_EQ(p.elements.Capacity(), c.capacity);
    EXPECT_EQ(p.elements.Version(), static_cast<int>(c.entries.size()));
}

TEST_F(SaveStreamTest, TheWriterMatchesTheStreamsOfTheClassLibraryByteForByte) {
    for (const auto& c : Fixtures) {
        Bytes written = Utils::SerializeToBytes(FixtureProfile(c.entries));
        EXPECT_EQ(written, Fixture(c.file)) << c.file;
    }
}

TEST_F(SaveStreamTest, TheReaderLoadsEachStreamOfTheClassLibrary) {
    for (const auto& c : Fixtures) {
        SCOPED_TRACE(c.file);
        auto profile = Utils::Deserialize<PlayerProfile>(Fixture(c.file));
        ASSERT_NE(profile, nullptr);
        ExpectProfile(*profile, c);
    }
}

TEST_F(SaveStreamTest, AFullBackingArrayIsWrittenWithoutANullRecord) {
    auto profile = FixtureProfile({{EElementType::Fire, 0, 1},
                                   {EElementType::Water, 0, 1},
                                   {EElementType::Air, 0, 1},
                                   {EElementType::Soil, 0, 1}});
    Engine::Nrbf::Graph graph = Engine::Nrbf::Read(Utils::SerializeToBytes(profile));
    const auto* list = graph.ClassIf(*graph.ClassIf(graph.Root())->FindMember("elements"));
    ASSERT_NE(list, nullptr);
    const auto* items = graph.ArrayIf(*list->FindMember("_items"));
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->items.size(), 4u);
    for (const auto& item : items->items)
        EXPECT_FALSE(Engine::Nrbf::IsNull(item));
}

TEST_F(SaveStreamTest, ALoadedListKeepsItsCapacityAndChangeCounter) {
    auto profile = Utils::Deserialize<PlayerProfile>(Fixture("fire3-ice2.dat"));
    ASSERT_NE(profile, nullptr);
    profile->AddElement(EElementType::Lava, 1);
    auto again = Utils::Deserialize<PlayerProfile>(Utils::SerializeToBytes(profile));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->elements.Capacity(), 4);
    EXPECT_EQ(again->elements.Version(), 3);
    EXPECT_EQ(again->elements[2]->type, EElementType::Lava);
}

Bytes Replace(Bytes bytes, const std::string& from, const std::string& to) {
    // Same-length replacement keeps every length prefix valid.
    EXPECT_EQ(from.size(), to.size());
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), from.begin(), from.end())) != bytes.end();
         it += static_cast<long>(from.size()))
        std::copy(to.begin(), to.end(), it);
    return bytes;
}

/// The stream of `profile` with the members of its own class record in the order named, with the values
/// written for them; "extra" is a member that the class does not have.
Bytes WithProfileMembers(const std::shared_ptr<PlayerProfile>& profile,
                         const std::vector<std::string>& names) {
    namespace Nrbf = Engine::Nrbf;
    Utils::Serialization::WriteContext context;
    const Nrbf::Value root =
        Utils::Serialization::BinaryCodec<std::shared_ptr<PlayerProfile>>::Write(profile, context);
    context.graph.SetRoot(root);
    const auto ref = std::get<Nrbf::ObjectRef>(root);
    const Nrbf::ClassValue written = context.graph.Class(ref);
    Nrbf::ClassValue rearranged(written.Name(), written.Library());
    for (const auto& name : names) {
        if (name == "extra") {
            rearranged.AddMember(name, Nrbf::PrimitiveValue(std::int32_t{99}));
            continue;
        }
        const std::size_t index = written.IndexOf(name).value();
        rearranged.AddMember(name, written.Info(index).type, written.ValueAt(index));
    }
    context.graph.At(ref) = std::move(rearranged);
    return Nrbf::Write(context.graph);
}

TEST_F(SaveStreamTest, MembersAreMatchedByNameInAnyOrderAndOnesTheStreamLacksStayZero) {
    auto profile = FixtureProfile({{EElementType::Fire, 2, 3}, {EElementType::Ice, 0, 2}});
    profile->dungeon = 4;
    profile->accountLevel = 1;
    profile->xp = 50;
    profile->tutorial = 2;
    const std::vector<std::string> declared{"dungeon",  "accountLevel", "xp",      "coins",
                                            "tutorial", "helpTime",     "elements"};
    const struct {
        const char* what;
        std::vector<std::string> members;
    } cases[] = {
        {"the declared order", declared},
        {"the reverse order", {declared.rbegin(), declared.rend()}},
        {"an unknown member first",
         {"extra", "dungeon", "accountLevel", "xp", "coins", "tutorial", "helpTime", "elements"}},
        {"an unknown member in place of the help time",
         {"dungeon", "accountLevel", "xp", "coins", "tutorial", "extra", "elements"}},
        {"no help time", {"dungeon", "accountLevel", "xp", "coins", "tutorial", "elements"}},
        {"the help time alone", {"helpTime"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto has = [&](const char* name) {
            return std::find(c.members.begin(), c.members.end(), name) != c.members.end();
        };
        std::shared_ptr<PlayerProfile> read;
        ASSERT_TRUE(Utils::TryDeserialize(WithProfileMembers(profile, c.members), read));
        EXPECT_EQ(read->dungeon, has("dungeon") ? 4 : 0);
        EXPECT_EQ(read->accountLevel, has("accountLevel") ? 1 : 0);
        EXPECT_EQ(read->xp, has("xp") ? 50 : 0);
        EXPECT_EQ(read->coins, has("coins") ? 100 : 0);
        EXPECT_EQ(read->tutorial, has("tutorial") ? 2 : 0);
        // Not the moment it was read: a read profile takes nothing from a new one.
        EXPECT_EQ(read->helpTime.ToBinary(), has("helpTime") ? profile->helpTime.ToBinary() : 0);
        ASSERT_EQ(read->elements.Size(), has("elements") ? 2u : 0u);
        if (has("elements")) {
            EXPECT_EQ(read->elements[0]->type, EElementType::Fire);
            EXPECT_EQ(read->elements[0]->level, 2);
            EXPECT_EQ(read->elements[1]->count, 2);
        }
    }
}

TEST_F(SaveStreamTest, AStreamOfAnotherModuleVersionLoadsThroughTheBinderOnly) {
    Bytes other = Replace(Fixture("fire3-ice2.dat"), "Version=1.0.0.0", "Version=7.3.0.1");
    auto profile = Utils::Deserialize<PlayerProfile>(other);
    ASSERT_NE(profile, nullptr);
    ExpectProfile(*profile, Fixtures[0]);

    Engine::CaptureLog log;
    EXPECT_EQ(Utils::Deserialize<PlayerProfile>(other, false), nullptr);
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
}

TEST_F(SaveStreamTest, ARootOfAnotherTypeOrATypeNotMarkedSerialisableGivesTheWarningAndTheDefault) {
    auto entry = std::make_shared<PlayerProfile::ElementProfile>();
    entry->type = EElementType::Ice;
    Bytes entryStream = Utils::SerializeToBytes(entry);
    ASSERT_FALSE(entryStream.empty());
    auto fallback = std::make_shared<PlayerProfile>();
    Engine::CaptureLog log;
    EXPECT_EQ(Utils::Deserialize<PlayerProfile>(entryStream, fallback), fallback);
    ASSERT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Warning)[0].find("cannot be converted"), std::string::npos);

    log.Clear();
    Bytes foreign = Replace(Fixture("one-element.dat"), "Tessivar.Profiles.PlayerProfile+ElementProfile",
                            "Tessivar.Profiles.PlayerProfile+ElementProfilX");
    EXPECT_EQ(Utils::Deserialize<PlayerProfile>(foreign), nullptr);
    ASSERT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Warning)[0].find("Unable to find type"), std::string::npos);

    // A registered type that is not meant for save files is refused like an unknown one.
    log.Clear();
    Bytes unmeant = Replace(Fixture("one-element.dat"), "Tessivar.Profiles.PlayerProfile+ElementProfile",
                            "Tessivar.Configs.ConfigElements+Element+Damage");
    EXPECT_EQ(Utils::Deserialize<PlayerProfile>(unmeant), nullptr);
    ASSERT_EQ(log.Messages(Engine::LogLevel::Warning).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Warning)[0].find("Unable to find type"), std::string::npos);
}

TEST_F(SaveStreamTest, EveryTruncationAndRandomDamageGivesTheWarningAndTheDefaultNeverACrash) {
    Engine::CaptureLog log;
    const Bytes whole = Fixture("five-elements.dat");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        std::span<const std::uint8_t> cut(whole.data(), length);
        ASSERT_EQ(Utils::Deserialize<PlayerProfile>(cut), nullptr) << length;
    }
    EXPECT_EQ(log.Messages(Engine::LogLevel::Warning).size(), whole.size());

    Engine::Random random(2026);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes damaged = whole;
        int changes = random.Range(1, 4);
        for (int i = 0; i < changes; ++i)
            damaged[static_cast<std::size_t>(random.Range(0, static_cast<int>(damaged.size())))] =
                static_cast<std::uint8_t>(random.Range(0, 256));
        std::shared_ptr<PlayerProfile> result;
        if (Utils::TryDeserialize<PlayerProfile>(damaged, result))
            ++loaded; // a change inside a value can still be a valid profile
        else
            EXPECT_EQ(result, nullptr);
    }
    EXPECT_LT(loaded, 3000);
}

} // namespace
