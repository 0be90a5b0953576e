#pragma once

#include "engine/nrbf/Reader.hpp"
#include "engine/nrbf/Writer.hpp"
#include "game/utils/serialization/BinaryCodec.hpp"
#include "game/utils/text/EngineValueConverters.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace Tessivar::Utils {

/// An independent deep copy of the graph rooted at `obj`: the graph is written to a binary object-graph
/// stream in memory and read back, so objects shared inside it are shared in the copy too. Null stays
/// null. Every class in the graph must be registered as serialisable; any failure (SerializationError,
/// a stream error) is thrown to the caller.
template <class T> std::shared_ptr<T> DeepClone(const std::shared_ptr<T>& obj) {
    using Codec = Serialization::BinaryCodec<std::shared_ptr<T>>;
    if (!obj)
        return nullptr;
    Serialization::WriteContext write;
    write.graph.SetRoot(Codec::Write(obj, write));
    const std::vector<std::uint8_t> buffer = Engine::Nrbf::Write(write.graph);
    const Engine::Nrbf::Graph graph = Engine::Nrbf::Read(buffer);
    Serialization::ReadContext read{graph, TypeResolver(false)};
    std::shared_ptr<T> copy;
    Codec::Read(graph.Root(), copy, read);
    return copy;
}

/// The same for an object held by value: a copy whose shared objects are copies too.
template <Serialization::DescribedClass T> T DeepClone(const T& obj) {
    return *DeepClone(std::make_shared<T>(obj));
}

} // namespace Tessivar::Utils
