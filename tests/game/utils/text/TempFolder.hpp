#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace TextTest {

/// A fresh empty folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return folder; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return folder / name; }

private:
    std::filesystem::path folder;
};

/// Writes `text` as the whole file, making its folders.
void WriteText(const std::filesystem::path& path, std::string_view text);
/// The whole file as text.
std::string ReadText(const std::filesystem::path& path);

} // namespace TextTest
