#include "tests/app/desktop/support/LeakChecks.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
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
