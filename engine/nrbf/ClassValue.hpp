#pragma once

#include "engine/nrbf/LibraryName.hpp"
#include "engine/nrbf/MemberType.hpp"
#include "engine/nrbf/Value.hpp"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Nrbf {

/// Name and declared type of one member.
struct MemberInfo {
    std::string name;
    MemberType type;
    bool operator==(const MemberInfo&) const = default;
};

/// What a class record describes: the class, its library and its members in order. Instances read from
/// one record share one layout, so a stream of many instances does not copy long names for each.
struct ClassLayout {
    std::string name;
    LibraryName library;
    std::vector<MemberInfo> members;
    bool operator==(const ClassLayout&) const = default;
};

/// How an instance is written where it is used as a value.
enum class Placement : std::uint8_t {
    /// An object of its own: a reference where used, its record later (class types).
    Referenced,
    /// Written in full wherever it is a value, with a negative id and never referenced (value types such as
    /// a boxed enum). Read back this way when its record sits inside another and nothing refers to it.
    InPlace,
};

/// One class instance: layout (class, library, member names and types) and the members' values.
class ClassValue {
public:
    /// An instance without members; add them with `AddMember`.
    ClassValue(std::string name, LibraryName library, Placement placement = Placement::Referenced);
    /// An instance of a shared layout with all members null. The layout must not change afterwards.
    ClassValue(std::shared_ptr<ClassLayout> layout, Placement placement);
    /// An instance of a shared layout with one value per member (ModelError otherwise).
    ClassValue(std::shared_ptr<ClassLayout> layout, std::vector<Value> values, Placement placement);

    /// Full class name ("Tessivar.Profiles.PlayerProfile", nested types joined with '+').
    const std::string& Name() const { return layout->name; }
    /// The library of the class.
    const LibraryName& Library() const { return layout->library; }
    /// The class, library and members.
    const ClassLayout& Layout() const { return *layout; }
    /// How the instance is written where it is a value.
    Placement GetPlacement() const { return placement; }
    /// Changes how the instance is written.
    void SetPlacement(Placement value) { placement = value; }

    /// Number of members.
    std::size_t MemberCount() const { return values.size(); }
    /// Name and declared type of member `index` (< MemberCount()).
    const MemberInfo& Info(std::size_t index) const { return layout->members.at(index); }
    /// Value of member `index` (< MemberCount()).
    const Value& ValueAt(std::size_t index) const { return values.at(index); }
    /// Value of member `index` (< MemberCount()), to change it.
    Value& ValueAt(std::size_t index) { return values.at(index); }

    /// Appends a member; returns this instance so that calls chain.
    ClassValue& AddMember(std::string name, MemberType type, Value value);
    /// Appends a member of Primitive type, of the value's own primitive kind.
    ClassValue& AddMember(std::string name, PrimitiveValue value);

    /// Position of the first member called `name`, if any.
    std::optional<std::size_t> IndexOf(std::string_view name) const;
    /// Value of the first member called `name`, or nullptr.
    const Value* FindMember(std::string_view name) const;
    /// Value of the first member called `name`, or nullptr; to change it.
    Value* FindMember(std::string_view name);

    /// The shared layout, to make further instances of it.
    const std::shared_ptr<ClassLayout>& SharedLayout() const { return layout; }

private:
    std::shared_ptr<ClassLayout> layout;
    std::vector<Value> values;
    Placement placement;
};

} // namespace Engine::Nrbf
