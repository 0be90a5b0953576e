#pragma once

#include <curl/curl.h>
#include <filesystem>
#include <optional>

namespace Tessivar::Utils {

/// Which certificate authorities HTTPS and FTPS connections trust. Verification of the peer and its host
/// name is always on; this only chooses the bundle it is checked against.
class TrustedCertificates {
public:
    /// The bundle chosen in code (see `ScopedTrustedCertificates`), else $ELEMENTS_CA_FILE, else nothing
    /// (libcurl's built-in system bundle).
    static std::optional<std::filesystem::path> CaFile();
    /// Points a transfer at `CaFile()` and switches both certificate checks on.
    static void Apply(CURL* easy);
};

/// Trusts only the certificate authorities of one PEM file while it lives, then restores the previous
/// choice. Meant for tests that run servers with certificates of their own test authority.
class ScopedTrustedCertificates {
public:
    explicit ScopedTrustedCertificates(std::filesystem::path caFile);
    ~ScopedTrustedCertificates();
    ScopedTrustedCertificates(const ScopedTrustedCertificates&) = delete;
    ScopedTrustedCertificates& operator=(const ScopedTrustedCertificates&) = delete;

private:
    std::optional<std::filesystem::path> previous;
};

} // namespace Tessivar::Utils
