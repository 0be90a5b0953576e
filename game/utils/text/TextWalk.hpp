#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Tessivar::Utils::Text {

/// Where a text form is inside the value it writes or reads: the member and item path for messages, and
/// the guards that keep a cyclic graph or a deeply nested text from exhausting the stack.
class TextWalk {
public:
    /// Deeper nesting than this is refused.
    static constexpr std::size_t MaxDepth = 200;

    /// Enters a member or list item; throws TextSerializationError past MaxDepth.
    void Push(std::string segment);
    void Pop() { path.pop_back(); }
    /// Marks `object` as being written; throws TextSerializationError when it already is (a cycle).
    void EnterObject(const void* object, std::string_view typeName);
    void LeaveObject() { objects.pop_back(); }
    /// "/member/0/member", or "/" at the top.
    std::string Path() const;
    /// Throws TextSerializationError with the path and `message`.
    [[noreturn]] void Fail(const std::string& message) const;

private:
    std::vector<std::string> path;
    std::vector<const void*> objects;
};

/// Enters a path segment for the length of a scope.
class WalkScope {
public:
    WalkScope(TextWalk& within, std::string segment) : walk(within) { walk.Push(std::move(segment)); }
    ~WalkScope() { walk.Pop(); }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    TextWalk& walk;
};

/// Marks an object as being written for the length of a scope.
class ObjectScope {
public:
    ObjectScope(TextWalk& within, const void* object, std::string_view typeName) : walk(within) {
        walk.EnterObject(object, typeName);
    }
    ~ObjectScope() { walk.LeaveObject(); }
    ObjectScope(const ObjectScope&) = delete;
    ObjectScope& operator=(const ObjectScope&) = delete;

private:
    TextWalk& walk;
};

} // namespace Tessivar::Utils::Text
