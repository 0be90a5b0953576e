#include "AllocationProbe.hpp"
#include "ByteBuilder.hpp"
#include "ProfileModel.hpp"
#include "RichGraph.hpp"
#include "engine/nrbf/Equivalence.hpp"
#include "engine/nrbf/Errors.hpp"
#include "engine/nrbf/Reader.hpp"
#include "engine/nrbf/Writer.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <random>

using namespace Engine::Nrbf;
using namespace NrbfTests;

namespace {

std::vector<std::vector<std::uint8_t>> SampleStreams() {
    std::vector<std::vector<std::uint8_t>> streams;
    for (const auto& profile : FixtureProfiles()) {
        streams.push_back(LoadSaveFixture(profile.file));
    }
    streams.push_back(Write(RichGraph()));
    return streams;
}

TEST(ReaderRobustness, EveryTruncationOfEverySampleIsAFormatError) {
    for (const auto& stream : SampleStreams()) {
        ASSERT_NO_THROW(Read(stream));
        for (std::size_t length = 0; length < stream.size(); ++length) {
            // A copy of exactly `length` bytes, so that any read past it is caught by the sanitiser.
            std::vector<std::uint8_t> prefix(stream.begin(),
                                             stream.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_THROW(Read(prefix), FormatError)
                << "prefix of " << length << " of " << stream.size() << " bytes";
        }
    }
}

struct NestingCase {
    std::string name;
    ByteBuilder bytes;
    std::size_t peakLimit;
};

TEST(ReaderRobustness, NestedRecordsAllocateOnlyForTheBytesTheyHaveRead) {
    using RT = RecordType;
    std::vector<NestingCase> cases;
    // A layout of 20000 members, then ClassWithId instances of it nested 63 deep, cut off: each costs
    // nine bytes, so none may size its values before reading them.
    ByteBuilder wide;
    wide.Header(1).Record(RT::SystemClassWithMembersAndTypes).I32(1).Str("C").I32(20000);
    for (int i = 0; i < 20000; ++i) {
        wide.Str("m");
    }
    for (int i = 0; i < 20000; ++i) {
        wide.U8(static_cast<std::uint8_t>(BinaryType::Object));
    }
    for (int i = 2; i <= 64; ++i) {
        wide.Record(RT::ClassWithId).I32(i).I32(1);
    }
    cases.push_back({"wide ClassWithId instances", wide, std::size_t{16} << 20});
    // Object arrays of 2^31-1 items nested 63 deep over 200000 null records, cut off: none may reserve
    // for the bytes that all of them share.
    ByteBuilder arrays;
    arrays.Header(1);
    for (int i = 1; i <= 63; ++i) {
        arrays.Record(RT::ArraySingleObject).I32(i).I32(std::numeric_limits<std::int32_t>::max());
    }
    for (int i = 0; i < 200000; ++i) {
        arrays.Record(RT::ObjectNull);
    }
    cases.push_back({"long nested arrays", arrays, std::size_t{64} << 20});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationProbe probe;
        EXPECT_THROW(Read(c.bytes.Bytes()), FormatError);
        EXPECT_LT(probe.PeakGrowth(), c.peakLimit);
    }
}

// One random change: a byte replaced, inserted or removed, a 32-bit field overwritten with an extreme
// value, or a slice repeated elsewhere.
void Mutate(std::vector<std::uint8_t>& bytes, std::mt19937& random) {
    static const std::int32_t extremes[] = {0,         1, -1, 2, 255, 256, 65536, 0x7FFFFFFF, -0x7FFFFFFF - 1,
                                            0x10000000};
    auto pick = [&](std::size_t n) {
        return static_cast<std::size_t>(random() % std::max<std::size_t>(n, 1));
    };
    auto at = pick(bytes.size());
    switch (random() % 5) {
    case 0:
        if (!bytes.empty()) {
            bytes[at] = static_cast<std::uint8_t>(random());
        }
        break;
    case 1:
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random()));
        break;
    case 2:
        if (!bytes.empty()) {
            bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
        }
        break;
    case 3: {
        auto value = static_cast<std::uint32_t>(extremes[pick(std::size(extremes))]);
        for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) {
            bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
        }
        break;
    }
    default: {
        auto length = std::min<std::size_t>(1 + pick(24), bytes.size() - at);
        std::vector<std::uint8_t> slice(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        auto to = pick(bytes.size());
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(to), slice.begin(), slice.end());
        break;
    }
    }
}

TEST(ReaderRobustness, RandomCorruptionsGiveAGraphThatRoundTripsOrAFormatErrorWithBoundedAllocations) {
    const auto samples = SampleStreams();
    std::mt19937 random(20261223);
    int accepted = 0;
    int rejected = 0;
    for (int iteration = 0; iteration < 4000; ++iteration) {
        auto bytes = samples[random() % samples.size()];
        for (auto changes = 1 + random() % 4; changes > 0; --changes) {
            Mutate(bytes, random);
        }
        std::size_t largest = 0;
        std::size_t peak = 0;
        {
            AllocationProbe probe;
            try {
                auto graph = Read(bytes);
                ++accepted;
                // Whatever the reader accepts, the writer can write and the reader reads back the same.
                auto difference = Difference(graph, Read(Write(graph)));
                EXPECT_FALSE(difference) << "iteration " << iteration << ": " << *difference;
            } catch (const FormatError&) {
                ++rejected;
            }
            largest = probe.Largest();
            peak = probe.PeakGrowth();
        }
        // The only input-independent allocations are null runs, bounded to 2^20 items by default.
        EXPECT_LT(largest, std::size_t{64} << 20) << "iteration " << iteration;
        EXPECT_LT(peak, std::size_t{256} << 20) << "iteration " << iteration;
    }
    EXPECT_GT(accepted, 0);
    EXPECT_GT(rejected, 0);
}

} // namespace
