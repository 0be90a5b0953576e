#include "game/data/SaveAside.hpp"

#include "engine/system/AtomicFile.hpp"
#include "engine/portability/RenameNoReplace.hpp"
#include "engine/system/FileError.hpp"

#include <cerrno>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Tessivar::Profiles {

namespace {

std::vector<std::filesystem::path> Names(const std::filesystem::path& save) {
    std::vector<std::filesystem::path> names;
    const std::string first = save.string() + ".bad";
    names.emplace_back(first);
    for (int number = 2; number <= SaveAside::MaxCopies; ++number)
        names.emplace_back(first + "." + std::to_string(number));
    return names;
}

// The first free name; with none free, the oldest copy is removed and its name used.
std::filesystem::path NextName(const std::filesystem::path& save) {
    const auto names = Names(save);
    std::optional<std::filesystem::path> oldest;
    timespec oldestTime{};
    for (const auto& name : names) {
        struct stat info {};
        if (::lstat(name.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return name;
            continue;
        }
        // Only our own copies make room; anything else under those names stays.
        if (!S_ISREG(info.st_mode))
            continue;
        const timespec at = info.st_mtim;
        if (!oldest || at.tv_sec < oldestTime.tv_sec ||
            (at.tv_sec == oldestTime.tv_sec && at.tv_nsec < oldestTime.tv_nsec)) {
            oldest = name;
            oldestTime = at;
        }
    }
    if (!oldest)
        throw Engine::FileError("find a free name to keep a copy of", save,
                                std::make_error_code(std::errc::file_exists));
    if (::unlink(oldest->c_str()) != 0 && errno != ENOENT)
        throw Engine::FileError("make room for a copy of", save, Engine::LastSystemError());
    return *oldest;
}

} // namespace

std::filesystem::path SaveAside::Copy(const std::filesystem::path& save, std::span<const std::uint8_t> bytes,
                                      unsigned mode) {
    const std::filesystem::path name = NextName(save);
    Engine::CreateFileExclusively(name, bytes, mode & (S_IRUSR | S_IWUSR));
    return name;
}

std::filesystem::path SaveAside::Move(const std::filesystem::path& save, const std::filesystem::path& file) {
    const std::filesystem::path name = NextName(save);
    // Never over something that appeared under the name meanwhile.
    if (Engine::RenameNoReplace(file.c_str(), name.c_str()) != 0)
        throw Engine::FileError("move aside", file, Engine::LastSystemError());
    return name;
}

} // namespace Tessivar::Profiles
