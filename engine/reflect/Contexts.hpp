#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace Engine {
class Object;
}

namespace Engine::Reflect {

/// An authored-data error: names the file and the JSON path inside it, and, inside an object, what the
/// place belongs to ("Engine.Button on 'Canvas/Ok'"), so that a reader finds it without counting entries.
class LoadError : public std::runtime_error {
public:
    LoadError(std::string inFile, std::string atPath, const std::string& message, std::string about = {})
        : std::runtime_error(inFile + ": " + (atPath.empty() ? "/" : atPath) +
                             (about.empty() ? "" : " (" + about + ")") + ": " + message),
          file(std::move(inFile)), path(std::move(atPath)), subject(std::move(about)) {}
    std::string file;
    std::string path;
    std::string subject;
};

/// How an authored reference names its target.
struct ReferenceName {
    enum class Kind { Local, Template };
    Kind kind = Kind::Local;
    std::string name; ///< an id in the same file, or a template name
};

/// The state of one load: the current JSON path for messages, and references resolved after all objects
/// of the file exist.
class LoadContext {
public:
    LoadContext(std::string fileLabel, std::filesystem::path contentRoot)
        : file(std::move(fileLabel)), root(std::move(contentRoot)) {}
    virtual ~LoadContext() = default;

    const std::string& File() const { return file; }
    /// The folder that content names are relative to.
    const std::filesystem::path& ContentRoot() const { return root; }
    std::string Path() const;
    void Push(std::string segment) { path.push_back(std::move(segment)); }
    void Pop() { path.pop_back(); }
    /// What the place being loaded belongs to, for messages; empty outside an object.
    const std::string& Subject() const { return subject; }
    void SetSubject(std::string about) { subject = std::move(about); }
    [[noreturn]] void Fail(const std::string& message) const {
        throw LoadError(file, Path(), message, subject);
    }

    /// Records a reference to resolve later; `assign` gets the target and returns false when it has the
    /// wrong type (`expected` names the type for the message).
    virtual void DeferReference(ReferenceName reference, std::string expected,
                                std::function<bool(Object*)> assign) = 0;

private:
    std::string file;
    std::filesystem::path root;
    std::vector<std::string> path;
    std::string subject;
};

/// Enters a path segment for the length of a scope.
class PathScope {
public:
    PathScope(LoadContext& within, std::string segment) : context(within) {
        context.Push(std::move(segment));
    }
    ~PathScope() { context.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    LoadContext& context;
};

/// Maps objects of a copied tree to their copies while fields are copied.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    /// The copy of `original` when it is inside the copied tree, else `original` itself.
    virtual Object* Remap(Object* original) = 0;
};

} // namespace Engine::Reflect
