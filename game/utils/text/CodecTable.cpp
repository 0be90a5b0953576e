#include "game/utils/text/CodecTable.hpp"

#include "game/utils/text/BuiltInCodecs.hpp"

namespace Tessivar::Utils::Text {

CodecTable& CodecTable::Instance() {
    static CodecTable table;
    return table;
}

CodecTable::CodecTable() {
    AddScalarCodecs(*this);
    AddEngineValueCodecs(*this);
}

const ValueCodec* CodecTable::Find(std::type_index type) const {
    std::lock_guard lock(mutex);
    auto it = codecs.find(type);
    return it == codecs.end() ? nullptr : it->second.get();
}

const ValueCodec& CodecTable::Require(std::type_index type, const TextWalk& walk) const {
    const ValueCodec* codec = Find(type);
    if (!codec)
        walk.Fail("the type " + DisplayName(type) + " has no text form");
    return *codec;
}

bool CodecTable::Add(std::unique_ptr<ValueCodec> codec) {
    std::lock_guard lock(mutex);
    const std::type_index type = codec->Type();
    return codecs.emplace(type, std::move(codec)).second;
}

} // namespace Tessivar::Utils::Text
