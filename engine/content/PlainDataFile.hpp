#pragma once

#include "engine/reflect/Contexts.hpp"

namespace Engine {

/// The load context of a content file that holds plain data (materials, sounds): it names the file and
/// the path inside it in errors, and refuses references, which such a file has nothing to resolve against.
class PlainDataFile final : public Reflect::LoadContext {
public:
    using LoadContext::LoadContext;
    void DeferReference(Reflect::ReferenceName, std::string, std::function<bool(Object*)>) override {
        Fail("this file cannot hold references");
    }
};

} // namespace Engine
