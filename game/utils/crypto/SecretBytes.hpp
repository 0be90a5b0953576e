#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Tessivar::Utils {

/// Bytes of key material that are wiped from memory when they go (or are replaced), so a key does not linger
/// in freed heap blocks. Move-only, so that no unwiped copy is made by accident.
class SecretBytes {
public:
    SecretBytes() = default;
    /// Takes over `bytes`.
    explicit SecretBytes(std::vector<std::uint8_t> taken) : bytes(std::move(taken)) {}
    /// A copy of `bytes`.
    explicit SecretBytes(std::span<const std::uint8_t> copied) : bytes(copied.begin(), copied.end()) {}
    ~SecretBytes();
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    /// The bytes, read-only.
    std::span<const std::uint8_t> View() const { return bytes; }
    /// The first byte, for OpenSSL calls.
    const std::uint8_t* Data() const { return bytes.data(); }
    /// How many bytes there are.
    std::size_t Size() const { return bytes.size(); }
    /// Drops all bytes after the first `size` (wiping them); a larger `size` changes nothing.
    void Truncate(std::size_t size);

private:
    void Wipe();

    std::vector<std::uint8_t> bytes;
};

} // namespace Tessivar::Utils
