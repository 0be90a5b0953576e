// Inputs that fuzzing found to break the save-file reader, kept so that they stay fixed.
#include "game/data/DataTypes.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Tessivar::Profiles::PlayerProfile;
using Bytes = std::vector<std::uint8_t>;

class SaveReaderRegressionTest : public ::testing::Test {
protected:
    void SetUp() override { Tessivar::RegisterDataTypes(); }
};

/// A one-entry save whose backing array's reference to the entry (object 5) is pointed at `objectId` instead.
Bytes SaveWithEntryReferenceTo(std::uint8_t objectId) {
    auto profile = std::make_shared<PlayerProfile>();
    profile->AddElement(Tessivar::Configs::EElementType::Ice, 2);
    Bytes stream = Tessivar::Utils::SerializeToBytes(profile);
    // MemberReference (record 9) to object 5, as the array holds it.
    const Bytes reference{0x09, 0x05, 0x00, 0x00, 0x00};
    const auto at = std::search(stream.begin(), stream.end(), reference.begin(), reference.end());
    if (at == stream.end())
        return {};
    at[1] = objectId;
    return stream;
}

// Fuzzing found a list entry referring to an object already read as another class, the profile itself: the
// reader handed the profile out as an entry (one object of two types), and the profile then held itself.
TEST_F(SaveReaderRegressionTest, AnEntryThatRefersToAnObjectOfAnotherClassIsRefusedNotReused) {
    const Bytes stream = SaveWithEntryReferenceTo(1);
    ASSERT_FALSE(stream.empty()) << "the entry's reference is not where the test expects it";
    std::shared_ptr<PlayerProfile> read;
    const bool ok = Tessivar::Utils::TryDeserialize(stream, read);
    if (ok) {
        ASSERT_NE(read, nullptr);
        ASSERT_EQ(read->elements.Size(), 1u);
        EXPECT_NE(static_cast<const void*>(read->elements[0].get()), static_cast<const void*>(read.get()))
            << "the profile was read as its own entry";
        // Break the cycle, so that a failure here is reported once and not again as a leak.
        read->elements = {};
    }
    EXPECT_FALSE(ok) << "object 1 is the profile, which is no element entry";
    EXPECT_EQ(read, nullptr);
}

// The same stream with the reference put back reads, so the refusal above is about the class, not the edit.
TEST_F(SaveReaderRegressionTest, TheUnchangedReferenceReadsAsTheEntry) {
    std::shared_ptr<PlayerProfile> read;
    ASSERT_TRUE(Tessivar::Utils::TryDeserialize(SaveWithEntryReferenceTo(5), read));
    ASSERT_EQ(read->elements.Size(), 1u);
    EXPECT_EQ(read->elements[0]->type, Tessivar::Configs::EElementType::Ice);
    EXPECT_EQ(read->elements[0]->count, 2);
}

} // namespace
