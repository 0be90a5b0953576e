#pragma once

namespace DesktopTests {

/// While it lives, blocks allocated are not reported as leaks by the leak checker (when the tests are
/// built with it). Only for the system's OpenGL driver: Mesa's software driver, which a virtual X
/// server's GL runs on, leaves a few small blocks behind when it is unloaded at the end of a window
/// run, and once unloaded its frames cannot be named, so they cannot be suppressed by name.
class UncheckedAllocations {
public:
    UncheckedAllocations();
    ~UncheckedAllocations();
    UncheckedAllocations(const UncheckedAllocations&) = delete;
    UncheckedAllocations& operator=(const UncheckedAllocations&) = delete;
};

} // namespace DesktopTests
