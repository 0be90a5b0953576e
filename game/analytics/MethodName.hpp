#pragma once

#include <string>
#include <string_view>

namespace Tessivar::Analytics {

/// The bare name of a function from its full signature as the compiler spells it (return type, scopes,
/// parameters, qualifiers and template bindings dropped): "static void A::B::StartLevel(int)" gives
/// "StartLevel"; operators keep their word ("operator=").
std::string BareMethodName(std::string_view signature);

} // namespace Tessivar::Analytics
