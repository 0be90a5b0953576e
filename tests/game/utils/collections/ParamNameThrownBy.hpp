#pragma once

#include <string>

namespace Tessivar::Utils {

/// The parameter name carried by the error of type E that `f` throws, or "<nothing thrown>".
template <class E, class F> std::string ParamNameThrownBy(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.ParamName();
    }
    return "<nothing thrown>";
}

} // namespace Tessivar::Utils
