#include "app/headless/SaveWatch.hpp"

#include <sys/stat.h>
#include <utility>

namespace Headless {

namespace {
int64_t Nanoseconds(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
} // namespace

SaveWatch::SaveWatch(std::filesystem::path watched) : file(std::move(watched)), last(Look()) {
}

SaveWatch::Stamp SaveWatch::Look() const {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0)
        return {};
    return {true,
            static_cast<uint64_t>(info.st_dev),
            static_cast<uint64_t>(info.st_ino),
            static_cast<int64_t>(info.st_size),
            Nanoseconds(info.st_mtim),
            Nanoseconds(info.st_ctim)};
}

bool SaveWatch::Changed() {
    const Stamp now = Look();
    const bool changed = now.exists && now != last;
    last = now;
    return changed;
}

} // namespace Headless
