/*
 * Checks on real files how util::writeFileAtomically replaces, creates or refuses a target, and
 * that util::checkWritable foresees the same refusals without creating anything. Each test puts
 * files into the fixture's temporary folder, calls the writer, then compares content, mode, inode
 * or the exact set of names left behind. Error texts are compared too, nearly all word for word.
 * The case that depends on file modes runs in a child process, so that giving up a capability does
 * not affect the other tests.
 */
#include "util/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "util/testsupport/ChildProcess.h"
#include "util/testsupport/TempFolder.h"
#include "util/testsupport/WithoutDacOverride.h"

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
    // A file that cannot be opened reads as an empty string, so only a comparison with non-empty
    // content also shows that the file exists.
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Names of one level, as a set because the directory order is unspecified. Hidden names are
    // included, so a leftover temporary file shows up whatever it is called.
    std::set<std::string> entries(const std::string& sub = "") const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(sub.empty() ? folder_ : path(sub))) {
            names.insert(e.path().filename().string());
        }
        return names;
    }

    // temp_ has to stay declared before folder_: members are initialised in declaration order, and
    // folder_ is bound to what temp_ returns.
    const testsupport::TempFolder temp_{"kelo_atomic"};
    const std::string& folder_ = temp_.path();
};

TEST_F(AtomicFileTest, ReplacesAFileAndLeavesNothingElseBehind) {
    const std::string target = put("out.xml", "frueher");
    // 0640 differs from the 0644 that a new file gets under the usual umask 022, so a replacement
    // that did not take over the old mode would be noticed.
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
    // Working directory and umask belong to the whole process; both are put back before the ASSERT
    // below, which leaves the function when it fails.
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
    // A relative link counts from the folder that holds it, not from the working directory. kette
    // puts an absolute hop in front of it, and offen leads to a file that is not there yet.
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

// A descriptor of the process is written where it stands: the file it leads to keeps what
// was written before and is not replaced by a new one.
TEST_F(AtomicFileTest, WritesTheProcesssOwnDescriptorsWhereTheyStand) {
    const std::string file = put("umgeleitet.txt", "");
    // A writer that opened the path anew without appending would start at offset 0; the text
    // expected below comes out only if the seven bytes written first stay and both later writes
    // follow them.
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND);
    ASSERT_LE(0, fd);
    ASSERT_EQ(7, write(fd, "vorher\n", 7));
    struct stat vorher;
    ASSERT_EQ(0, stat(file.c_str(), &vorher));
    std::string error;
    for (const std::string& pfad : {"/dev/fd/" + std::to_string(fd), "/proc/self/fd/" + std::to_string(fd)}) {
        EXPECT_TRUE(util::writeFileAtomically(pfad, "neu\n", error)) << pfad << ": " << error;
    }
    close(fd);
    EXPECT_EQ("vorher\nneu\nneu\n", read(file));
    struct stat nachher;
    ASSERT_EQ(0, stat(file.c_str(), &nachher));
    EXPECT_EQ(vorher.st_ino, nachher.st_ino);
    EXPECT_EQ(std::set<std::string>{"umgeleitet.txt"}, entries());

    // The number is unused again: the streams and the folder iterator opened since the close have
    // already closed theirs.
    EXPECT_FALSE(util::writeFileAtomically("/dev/fd/" + std::to_string(fd), "x", error));
    EXPECT_EQ("Deskriptor " + std::to_string(fd) + " ist nicht offen", error);

    // The spelling of the path decides: nothing here opens 12, yet its number is returned, while a
    // missing or extra character, a detour through .. or a relative path gives -1.
    const std::pair<const char*, int> pfade[] = {{"/dev/stdout", 1},       {"/dev/stderr", 2}, {"/dev/fd/0", 0},
                                                 {"/proc/self/fd/12", 12}, {"/dev/fd/", -1},   {"/dev/fd/1x", -1},
                                                 {"/dev/fd/../fd/1", -1},  {"/dev/stdin", -1}, {"dev/stdout", -1}};
    for (const auto& p : pfade) {
        EXPECT_EQ(p.second, util::ownDescriptor(p.first)) << p.first;
    }
}

// What the writer needs is told before anything is written, in the words of its failure.
TEST_F(AtomicFileTest, TellsWhatKeepsAPathFromBeingWritten) {
    fs::create_directory(path("ordner"));
    put("datei", "x");
    const std::pair<std::string, std::string> faelle[] = {
        {path("fehlt/a.xml"), "Ordner " + path("fehlt") + " nicht gefunden"},
        {path("datei/a.xml"), path("datei") + " ist kein Ordner"},
        {path("ordner"), "ist ein Verzeichnis"},
        {"", "kein Dateiname"},
    };
    for (const auto& f : faelle) {
        std::string error;
        EXPECT_FALSE(util::checkWritable(f.first, error)) << f.first;
        EXPECT_EQ(f.second, error) << f.first;
        EXPECT_FALSE(util::writeFileAtomically(f.first, "x", error)) << f.first;
    }
    std::string error;
    EXPECT_TRUE(util::checkWritable(path("neu.xml"), error)) << error;
    EXPECT_TRUE(util::checkWritable(path("datei"), error)) << error;
    // neu.xml is absent although checkWritable approved it: the check must not create its target
    // as a probe.
    EXPECT_EQ((std::set<std::string>{"ordner", "datei"}), entries());
}

// A file its owner made read-only is kept, though the rename needs only the folder; a folder
// that is read-only keeps the file from being replaced. Root is bound by the modes only
// without CAP_DAC_OVERRIDE: the check runs in a child that dropped it.
TEST_F(AtomicFileTest, RefusesAReadOnlyTargetAndAReadOnlyFolder) {
    const std::string file = put("geschuetzt.xml", "frueher");
    ASSERT_EQ(0, chmod(file.c_str(), 0444));
    fs::create_directory(path("gesperrt"));
    const std::string imOrdner = put("gesperrt/frei.xml", "frueher");
    // Locked only after frei.xml is in it, since creating a file needs write permission on the
    // folder. The file itself is not made read-only, so the refusal comes from the folder.
    ASSERT_EQ(0, chmod(path("gesperrt").c_str(), 0555));
    const std::pair<std::string, std::string> faelle[] = {
        {file, "schreibgeschuetzt: Permission denied"},
        {imOrdner, "Ordner " + path("gesperrt") + " nicht beschreibbar: Permission denied"},
    };
    for (const auto& f : faelle) {
        const testsupport::ChildRun kind = testsupport::runInChild([&](int fd) {
            std::string error;
            // The capability has to go first, otherwise root would pass both calls. Assertions
            // made in the child would not reach the parent's results, hence only the exit status
            // and the error text go back.
            const bool ok = testsupport::dropDacOverride() && !util::checkWritable(f.first, error) &&
                            !util::writeFileAtomically(f.first, "neu", error);
            const ssize_t n = write(fd, error.data(), error.size());
            _exit(ok && n >= 0 ? 0 : 1);
        });
        const int status = kind.waitStatus;
        const std::string& error = kind.output;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << f.first << ": " << error;
        EXPECT_EQ(f.second, error);
        EXPECT_EQ("frueher", read(f.first));
    }
    // With 0555 a user other than root could not delete frei.xml, and so not the folder either.
    chmod(path("gesperrt").c_str(), 0755);
    EXPECT_EQ(std::set<std::string>{"frei.xml"}, entries("gesperrt"));
}

}  // namespace
}  // namespace kelo
