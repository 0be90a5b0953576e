#pragma once

#include "engine/core/Errors.hpp"
#include "game/utils/objects/AssertValues.hpp"
#include "game/utils/objects/ObjectErrors.hpp"

#include <string>
#include <string_view>

namespace Tessivar::Utils {

/// The argument list of a check as written where it is called (`"Spawner", target, weapon`), captured by
/// `TESSIVAR_ASSERT`; empty for a check called directly.
struct CallSite {
    std::string_view arguments;
};

/// Argument checks whose failure names the failing value. Each takes a `name` (the caller's, e.g. its
/// class) and values, looks at the values in order and stops at the first that fails, raising
/// name + ": " + that value's text at the call + the check's ending. Called through `TESSIVAR_ASSERT`
/// the value's text is the argument as written, with the space before it; called directly it is empty.
class Assert {
public:
    /// Fails with `Engine::EmptyReferenceError` "... is null" on a null value (see `Detail::IsNullValue`).
    template <class... Values>
    static void IsNotNull(CallSite site, std::string_view name, const Values&... values) {
        Check<Engine::EmptyReferenceError>(
            site, name, " is null", [](const auto& v) { return Detail::IsNullValue(v); }, values...);
    }
    /// Fails with `Engine::EmptyReferenceError` "... is not null" on a value that is not null.
    template <class... Values>
    static void IsNull(CallSite site, std::string_view name, const Values&... values) {
        Check<Engine::EmptyReferenceError>(
            site, name, " is not null", [](const auto& v) { return !Detail::IsNullValue(v); }, values...);
    }
    /// Fails with `Engine::EmptyReferenceError` "... not set" on a null value or an engine handle whose
    /// object or component was destroyed.
    template <class... Values>
    static void IsSet(CallSite site, std::string_view name, const Values&... values) {
        Check<Engine::EmptyReferenceError>(
            site, name, " not set", [](const auto& v) { return Detail::IsUnsetValue(v); }, values...);
    }
    /// Fails with `EngineError` "... must be a prefab" on a scene object, or a component of one, that lives
    /// in a scene: a template asset lives in none. An empty value is no template either.
    template <class... Values>
    static void IsPrefab(CallSite site, std::string_view name, const Values&... values) {
        Check<EngineError>(
            site, name, " must be a prefab",
            [](const auto& v) {
                const Engine::GameObject* object = Detail::SceneObjectOf(v);
                return !object || object->GetScene() != nullptr;
            },
            values...);
    }
    /// Fails with `EngineError` "... must be a scene object" on a scene object, or a component of one, that
    /// lives in no scene, and on an empty value.
    template <class... Values>
    static void IsSceneObject(CallSite site, std::string_view name, const Values&... values) {
        Check<EngineError>(
            site, name, " must be a scene object",
            [](const auto& v) {
                const Engine::GameObject* object = Detail::SceneObjectOf(v);
                return !object || object->GetScene() == nullptr;
            },
            values...);
    }

    /// The same checks without call-site text: the failing value's text is empty.
    template <class... Values> static void IsNotNull(std::string_view name, const Values&... values) {
        IsNotNull(CallSite{}, name, values...);
    }
    template <class... Values> static void IsNull(std::string_view name, const Values&... values) {
        IsNull(CallSite{}, name, values...);
    }
    template <class... Values> static void IsSet(std::string_view name, const Values&... values) {
        IsSet(CallSite{}, name, values...);
    }
    template <class... Values> static void IsPrefab(std::string_view name, const Values&... values) {
        IsPrefab(CallSite{}, name, values...);
    }
    template <class... Values> static void IsSceneObject(std::string_view name, const Values&... values) {
        IsSceneObject(CallSite{}, name, values...);
    }

    /// The text of the argument list the check at `site` was called with; empty without call-site text.
    static std::string GetMethodParams(CallSite site);
    /// Piece `index` (from 0) of an argument list cut at its commas, untrimmed; empty when there is no such
    /// piece. Commas inside brackets and quotes do not cut, so that `Find(a, b)` stays one argument.
    static std::string GetParamName(std::string_view str, int index);

private:
    /// name + ": " + the text of value `position` (from 1) + `ending`.
    static std::string FailureMessage(CallSite site, std::string_view name, int position,
                                      std::string_view ending);

    template <class Error, class Fails, class... Values>
    static void Check(CallSite site, std::string_view name, std::string_view ending, Fails fails,
                      const Values&... values) {
        if constexpr (sizeof...(Values) > 0) {
            int position = 0;
            // || stops at the first failure, so later values are never looked at.
            if (((++position, fails(values)) || ...))
                throw Error(FailureMessage(site, name, position, ending));
        }
    }
};

} // namespace Tessivar::Utils

/// Runs the `Assert` check `check` with the text of its arguments as written, so that a failure names the
/// failing argument: `TESSIVAR_ASSERT(IsNotNull, "Spawner", target, weapon)`.
#define TESSIVAR_ASSERT(check, ...)                                                                          \
    ::Tessivar::Utils::Assert::check(::Tessivar::Utils::CallSite{#__VA_ARGS__}, __VA_ARGS__)
