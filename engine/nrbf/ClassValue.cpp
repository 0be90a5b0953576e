#include "engine/nrbf/ClassValue.hpp"

#include "engine/nrbf/Errors.hpp"

namespace Engine::Nrbf {

ClassValue::ClassValue(std::string name, LibraryName library, Placement placement_)
    : layout(std::make_shared<ClassLayout>(ClassLayout{std::move(name), std::move(library), {}})),
      placement(placement_) {
}

ClassValue::ClassValue(std::shared_ptr<ClassLayout> layout_, Placement placement_)
    : layout(std::move(layout_)), placement(placement_) {
    if (!layout) {
        throw ModelError("A class instance needs a layout");
    }
    values.resize(layout->members.size());
}

ClassValue::ClassValue(std::shared_ptr<ClassLayout> layout_, std::vector<Value> values_, Placement placement_)
    : layout(std::move(layout_)), values(std::move(values_)), placement(placement_) {
    if (!layout || layout->members.size() != values.size()) {
        throw ModelError("A class instance needs a layout and one value per member");
    }
}

ClassValue& ClassValue::AddMember(std::string name, MemberType type, Value value) {
    // Other instances may share the layout: they keep theirs and this one gets its own copy.
    if (layout.use_count() > 1) {
        layout = std::make_shared<ClassLayout>(*layout);
    }
    layout->members.push_back({std::move(name), std::move(type)});
    values.push_back(std::move(value));
    return *this;
}

ClassValue& ClassValue::AddMember(std::string name, PrimitiveValue value) {
    auto type = MemberType::OfPrimitive(PrimitiveTypeOf(value));
    return AddMember(std::move(name), std::move(type), Value{std::move(value)});
}

std::optional<std::size_t> ClassValue::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < layout->members.size(); ++i) {
        if (layout->members[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

const Value* ClassValue::FindMember(std::string_view name) const {
    auto index = IndexOf(name);
    return index ? &values[*index] : nullptr;
}

Value* ClassValue::FindMember(std::string_view name) {
    auto index = IndexOf(name);
    return index ? &values[*index] : nullptr;
}

} // namespace Engine::Nrbf
