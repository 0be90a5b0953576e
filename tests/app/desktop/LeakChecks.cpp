#include "LeakChecks.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

// SDL's video start opens D-Bus, whose library keeps a buffer for the rest of the process.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif

namespace DesktopTests {

UncheckedAllocations::UncheckedAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

UncheckedAllocations::~UncheckedAllocations() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace DesktopTests
