// The utility library's XML reader on any text: a value or a warning and false, never a crash; and a value
// it reads must write and read back unchanged.
#include "fuzz/support/FuzzSupport.hpp"
#include "fuzz/support/ProfileCompare.hpp"
#include "fuzz/support/TextSample.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/text/XmlText.hpp"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    Fuzz::RegisterTextSample();
    return 0;
}

namespace {

void CheckSample(std::string_view xml) {
    Fuzz::TextSample read;
    if (!Tessivar::Utils::TryDeserialize(xml, read))
        return;
    const std::string written = Tessivar::Utils::Serialize(read);
    if (written.empty())
        Fuzz::Finding("a sample that was read cannot be written");
    Fuzz::TextSample again;
    if (!Tessivar::Utils::TryDeserialize(written, again))
        Fuzz::Finding("a written sample does not read back");
    if (const std::string difference = Fuzz::SampleDifference(read, again); !difference.empty())
        Fuzz::Finding("a written sample reads back changed: " + difference);
}

void CheckProfile(std::string_view xml) {
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> read;
    if (!Tessivar::Utils::TryDeserialize(xml, read) || !read)
        return;
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> again;
    if (!Tessivar::Utils::TryDeserialize(Tessivar::Utils::Serialize(read), again) || !again)
        Fuzz::Finding("a written profile does not read back");
    if (const std::string difference = Fuzz::ProfileDifference(*read, *again); !difference.empty())
        Fuzz::Finding("a written profile reads back changed: " + difference);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml = Fuzz::TextOf(data, size);
    CheckSample(xml);
    CheckProfile(xml);
    return 0;
}
