#include "app/headless/PlayCommand.hpp"

#include "app/headless/RunHeadless.hpp"

#include <ostream>

namespace Headless {

int Play(const PlayRequest& request, const WindowOpener& openWindow, std::ostream& out, std::ostream& err) {
    if (request.display == Display::WindowIfPossible) {
        if (!openWindow) {
            out << "elements: this build has no window; playing headless instead\n";
        } else {
            const WindowResult result = openWindow(request, out, err);
            if (result.opened)
                return result.exitCode;
            out << "elements: no window can be opened here (" << result.reason
                << "); playing headless instead\n";
        }
    }
    return RunHeadless(request.options, out, err);
}

} // namespace Headless
