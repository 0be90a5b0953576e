#pragma once

#include <memory>
#include <string>

namespace Engine::Nrbf {

/// The full name of the library (code module) a class lives in, or the system library. Copies share the
/// text, because every record of a stream may name the same long library.
class LibraryName {
public:
    /// The system library (the class library's core module, which streams never name).
    LibraryName() = default;
    /// A named library; an empty name is the system library.
    explicit LibraryName(std::string name);

    /// Whether this is the system library.
    bool IsSystem() const { return !name; }
    /// The full name; empty for the system library.
    const std::string& Name() const;

    /// Equal when both are the system library or both have the same name.
    bool operator==(const LibraryName& other) const;

private:
    std::shared_ptr<const std::string> name;
};

} // namespace Engine::Nrbf
