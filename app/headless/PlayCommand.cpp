#include "app/headless/PlayCommand.hpp"

#include "app/headless/RunHeadless.hpp"
#include "engine/system/DataFolderLock.hpp"
#include "engine/system/Folders.hpp"

#include <exception>
#include <memory>
#include <ostream>

namespace Headless {

namespace {

/// Points the data folder where this play belongs: the asked-for folder, else for the bot its own slot
/// beside the player's folder (unless ELEMENTS_DATA_DIR chose one), else the player's.
void ChooseDataFolder(const PlayRequest& request, bool botPlays) {
    if (request.dataFolder)
        Engine::Folders::UseDataPath(*request.dataFolder);
    else if (botPlays && !Engine::Folders::DataPathIsExplicit())
        Engine::Folders::UseDataPath(Engine::Folders::ChosenDataPath().string() + "-bot");
}

/// The chosen folder's lock, or none with one line on `err` saying why.
std::unique_ptr<Engine::DataFolderLock> LockDataFolder(std::ostream& err) {
    try {
        return std::make_unique<Engine::DataFolderLock>(Engine::Folders::PersistentDataPath());
    } catch (const Engine::DataFolderBusy& busy) {
        err << "elements play: " << busy.what() << "; only one game at a time can use it\n";
    } catch (const std::exception& e) {
        err << "elements play: " << e.what() << '\n';
    }
    return nullptr;
}

} // namespace

int Play(const PlayRequest& request, const WindowOpener& openWindow, std::ostream& out, std::ostream& err) {
    if (request.display == Display::WindowIfPossible) {
        if (!openWindow) {
            out << "elements: this build has no window; playing headless instead\n";
        } else {
            std::unique_ptr<Engine::DataFolderLock> lock;
            try {
                ChooseDataFolder(request, request.windowPlayer == WindowPlayer::Bot);
            } catch (const std::exception& e) {
                err << "elements play: " << e.what() << '\n';
                return 1;
            }
            lock = LockDataFolder(err);
            if (!lock)
                return 1;
            const WindowResult result = openWindow(request, out, err);
            if (result.opened)
                return result.exitCode;
            out << "elements: no window can be opened here (" << result.reason
                << "); playing headless instead\n";
        }
    }
    try {
        ChooseDataFolder(request, true);
    } catch (const std::exception& e) {
        err << "elements play: " << e.what() << '\n';
        return 1;
    }
    const auto lock = LockDataFolder(err);
    if (!lock)
        return 1;
    return RunHeadless(request.options, out, err);
}

} // namespace Headless
