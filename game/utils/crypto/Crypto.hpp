#pragma once

// The encryption and hashing operations in one include.
#include "game/utils/crypto/Aes.hpp"
#include "game/utils/crypto/Base64.hpp"
#include "game/utils/crypto/Digests.hpp"
#include "game/utils/crypto/Rsa.hpp"
#include "game/utils/crypto/RsaKeyStore.hpp"
