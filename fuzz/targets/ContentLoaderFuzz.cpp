// The content loader on any scene file: the scene, or a load error naming the file and the place in it, and
// never a crash; a scene that loads then runs a few frames, whose failures the frame loop must catch.
// The scene may place copies of the arena fixture's templates (a hero with a blaster, a chaser, a brute).
#include "action/ai/AiTypes.hpp"
#include "action/managers/ManagersTypes.hpp"
#include "engine/core/World.hpp"
#include "engine/reflect/Contexts.hpp"
#include "fuzz/support/FuzzSupport.hpp"

#include <exception>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int FramesAfterLoad = 3;

fs::path& ContentRoot() {
    static fs::path root;
    return root;
}

void RemoveContentRoot() {
    std::error_code ignored;
    fs::remove_all(ContentRoot(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::SilenceLog();
    TopDown::RegisterAiTypes();
    TopDown::RegisterManagersTypes();
    ContentRoot() = fs::temp_directory_path() / ("elements-fuzz-content-" + std::to_string(::getpid()));
    fs::create_directories(ContentRoot() / "scenes");
    fs::copy(fs::path(ELEMENTS_SOURCE_DIR) / "tests/fixtures/action/arena/templates",
             ContentRoot() / "templates", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::atexit(RemoveContentRoot);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream scene(ContentRoot() / "scenes/Fuzz.json", std::ios::binary | std::ios::trunc);
        scene.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Engine::World world;
    world.SetContentRoot(ContentRoot());
    try {
        world.LoadScene("Fuzz");
    } catch (const Engine::Reflect::LoadError&) {
        return 0;
    } catch (const std::exception& e) {
        Fuzz::Finding(std::string("a scene failed to load with an error that is no load error: ") + e.what());
    }
    for (int frame = 0; frame < FramesAfterLoad; ++frame)
        world.Tick(0.1f);
    return 0;
}
