#include "game/utils/web/TrustedCertificates.hpp"

#include <cstdlib>
#include <mutex>
#include <utility>

namespace Tessivar::Utils {

namespace {

std::mutex chosenMutex;
std::optional<std::filesystem::path> chosen;

std::optional<std::filesystem::path> Swap(std::optional<std::filesystem::path> value) {
    std::lock_guard lock(chosenMutex);
    std::swap(chosen, value);
    return value;
}

} // namespace

std::optional<std::filesystem::path> TrustedCertificates::CaFile() {
    {
        std::lock_guard lock(chosenMutex);
        if (chosen)
            return chosen;
    }
    const char* fromEnvironment = std::getenv("ELEMENTS_CA_FILE");
    if (fromEnvironment && *fromEnvironment)
        return std::filesystem::path(fromEnvironment);
    return std::nullopt;
}

void TrustedCertificates::Apply(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (auto file = CaFile()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, file->c_str());
        // The built-in folder of system certificates would otherwise be trusted besides the chosen file.
        curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }
}

ScopedTrustedCertificates::ScopedTrustedCertificates(std::filesystem::path caFile)
    : previous(Swap(std::move(caFile))) {
}

ScopedTrustedCertificates::~ScopedTrustedCertificates() {
    Swap(previous);
}

} // namespace Tessivar::Utils
