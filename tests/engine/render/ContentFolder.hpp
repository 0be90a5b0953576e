#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace EngineTests {

/// A content root in a fresh temporary folder, removed afterwards.
class ContentFolder {
public:
    ContentFolder() {
        static std::atomic<int> counter{0};
        root = std::filesystem::temp_directory_path() /
               ("elements-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~ContentFolder() { std::filesystem::remove_all(root); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    std::filesystem::path root;
};

} // namespace EngineTests
