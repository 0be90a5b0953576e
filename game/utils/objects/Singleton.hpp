#pragma once

#include <memory>

namespace Tessivar::Utils {

/// A plain lazy holder: one instance of T per run, made by T's public parameterless constructor on first use.
template <class T> class Singleton {
public:
    static T& Instance() {
        if (!instance)
            instance = std::make_unique<T>();
        return *instance;
    }

private:
    static inline std::unique_ptr<T> instance;
};

} // namespace Tessivar::Utils
