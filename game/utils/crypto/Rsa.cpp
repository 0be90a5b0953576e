#include "game/utils/crypto/Rsa.hpp"

#include "engine/core/Log.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/crypto/RsaKeyStore.hpp"
#include "game/utils/text/TextEncoding.hpp"

namespace Tessivar::Utils::Detail {

std::string EncryptRsaText(std::string_view text, const std::string& key) {
    const auto pair = OpenRsaKeyPair(key);
    return ToBase64(pair->Encrypt(encoding().GetBytes(text)));
}

std::optional<std::string> DecryptRsaText(std::string_view str, const std::string& key) {
    const auto pair = OpenRsaKeyPair(key);
    try {
        return encoding().GetString(pair->Decrypt(FromBase64(str)));
    } catch (const Base64FormatError& error) {
        Engine::Log::Warning("Decrypt failed: " + std::string(error.what()));
    } catch (const CryptoError& error) {
        Engine::Log::Warning("Decrypt failed: " + std::string(error.what()));
    }
    return std::nullopt;
}

} // namespace Tessivar::Utils::Detail
