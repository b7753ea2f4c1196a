/*
 * Checks where the host looks for its modules and its Windows folder, and the temporary folder
 * class that other tests here build on. The environment values are passed in as arguments, so the
 * rules can be tested without changing the process environment.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "host_paths.h"

namespace korvane::host {
namespace {

using Paths = std::vector<std::filesystem::path>;

// Empty parts between colons are dropped, and the fallback applies when nothing is left: "::"
// therefore acts like an unset variable, while "/a::/b/c:" gives two folders.
TEST(ModuleDirectories, TakesTheEnvironmentListOrTheFolderBesideTheExecutable) {
    EXPECT_EQ(ModuleDirectories(nullptr, "/opt/k"), (Paths{"/opt/k/modules"}));
    EXPECT_EQ(ModuleDirectories("", "/opt/k"), (Paths{"/opt/k/modules"}));
    EXPECT_EQ(ModuleDirectories("::", "/opt/k"), (Paths{"/opt/k/modules"}));
    EXPECT_EQ(ModuleDirectories("/a", "/opt/k"), (Paths{"/a"}));
    EXPECT_EQ(ModuleDirectories("/a::/b/c:", "/opt/k"), (Paths{"/a", "/b/c"}));
}

TEST(ModuleFileExists, LooksForTheLowerCaseSharedObject) {
    TemporaryDirectory first, second;
    // The unnamed stream closes at the end of this statement, so the file is on disk before the
    // lookups run. It sits in the second folder to show that the search goes on past the first.
    std::ofstream(second.Path() / "korvane.so") << "x";
    Paths folders{first.Path(), second.Path()};
    EXPECT_TRUE(ModuleFileExists(folders, "KORVANE"));
    EXPECT_TRUE(ModuleFileExists(folders, "korvane"));
    EXPECT_FALSE(ModuleFileExists(folders, "panlib"));
    EXPECT_FALSE(ModuleFileExists({first.Path()}, "korvane"));
}

// An empty variable counts as unset. With neither variable there is no place to choose, and the
// empty path tells the caller so.
TEST(DefaultWindowsDirectory, FollowsXdgDataHomeThenHome) {
    EXPECT_EQ(DefaultWindowsDirectory("/data", "/home/u"), std::filesystem::path("/data/korvane/windows"));
    EXPECT_EQ(DefaultWindowsDirectory("", "/home/u"), std::filesystem::path("/home/u/.local/share/korvane/windows"));
    EXPECT_EQ(DefaultWindowsDirectory(nullptr, "/home/u"),
              std::filesystem::path("/home/u/.local/share/korvane/windows"));
    EXPECT_TRUE(DefaultWindowsDirectory(nullptr, nullptr).empty());
}

TEST(TemporaryDirectory, IsFreshAndGoesAwayWithItsContents) {
    // Declared outside the block so that the path outlives the object whose destructor removes the
    // folder. The nested file makes sure that removal is recursive.
    std::filesystem::path kept;
    {
        TemporaryDirectory folder;
        kept = folder.Path();
        ASSERT_TRUE(std::filesystem::is_directory(kept));
        EXPECT_TRUE(std::filesystem::is_empty(kept));
        std::filesystem::create_directories(kept / "sub");
        std::ofstream(kept / "sub" / "file.ini") << "[a]\n";
        TemporaryDirectory other;
        EXPECT_NE(other.Path(), kept);
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace korvane::host
