// The utility library's JSON reader on any text: a value, false for text without one, or a warning and
// false, never a crash; and a value it reads must write and read back unchanged.
#include "fuzz/support/FuzzSupport.hpp"
#include "fuzz/support/ProfileCompare.hpp"
#include "fuzz/support/TextSample.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/text/JsonText.hpp"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    Fuzz::RegisterTextSample();
    return 0;
}

namespace {

void CheckSample(std::string_view json) {
    Fuzz::TextSample read;
    if (!Tessivar::Utils::TryDeserializeFromJson(json, read))
        return;
    for (const auto print : {Tessivar::Utils::JsonPrint::Compact, Tessivar::Utils::JsonPrint::Pretty}) {
        const std::string written = Tessivar::Utils::SerializeToJson(read, print);
        if (written.empty())
            Fuzz::Finding("a sample that was read cannot be written");
        Fuzz::TextSample again;
        if (!Tessivar::Utils::TryDeserializeFromJson(written, again))
            Fuzz::Finding("a written sample does not read back");
        if (const std::string difference = Fuzz::SampleDifference(read, again); !difference.empty())
            Fuzz::Finding("a written sample reads back changed: " + difference);
    }
}

void CheckProfile(std::string_view json) {
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> read;
    if (!Tessivar::Utils::TryDeserializeFromJson(json, read) || !read)
        return;
    std::shared_ptr<Tessivar::Profiles::PlayerProfile> again;
    if (!Tessivar::Utils::TryDeserializeFromJson(Tessivar::Utils::SerializeToJson(read), again) || !again)
        Fuzz::Finding("a written profile does not read back");
    if (const std::string difference = Fuzz::ProfileDifference(*read, *again); !difference.empty())
        Fuzz::Finding("a written profile reads back changed: " + difference);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json = Fuzz::TextOf(data, size);
    CheckSample(json);
    CheckProfile(json);
    return 0;
}
