#include "app/headless/SaveWatch.hpp"

#include "engine/system/AtomicFile.hpp"
#include "engine/system/Folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace HeadlessTests {

namespace {

TEST(SaveWatchTest, EveryReplacementCountsOnceEvenWithTheSameBytes) {
    Engine::ScopedDataFolder folder;
    const std::filesystem::path file = folder.Path() / "save.dat";
    Headless::SaveWatch watch(file);
    EXPECT_FALSE(watch.Changed()) << "no file yet";

    Engine::ReplaceFileAtomically(file, std::string_view("one"));
    EXPECT_TRUE(watch.Changed()) << "created";
    EXPECT_FALSE(watch.Changed()) << "looked at again, untouched";

    Engine::ReplaceFileAtomically(file, std::string_view("one"));
    EXPECT_TRUE(watch.Changed()) << "replaced by the same bytes";
    Engine::ReplaceFileAtomically(file, std::string_view("two, longer"));
    EXPECT_TRUE(watch.Changed()) << "replaced by other bytes";

    std::filesystem::remove(file);
    EXPECT_FALSE(watch.Changed()) << "removed is not written";
}

TEST(SaveWatchTest, AFileThereBeforeTheWatchBeganIsNotReported) {
    Engine::ScopedDataFolder folder;
    const std::filesystem::path file = folder.Path() / "save.dat";
    Engine::ReplaceFileAtomically(file, std::string_view("old"));
    Headless::SaveWatch watch(file);
    EXPECT_FALSE(watch.Changed());
    Engine::ReplaceFileAtomically(file, std::string_view("new"));
    EXPECT_TRUE(watch.Changed());
}

} // namespace

} // namespace HeadlessTests
