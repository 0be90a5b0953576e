#pragma once

#include "engine/core/Log.hpp"
#include "engine/nrbf/Reader.hpp"
#include "engine/nrbf/Writer.hpp"
#include "game/utils/serialization/BinaryCodec.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Tessivar::Utils {

/// The binary object-graph stream of the graph rooted at `obj` (a described, serialisable class). A
/// failure is logged as a warning with its full text and gives an empty result.
template <class T> std::vector<std::uint8_t> SerializeToBytes(const std::shared_ptr<T>& obj) {
    try {
        Serialization::WriteContext context;
        context.graph.SetRoot(Serialization::BinaryCodec<std::shared_ptr<T>>::Write(obj, context));
        return Engine::Nrbf::Write(context.graph);
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        return {};
    }
}

/// Reads a stream back into a T. With `useStringAssembly`, class names resolve whatever module name and
/// version the stream gives (`FromAllAssembliesDeserializationBinder`); without, the module must be the
/// game's own. A null root gives a null result. Any failure (a malformed stream, a class that does not
/// resolve, a root of another type, an empty array) is logged as a warning with its full text and gives
/// false and a null result.
template <class T>
bool TryDeserialize(std::span<const std::uint8_t> arrBytes, bool useStringAssembly,
                    std::shared_ptr<T>& result) {
    result.reset();
    try {
        if (arrBytes.empty())
            throw SerializationError("Attempting to deserialize an empty stream.");
        Engine::Nrbf::Graph graph = Engine::Nrbf::Read(arrBytes);
        Serialization::ReadContext context{graph, TypeResolver(useStringAssembly)};
        Serialization::BinaryCodec<std::shared_ptr<T>>::Read(graph.Root(), result, context);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Warning(e.what());
        result.reset();
        return false;
    }
}

template <class T> bool TryDeserialize(std::span<const std::uint8_t> arrBytes, std::shared_ptr<T>& result) {
    return TryDeserialize(arrBytes, true, result);
}

/// The read object, or `def` when reading fails.
template <class T>
std::shared_ptr<T> Deserialize(std::span<const std::uint8_t> arrBytes, std::shared_ptr<T> def = nullptr) {
    std::shared_ptr<T> result;
    return TryDeserialize(arrBytes, result) ? result : def;
}

template <class T>
std::shared_ptr<T> Deserialize(std::span<const std::uint8_t> arrBytes, bool useStringAssembly,
                               std::shared_ptr<T> def = nullptr) {
    std::shared_ptr<T> result;
    return TryDeserialize(arrBytes, useStringAssembly, result) ? result : def;
}

} // namespace Tessivar::Utils
