#pragma once

#include "game/utils/text/TextWalk.hpp"
#include "game/utils/text/ValueCodec.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

namespace Tessivar::Utils::Text {

/// The process-wide table of codecs by C++ type. It starts with the built-in scalars (numbers, bool, text,
/// date-times, the engine's vectors, quaternions and colours); `RegisterTextType` adds the rest. Codecs are
/// never removed, so a found codec stays valid.
class CodecTable {
public:
    static CodecTable& Instance();

    /// The codec of `type`, or null.
    const ValueCodec* Find(std::type_index type) const;
    /// The codec of `type`; fails through `walk` when there is none.
    const ValueCodec& Require(std::type_index type, const TextWalk& walk) const;
    /// Adds `codec` unless its type has one already; returns whether it was added.
    bool Add(std::unique_ptr<ValueCodec> codec);
    /// Held while a type and its parts are registered, so that no reader sees a half-registered type.
    std::recursive_mutex& RegistrationMutex() { return registration; }

private:
    CodecTable();

    mutable std::mutex mutex;
    std::recursive_mutex registration;
    std::map<std::type_index, std::unique_ptr<ValueCodec>> codecs;
};

} // namespace Tessivar::Utils::Text
