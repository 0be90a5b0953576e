#pragma once

#include "game/utils/text/CodecTable.hpp"

#include <string>
#include <type_traits>
#include <vector>

namespace Tessivar::Utils::Text {

/// "ArrayOf" and the item element name with its first letter in upper case ("ArrayOfInt").
std::string ListElementName(const std::string& itemName);
/// The item elements of a list element: its child elements named `itemName`, in order.
std::vector<pugi::xml_node> ListItems(const pugi::xml_node& element, const std::string& itemName);

/// Lists as one element per item, named after the item type (in JSON, an array). Reading replaces the
/// whole list.
template <class List, class Item> class SequenceCodec : public TypedCodec<List> {
public:
    std::string ElementName() const override { return ListElementName(ItemCodec().ElementName()); }
    bool Nullable() const override { return false; }

    void WriteXml(const void* value, pugi::xml_node element, TextWalk& walk) const override {
        const ValueCodec& codec = CodecTable::Instance().Require(typeid(Item), walk);
        const std::string itemName = codec.ElementName();
        std::size_t index = 0;
        for (const auto& entry : this->Of(value)) {
            WalkScope scope(walk, std::to_string(index++));
            const Item& item = entry; // a copy for the proxies of std::vector<bool>
            codec.WriteXml(&item, element.append_child(itemName.c_str()), walk);
        }
    }
    void ReadXml(const pugi::xml_node& element, void* value, TextWalk& walk) const override {
        const ValueCodec& codec = CodecTable::Instance().Require(typeid(Item), walk);
        List list;
        std::size_t index = 0;
        for (const pugi::xml_node& child : ListItems(element, codec.ElementName())) {
            WalkScope scope(walk, std::to_string(index++));
            if (IsNil(child) && !codec.Nullable())
                walk.Fail("a " + DisplayName(typeid(Item)) + " cannot be null");
            Item item{};
            codec.ReadXml(child, &item, walk);
            Append(list, std::move(item));
        }
        this->Of(value) = std::move(list);
    }
    Json WriteJson(const void* value, TextWalk& walk) const override {
        const ValueCodec& codec = CodecTable::Instance().Require(typeid(Item), walk);
        Json out = Json::array();
        std::size_t index = 0;
        for (const auto& entry : this->Of(value)) {
            WalkScope scope(walk, std::to_string(index++));
            const Item& item = entry;
            out.push_back(codec.WriteJson(&item, walk));
        }
        return out;
    }
    void ReadJson(const Json& json, void* value, TextWalk& walk) const override {
        if (!json.is_array())
            walk.Fail("expected a list, found " + JsonKindOf(json));
        const ValueCodec& codec = CodecTable::Instance().Require(typeid(Item), walk);
        List list;
        std::size_t index = 0;
        for (const Json& entry : json) {
            WalkScope scope(walk, std::to_string(index++));
            if (entry.is_null() && !codec.Nullable())
                walk.Fail("a " + DisplayName(typeid(Item)) + " cannot be null");
            Item item{};
            codec.ReadJson(entry, &item, walk);
            Append(list, std::move(item));
        }
        this->Of(value) = std::move(list);
    }

private:
    static const ValueCodec& ItemCodec() {
        TextWalk top;
        return CodecTable::Instance().Require(typeid(Item), top);
    }
    static void Append(List& list, Item&& item) {
        if constexpr (requires { list.push_back(std::move(item)); })
            list.push_back(std::move(item));
        else
            list.Add(std::move(item));
    }
};

template <class T> using ListCodec = SequenceCodec<std::vector<T>, T>;

} // namespace Tessivar::Utils::Text
