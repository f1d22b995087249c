#include "util/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "util/testsupport/TempFolder.h"

namespace kelo {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_ + "/" + name; }
    std::string put(const std::string& name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::set<std::string> entries(const std::string& sub = "") const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(sub.empty() ? folder_ : path(sub))) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    const testsupport::TempFolder temp_{"kelo_atomic"};
    const std::string& folder_ = temp_.path();
};

TEST_F(AtomicFileTest, ReplacesAFileAndLeavesNothingElseBehind) {
    const std::string target = put("out.xml", "frueher");
    ASSERT_EQ(0, chmod(target.c_str(), 0640));
    std::string error;
    ASSERT_TRUE(util::writeFileAtomically(target, "neu", error)) << error;
    EXPECT_EQ("neu", read(target));
    EXPECT_EQ(std::set<std::string>{"out.xml"}, entries());
    struct stat info;
    ASSERT_EQ(0, stat(target.c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777) << "a replaced file keeps its mode";

    // A new file in a folder given relatively, with the mode a plain create gives.
    const mode_t maske = umask(022);
    const std::string alt = fs::current_path().string();
    fs::current_path(folder_);
    const bool ok = util::writeFileAtomically("neu.xml", "x", error);
    fs::current_path(alt);
    umask(maske);
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(0, stat(path("neu.xml").c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 07777);
}

// A link given as the target stays a link; the file it leads to gets the content, also
// when it does not exist yet.
TEST_F(AtomicFileTest, FollowsSymbolicLinks) {
    fs::create_directory(path("ziel"));
    const std::string file = put("ziel/a.pdf", "frueher");
    fs::create_symlink("ziel/a.pdf", path("relativ"));
    fs::create_symlink(path("relativ"), path("kette"));
    fs::create_symlink("ziel/b.pdf", path("offen"));
    std::string error;
    ASSERT_TRUE(util::writeFileAtomically(path("kette"), "neu", error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("kette")));
    EXPECT_TRUE(fs::is_symlink(path("relativ")));
    EXPECT_EQ("neu", read(file));
    ASSERT_TRUE(util::writeFileAtomically(path("offen"), "b", error)) << error;
    EXPECT_TRUE(fs::is_symlink(path("offen")));
    EXPECT_EQ("b", read(path("ziel/b.pdf")));
    EXPECT_EQ((std::set<std::string>{"a.pdf", "b.pdf"}), entries("ziel"));

    fs::create_symlink("schleife", path("schleife"));
    EXPECT_FALSE(util::writeFileAtomically(path("schleife"), "x", error));
    EXPECT_NE(std::string::npos, error.find("zu viele symbolische Verweise")) << error;
}

TEST_F(AtomicFileTest, WritesADeviceInPlaceAndRefusesAFolder) {
    std::string error;
    EXPECT_TRUE(util::writeFileAtomically("/dev/null", "x", error)) << error;
    fs::create_directory(path("ordner"));
    EXPECT_FALSE(util::writeFileAtomically(path("ordner"), "x", error));
    EXPECT_EQ("ist ein Verzeichnis", error);
    EXPECT_TRUE(fs::is_directory(path("ordner")));
}

}  // namespace
}  // namespace kelo
