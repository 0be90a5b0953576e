#pragma once

#include "game/utils/reflection/ObjectRef.hpp"

#include <any>
#include <string_view>

namespace Tessivar::Utils {

/// The value of the field or property `name` of `source`, or an empty std::any when `source` is empty or
/// has neither. The run-time type is asked first, then each base in turn; the first that has either decides:
/// a field it declares called exactly `name` (of any access), else a property it has (its own of any access,
/// or a public or protected one it inherits) whose name equals `name` ignoring case, an exact match
/// first. A failing getter passes its error on.
std::any GetObjectValue(const ObjectRef& source, std::string_view name);

/// Element `index` (0-based) of the sequence that member holds (see SequenceAccess), or empty when it holds
/// no known sequence or one with fewer elements. Throws ArgumentOutOfRangeError for a negative index.
std::any GetObjectValue(const ObjectRef& source, std::string_view name, int index);

/// Sets the field or property `name` of `source` to `value`, looking at the run-time type only (its own
/// members of any access and the public or protected ones it inherits, never a base's private ones): a
/// field called exactly `name`, else a property whose name equals `name` ignoring case. When there is
/// neither nothing happens; a failed assignment (a value of another type, a property without setter, a
/// setter that throws) is logged as a warning with the failure's text and changes nothing. Throws
/// ArgumentMissingError when `source` is empty.
void SetObjectValue(const ObjectRef& source, std::string_view name, const std::any& value);

/// Sets element `index` of the list that member holds (found as GetObjectValue finds it; nothing happens
/// when it holds no known list). The member holds its list by value, so the changed list is stored back
/// through the same field or property setter. A failure (an index out of range, a value of another type,
/// a property without setter) is logged as a warning with its text and changes nothing.
void SetObjectValue(const ObjectRef& source, std::string_view name, int index, const std::any& value);

} // namespace Tessivar::Utils
