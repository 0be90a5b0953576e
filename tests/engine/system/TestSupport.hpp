#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace Engine::Testing {

/// Sets (or, with nullopt, unsets) an environment variable while it lives, then restores it.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name_, std::optional<std::string> value) : name(std::move(name_)) {
        if (const char* old = std::getenv(name.c_str()))
            previous = old;
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(previous); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    std::string name;
    std::optional<std::string> previous;
};

/// Switches the process's local time zone while it lives.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone) : variable("TZ", zone) { ::tzset(); }

private:
    struct Retzset {
        ~Retzset() { ::tzset(); }
    };
    Retzset retzset;            // destroyed after `variable`, so it applies the restored zone
    ScopedEnvironment variable; // declared after `retzset`
};

/// A fresh empty folder, removed with its content afterwards.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "elements-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

/// The names of the entries directly in `folder`.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace Engine::Testing
