// Writes the starting corpus of every fuzz target into the folder given, one subfolder per target, from the
// current writers (so that the seeds always match what the game writes) and the repository's fixtures.
#include "fuzz/support/FuzzSupport.hpp"
#include "fuzz/support/TextSample.hpp"
#include "game/data/DataTypes.hpp"
#include "game/data/PlayerProfile.hpp"
#include "game/utils/crypto/Aes.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"
#include "game/utils/text/JsonText.hpp"
#include "game/utils/text/XmlText.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void Write(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void CopyFiles(const fs::path& from, const fs::path& to, std::string_view extension) {
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

std::shared_ptr<Tessivar::Profiles::PlayerProfile> Profile(int entries) {
    auto profile = std::make_shared<Tessivar::Profiles::PlayerProfile>();
    profile->coins = 100 + entries;
    profile->dungeon = entries % 3;
    profile->helpTime = Engine::DateTime::FromParts({2026, 12, 23, 10, 0, 0, 0}, Engine::DateTimeKind::Local);
    for (int i = 0; i < entries; ++i)
        profile->AddElement(static_cast<Tessivar::Configs::EElementType>(i), i + 1);
    return profile;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
        return 2;
    }
    Fuzz::SilenceLog();
    Fuzz::RegisterTextSample();
    const fs::path seeds(argv[1]);
    const fs::path fixtures = fs::path(ELEMENTS_SOURCE_DIR) / "tests/fixtures";

    for (int entries : {0, 1, 2, 5, 14}) {
        const auto profile = Profile(entries);
        const std::string name = "profile-" + std::to_string(entries);
        Write(seeds / "save_reader" / (name + ".dat"), Tessivar::Utils::SerializeToBytes(profile));
        Write(seeds / "xml_reader" / (name + ".xml"), Tessivar::Utils::Serialize(profile));
        Write(seeds / "json_reader" / (name + ".json"), Tessivar::Utils::SerializeToJson(profile));
    }
    CopyFiles(fixtures / "save", seeds / "save_reader", ".dat");
    const Fuzz::TextSample sample = Fuzz::FullSample();
    Write(seeds / "xml_reader/sample.xml", Tessivar::Utils::Serialize(sample));
    Write(seeds / "json_reader/sample.json", Tessivar::Utils::SerializeToJson(sample));
    Write(seeds / "json_reader/sample-pretty.json",
          Tessivar::Utils::SerializeToJson(sample, Tessivar::Utils::JsonPrint::Pretty));

    // The first byte picks the key (its low three bits) and whether the rest is the Base64 text itself (bit
    // 3) or the cipher bytes to be encoded; see the target.
    const std::string keys[] = {"0123456789abcdef", "0123456789abcdefghijklmn",
                                "0123456789abcdefghijklmnopqrstuv"};
    for (int k = 0; k < 3; ++k)
        for (const std::string& value : {std::string(), std::string("hello"), std::string("1234"),
                                         std::string("0.25"), std::string(100, 'x')}) {
            const std::string cipher = Tessivar::Utils::EncryptAes(value, keys[k]);
            const std::string stem = "key" + std::to_string(k) + "-" + std::to_string(value.size());
            Write(seeds / "decrypt_aes" / (stem + "-text"),
                  std::string(1, static_cast<char>(k | 8)) + cipher);
            const auto bytes = Tessivar::Utils::FromBase64(cipher);
            Write(seeds / "decrypt_aes" / (stem + "-bytes"),
                  std::string(1, static_cast<char>(k)) + std::string(bytes.begin(), bytes.end()));
        }

    CopyFiles(fixtures / "action/arena/scenes", seeds / "content_loader", ".json");
    return 0;
}
