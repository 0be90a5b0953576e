#include "game/utils/text/JsonText.hpp"

namespace Tessivar::Utils::Text {

std::string WriteJsonText(Pointee root, JsonPrint prettyPrint) {
    TextWalk walk;
    const ValueCodec& codec = CodecTable::Instance().Require(root.type, walk);
    ObjectScope guard(walk, root.object, DisplayName(root.type));
    return codec.WriteJson(root.object, walk).dump(prettyPrint == JsonPrint::Pretty ? 4 : -1);
}

bool ReadJsonText(std::string_view json, void* value, std::type_index type) {
    TextWalk walk;
    const ValueCodec& codec = CodecTable::Instance().Require(type, walk);
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return false;
    const Json parsed = Json::parse(json);
    if (parsed.is_null())
        return false;
    codec.ReadJson(parsed, value, walk);
    return true;
}

} // namespace Tessivar::Utils::Text
