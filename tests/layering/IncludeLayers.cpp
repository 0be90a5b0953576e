#include "IncludeLayers.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <tuple>

namespace LayeringTests {
namespace {

const std::map<std::string, std::set<std::string>>& VisibleLayers() {
    static const std::map<std::string, std::set<std::string>> visible{
        {"engine", {"engine"}},
        {"sdk", {"engine", "sdk"}},
        {"action", {"engine", "action"}},
        {"game", {"engine", "sdk", "action", "game"}},
        {"app", {"engine", "sdk", "action", "game", "app"}},
    };
    return visible;
}

bool IsSource(const std::filesystem::path& file) {
    const auto extension = file.extension();
    return extension == ".hpp" || extension == ".cpp" || extension == ".h" || extension == ".inl";
}

} // namespace

std::vector<UpwardInclude> FindUpwardIncludes(const std::filesystem::path& root) {
    // Both spellings: a project header reached through <...> is still an include of that layer.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([A-Za-z0-9_]+)/([^">]*)[">])");
    std::vector<UpwardInclude> found;
    for (const auto& [layer, visible] : VisibleLayers()) {
        const auto folder = root / layer;
        if (!std::filesystem::is_directory(folder))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path()))
                continue;
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, include))
                    continue;
                const auto target = match[1].str();
                if (VisibleLayers().contains(target) && !visible.contains(target))
                    found.push_back(
                        {std::filesystem::relative(entry.path(), root), line, target + "/" + match[2].str()});
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return found;
}

} // namespace LayeringTests
