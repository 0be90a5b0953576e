#include "game/utils/crypto/CipherValues.hpp"

#include "engine/core/Log.hpp"

namespace Tessivar::Utils::Detail {

void WarnUnconvertible(std::string_view operation, std::string_view reason) {
    Engine::Log::Warning(std::string(operation) + " failed: the decrypted text " + std::string(reason));
}

} // namespace Tessivar::Utils::Detail
