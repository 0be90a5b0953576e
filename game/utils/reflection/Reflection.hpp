#pragma once

// The utility library's preferences, conversion and reflection members, in one include.
//
// How values of "any type" are represented:
// - Calls whose types are known where they are written are templates over the C++ type: GetPreference<T>,
//   SetPreference, ConvertValue<T>, GetEnumValue, GetEnumMember<E>, StringValue::GetStringValue,
//   CreateInstance<T>.
// - A value whose type is known only at run time is a std::any holding exactly its C++ type (an int field
//   reads as std::any(int), and a write must hold an int); an empty std::any is the empty value.
// - An object is an ObjectRef (where it lives plus its run-time type, not owning it) or, when made from a
//   run-time type, a DynamicObject (owning it). Types are the engine registry's TypeInfo entries, so
//   classes and enumerations must be registered (RegisterClass / RegisterEnum) before these members see
//   them.
// - An enumeration value of a run-time type is its TypeInfo plus the value's 64-bit pattern and the
//   EnumRange of its underlying type.

#include "game/utils/reflection/ConvertValue.hpp"
#include "game/utils/reflection/CreateInstance.hpp"
#include "game/utils/reflection/DateText.hpp"
#include "game/utils/reflection/EnumInfo.hpp"
#include "game/utils/reflection/Enums.hpp"
#include "game/utils/reflection/NumberText.hpp"
#include "game/utils/reflection/ObjectRef.hpp"
#include "game/utils/reflection/ObjectValues.hpp"
#include "game/utils/reflection/Preferences.hpp"
#include "game/utils/reflection/ReflectionErrors.hpp"
#include "game/utils/reflection/SequenceAccess.hpp"
#include "game/utils/reflection/StringValue.hpp"
#include "game/utils/reflection/TypeNames.hpp"
