#include "engine/system/ReplacementTemporaries.hpp"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fmt/format.h>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <unistd.h>

namespace Engine {

namespace {

constexpr std::size_t IdDigits = 16;

// The names this process's writers have reserved (a name twice while two writers drew the same one).
// Never destroyed, so that writers running while the process exits still find it.
struct ReservedNames {
    std::mutex mutex;
    std::multiset<std::string> names;
};

ReservedNames& Reserved() {
    static auto* reserved = new ReservedNames;
    return *reserved;
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    auto folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::string PrefixFor(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

// The writer's process id in a temporary's name, or nothing when the name is not one of `prefix`'s
// temporaries exactly.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || name.size() - dash - 1 != IdDigits)
        return std::nullopt;
    for (const char c : name.substr(dash + 1))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    const auto digits = name.substr(0, dash);
    if (digits.front() < '1' || digits.front() > '9')
        return std::nullopt;
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // Never zero or negative (which would make kill() address process groups): the first digit is 1-9.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return pid;
}

// A process that exists but is not ours to signal still runs.
bool IsRunning(pid_t pid) {
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

std::filesystem::path ReplacementTemporaries::Reserve(const std::filesystem::path& target) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = fmt::format("{}{}-{:0{}x}", PrefixFor(target), ::getpid(), random(), IdDigits);
    auto path = FolderOf(target) / name;
    auto& reserved = Reserved();
    const std::lock_guard lock(reserved.mutex);
    reserved.names.insert(std::move(name));
    return path;
}

void ReplacementTemporaries::Release(const std::filesystem::path& temporary) {
    auto& reserved = Reserved();
    const std::lock_guard lock(reserved.mutex);
    if (const auto found = reserved.names.find(temporary.filename().string()); found != reserved.names.end())
        reserved.names.erase(found);
}

void ReplacementTemporaries::RemoveStale(const std::filesystem::path& target) {
    const std::string prefix = PrefixFor(target);
    const pid_t self = ::getpid();
    std::error_code error;
    for (std::filesystem::directory_iterator entry(FolderOf(target), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const auto writer = WriterOf(name, prefix);
        std::error_code ignored;
        if (!writer || entry->symlink_status(ignored).type() != std::filesystem::file_type::regular)
            continue;
        if (*writer != self) {
            // A process id can be reused: a running process keeps the file, which is never wrong.
            if (!IsRunning(*writer))
                ::unlink(entry->path().c_str());
            continue;
        }
        // Left by an earlier process that had this id, unless one of our writers reserved it. Checked and
        // removed under the lock: a writer reserves its name before it creates the file, so a file seen
        // here unreserved is not one being written.
        auto& reserved = Reserved();
        const std::lock_guard lock(reserved.mutex);
        if (!reserved.names.contains(name))
            ::unlink(entry->path().c_str());
    }
}

} // namespace Engine
