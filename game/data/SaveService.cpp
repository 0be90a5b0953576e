#include "game/data/SaveService.hpp"

#include "engine/core/Log.hpp"
#include "engine/system/AtomicFile.hpp"
#include "engine/system/FileError.hpp"
#include "game/data/ProfileRepair.hpp"
#include "game/data/SaveAside.hpp"
#include "game/utils/files/FileStorage.hpp"
#include "game/utils/serialization/BinarySerializer.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <sys/stat.h>

namespace Tessivar::Profiles {

namespace {

constexpr Engine::LinkPolicy SaveLinks = Engine::LinkPolicy::FollowOwn;

// The one line a player sees when the game must not write over the save.
std::string BlockedLine(const std::string& reason) {
    return "Progress is not saved in this run, so that the save file stays as it is: " + reason;
}

unsigned ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(Engine::ResolveLinks(file, SaveLinks).c_str(), &info) != 0)
        return S_IRUSR | S_IWUSR;
    return info.st_mode & 07777;
}

} // namespace

SaveService::SaveService(std::filesystem::path file_) : file(std::move(file_)) {
}

SaveRead SaveService::Read() const {
    SaveRead read;
    try {
        read.bytes = Engine::ReadFileBytes(file, MaxBytes, SaveLinks);
    } catch (const Engine::FileError& error) {
        if (error.Code() == std::errc::no_such_file_or_directory)
            return read;
        if (error.Code() == std::errc::file_too_large) {
            read.status = SaveStatus::Damaged;
            read.tooLarge = true;
            read.reason =
                fmt::format("{} is larger than any save ({} bytes at most)", file.string(), MaxBytes);
        } else {
            read.status = SaveStatus::Unreadable;
            read.reason = error.what();
        }
        return read;
    }
    if (read.bytes.empty()) {
        read.status = SaveStatus::Empty;
        return read;
    }
    // The reader's warning is the reason; the caller decides whether it reaches the log.
    Engine::CaptureLog log;
    if (Utils::TryDeserialize(read.bytes, read.profile) && read.profile) {
        read.status = SaveStatus::Read;
        return read;
    }
    read.status = SaveStatus::Damaged;
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    read.reason = warnings.empty() ? "the file holds no profile" : warnings.front();
    return read;
}

SaveLoad SaveService::Load(const Configs::ConfigData* config) const {
    SaveRead read = Read();
    SaveLoad loaded;
    if (read.status == SaveStatus::Missing || read.status == SaveStatus::Empty)
        return loaded;
    if (read.status == SaveStatus::Unreadable) {
        loaded.blocked = BlockedLine(read.reason);
        Engine::Log::Warning(loaded.blocked);
        return loaded;
    }
    if (read.status == SaveStatus::Damaged) {
        Engine::Log::Warning(read.reason);
        try {
            // The next save would replace the only copy of that progress: keep it first.
            const auto kept = read.tooLarge ? SaveAside::Move(file, Engine::ResolveLinks(file, SaveLinks))
                                            : SaveAside::Copy(file, read.bytes, ModeOf(file));
            Engine::Log::Warning("The save file could not be read; it was kept as " + kept.string());
        } catch (const std::exception& error) {
            loaded.blocked = BlockedLine(
                fmt::format("it cannot be read, and no copy of it could be kept ({})", error.what()));
            Engine::Log::Warning(loaded.blocked);
        }
        return loaded;
    }

    loaded.profile = read.profile;
    if (!config)
        return loaded;
    const auto repairs = RepairProfile(*loaded.profile, *config);
    if (repairs.empty())
        return loaded;
    for (const auto& line : repairs)
        Engine::Log::Warning(line);
    try {
        const auto kept = SaveAside::Copy(file, read.bytes, ModeOf(file));
        Engine::Log::Warning("The save file was repaired; the original was kept as " + kept.string());
    } catch (const std::exception& error) {
        loaded.blocked = BlockedLine(
            fmt::format("it needed repairs, and no copy of the original could be kept ({})", error.what()));
        Engine::Log::Warning(loaded.blocked);
        return loaded;
    }
    try {
        Write(loaded.profile);
    } catch (const std::exception& error) {
        // The original is kept and stays in place; the next save point tries again.
        Engine::Log::Warning(std::string("The repaired profile could not be written yet: ") + error.what());
    }
    return loaded;
}

void SaveService::Write(const std::shared_ptr<PlayerProfile>& profile) const {
    if (!profile)
        throw std::logic_error("There is no profile to save");
    const std::vector<std::uint8_t> bytes = Utils::SerializeToBytes(profile);
    // An empty stream would read back as "no progress": never write one over a save.
    if (bytes.empty())
        throw std::runtime_error("The profile could not be serialised; the save file was left as it was");
    Utils::SaveFile(file.string(), bytes);
}

} // namespace Tessivar::Profiles
