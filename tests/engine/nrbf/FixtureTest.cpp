#include "ByteBuilder.hpp"
#include "ProfileModel.hpp"
#include "engine/nrbf/Equivalence.hpp"
#include "engine/nrbf/Reader.hpp"
#include "engine/nrbf/Writer.hpp"

#include <gtest/gtest.h>

using namespace Engine::Nrbf;
using namespace NrbfTests;

namespace {

class FixtureProfileTest : public ::testing::TestWithParam<SavedProfile> {};

TEST_P(FixtureProfileTest, WriterOutputEqualsThePeerWrittenFileByteForByte) {
    auto expected = LoadSaveFixture(GetParam().file);
    auto written = Write(BuildProfileGraph(GetParam()));
    ASSERT_EQ(written.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(written[i], expected[i]) << "first difference at byte " << i;
    }
}

TEST_P(FixtureProfileTest, ReaderGivesTheProfileThatWroteTheFile) {
    auto graph = Read(LoadSaveFixture(GetParam().file));
    ExpectProfile(graph, GetParam());
    auto difference = Difference(graph, BuildProfileGraph(GetParam()));
    EXPECT_FALSE(difference) << *difference;
}

TEST_P(FixtureProfileTest, StreamNamingAnotherLibraryVersionReadsToTheSameProfile) {
    const std::string other = "Tessivar.Elements, Version=2.7.1.0, Culture=neutral, PublicKeyToken=null";
    auto graph = Read(Write(BuildProfileGraph(GetParam(), other)));
    ExpectProfile(graph, GetParam());
    const auto* profile = graph.ClassIf(graph.Root());
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->Library().Name(), other);
}

TEST_P(FixtureProfileTest, WriterOutputOfTheReadFileIsTheFileAgain) {
    auto bytes = LoadSaveFixture(GetParam().file);
    EXPECT_EQ(Write(Read(bytes)), bytes);
}

INSTANTIATE_TEST_SUITE_P(SaveFixtures, FixtureProfileTest, ::testing::ValuesIn(FixtureProfiles()),
                         [](const auto& param) {
                             auto name = param.param.file.substr(0, param.param.file.find('.'));
                             std::erase(name, '-');
                             return name;
                         });

// Capacity and null records follow the list's growth: the backing array's item bytes for n entries.
struct GrowthCase {
    std::size_t entries;
    std::int32_t capacity;
    std::vector<std::uint8_t> nullRecord;
};

TEST(ProfileListGrowth, BackingArrayHasTheGrownCapacityAndOneNullRecordForTheSpareSlots) {
    const std::vector<GrowthCase> cases = {
        {0, 0, {}}, {1, 4, {0x0D, 3}}, {2, 4, {0x0D, 2}}, {3, 4, {0x0A}},
        {4, 4, {}}, {5, 8, {0x0D, 3}}, {8, 8, {}},        {9, 16, {0x0D, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.entries) + " entries");
        SavedProfile saved;
        for (std::size_t i = 0; i < c.entries; ++i) {
            saved.entries.push_back({static_cast<std::int32_t>(i % 14), 0, 1});
        }
        ASSERT_EQ(ListCapacity(c.entries), c.capacity);
        auto bytes = Write(BuildProfileGraph(saved));

        const std::string entryClass = "Tessivar.Profiles.PlayerProfile+ElementProfile";
        ByteBuilder arrayRecord;
        arrayRecord.Record(RecordType::BinaryArray)
            .I32(4)
            .U8(0)
            .I32(1)
            .I32(c.capacity)
            .U8(4)
            .Str(entryClass)
            .I32(2);
        for (std::size_t i = 0; i < c.entries; ++i) {
            arrayRecord.Reference(static_cast<std::int32_t>(5 + i));
        }
        arrayRecord.Append(c.nullRecord);
        auto at =
            std::search(bytes.begin(), bytes.end(), arrayRecord.Bytes().begin(), arrayRecord.Bytes().end());
        ASSERT_NE(at, bytes.end()) << "array record not found";
        // What follows the items is the first entry's record, or the end of the stream.
        auto next = at + static_cast<std::ptrdiff_t>(arrayRecord.Size());
        ASSERT_NE(next, bytes.end());
        EXPECT_EQ(*next, c.entries == 0 ? 0x0B : 0x05);
        ExpectProfile(Read(bytes), saved);
    }
}

} // namespace
