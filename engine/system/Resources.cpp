#include "engine/system/Resources.hpp"

#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' ||
        name.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

std::optional<std::filesystem::path> Resources::Find(std::string_view name) {
    if (!IsSafeName(name))
        return std::nullopt;
    const std::filesystem::path wanted(name);
    const std::filesystem::path folder = Folders::ResourcesPath() / wanted.parent_path();
    const std::filesystem::path stem = wanted.filename();

    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return std::nullopt;
    std::vector<std::filesystem::path> matches;
    for (const auto& entry : entries) {
        const auto& path = entry.path();
        if (path.stem() == stem && entry.is_regular_file(error))
            matches.push_back(path);
    }
    if (matches.empty())
        return std::nullopt;
    // The file system lists in no fixed order; the smallest name makes the choice repeatable.
    return *std::min_element(matches.begin(), matches.end(),
                             [](const auto& a, const auto& b) { return a.filename() < b.filename(); });
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = Find(name);
    if (!path)
        return std::nullopt;
    return ReadFileText(*path);
}

} // namespace Engine
