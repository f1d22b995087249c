#include "util/testsupport/TempFolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace kelo {
namespace {

namespace fs = std::filesystem;

// Each folder is a fresh one below the test temporary directory, and it goes with everything in
// it, also a folder inside whose owner's rights the test took, but not what a link in it leads to.
TEST(TempFolderTest, IsFreshAndGoesWithEverythingInIt) {
    const testsupport::TempFolder outside("kelo_tempfolder");
    std::ofstream(outside.path() + "/bleibt") << "x";
    std::string path;
    {
        const testsupport::TempFolder folder("kelo_tempfolder");
        path = folder.path();
        EXPECT_NE(outside.path(), path);
        EXPECT_EQ(0u, path.rfind(::testing::TempDir() + "kelo_tempfolder_", 0)) << path;
        EXPECT_TRUE(fs::is_empty(path));

        fs::create_directories(path + "/gesperrt/tiefer");
        std::ofstream(path + "/gesperrt/tiefer/datei") << "x";
        fs::create_directory_symlink(outside.path(), path + "/gesperrt/link");
        ASSERT_EQ(0, chmod((path + "/gesperrt/tiefer").c_str(), 0500));
        ASSERT_EQ(0, chmod((path + "/gesperrt").c_str(), 0));
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(outside.path() + "/bleibt"));
}

TEST(TempFolderTest, AFolderThatCannotBeMadeThrows) {
    // GoogleTest's TempDir() takes TEST_TMPDIR before TMPDIR.
    const char* const given = getenv("TEST_TMPDIR");
    const bool wasGiven = given != nullptr;
    const std::string before = wasGiven ? given : "";
    ASSERT_EQ(0, setenv("TEST_TMPDIR", "/gibt/es/nicht", 1));
    EXPECT_THROW(testsupport::TempFolder("kelo_tempfolder"), std::runtime_error);
    wasGiven ? setenv("TEST_TMPDIR", before.c_str(), 1) : unsetenv("TEST_TMPDIR");
}

}  // namespace
}  // namespace kelo
