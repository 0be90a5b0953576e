// The save-file reader on any bytes: it must give a profile or a warning and false, never crash, hang or
// allocate without bound; and a profile it reads must save and read back as the same profile.
#include "fuzz/support/FuzzSupport.hpp"
#include "fuzz/support/ProfileCompare.hpp"
#include "game/data/DataTypes.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"

#include <span>

using Tessivar::Profiles::PlayerProfile;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    Tessivar::RegisterDataTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // Both resolvers: through the binder (the game's way) and strictly by the game's own module name.
    std::shared_ptr<PlayerProfile> strict;
    Tessivar::Utils::TryDeserialize(bytes, false, strict);
    std::shared_ptr<PlayerProfile> read;
    if (!Tessivar::Utils::TryDeserialize(bytes, true, read) || !read)
        return 0;
    for (const auto& entry : read->elements)
        if (static_cast<const void*>(entry.get()) == static_cast<const void*>(read.get()))
            Fuzz::Finding("an entry of the profile is the profile itself, read as another class");
    const std::vector<std::uint8_t> saved = Tessivar::Utils::SerializeToBytes(read);
    if (saved.empty())
        Fuzz::Finding("a profile that was read cannot be saved again");
    std::shared_ptr<PlayerProfile> again;
    if (!Tessivar::Utils::TryDeserialize(saved, again) || !again)
        Fuzz::Finding("a saved profile does not read back");
    if (const std::string difference = Fuzz::ProfileDifference(*read, *again); !difference.empty())
        Fuzz::Finding("a saved profile reads back changed: " + difference);
    if (read->elements.Capacity() != again->elements.Capacity() ||
        read->elements.Version() != again->elements.Version())
        Fuzz::Finding("the entry list's capacity or change counter does not survive a save");
    return 0;
}
