#include "engine/physics/LayerMaskCodec.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace Engine::Reflect {

void Codec<LayerMask>::Load(LayerMask& out, const nlohmann::json& j, LoadContext& c) {
    if (j.is_number_integer()) {
        bool fits = j.is_number_unsigned() ? std::in_range<uint32_t>(j.get<uint64_t>())
                                           : std::in_range<uint32_t>(j.get<int64_t>());
        if (!fits)
            c.Fail("layer mask " + j.dump() + " does not fit in 32 bits");
        out = LayerMask{j.get<uint32_t>()};
        return;
    }
    if (!j.is_array())
        c.Fail("expected a list of layers or a bit mask, found " + JsonKind(j));
    LayerMask mask;
    for (std::size_t i = 0; i < j.size(); ++i) {
        PathScope scope(c, std::to_string(i));
        const auto& item = j[i];
        if (!item.is_number_integer())
            c.Fail("expected a layer number, found " + JsonKind(item));
        int64_t layer =
            item.is_number_unsigned()
                ? static_cast<int64_t>(std::min<uint64_t>(item.get<uint64_t>(), uint64_t{LayerCount}))
                : item.get<int64_t>();
        if (layer < 0 || layer >= LayerCount)
            c.Fail("layer " + item.dump() + " is outside 0 to 31");
        mask = mask.With(static_cast<int>(layer));
    }
    out = mask;
}

} // namespace Engine::Reflect
