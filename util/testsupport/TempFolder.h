// Test support: a fresh folder of a test's own below the test temporary directory
// (::testing::TempDir(), which follows TMPDIR), so that tests running side by side, also those
// of several runs at once, never share a file. The object owns the folder and removes it with
// everything in it when it goes, also after a failed assertion; a test run leaves nothing in
// the temporary directory. Header only; not shared between threads.
#ifndef KELO_UTIL_TESTSUPPORT_TEMPFOLDER_H
#define KELO_UTIL_TESTSUPPORT_TEMPFOLDER_H

#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace kelo {
namespace testsupport {

class TempFolder {
public:
    // The folder's name is the prefix followed by "_" and six random characters. Throws
    // std::runtime_error when the folder cannot be made.
    explicit TempFolder(const std::string& prefix = "kelo_test") {
        std::string pattern = ::testing::TempDir() + prefix + "_XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr) {
            throw std::runtime_error("cannot make the folder " + pattern + ": " + std::strerror(errno));
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code failed;
        if (std::filesystem::remove_all(path_, failed) != static_cast<std::uintmax_t>(-1)) return;
        // A test may have taken the owner's rights to a folder inside and failed before it gave
        // them back.
        giveOwnerAllRights(path_);
        std::filesystem::remove_all(path_, failed);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    static void giveOwnerAllRights(const std::filesystem::path& folder) {
        namespace fs = std::filesystem;
        std::error_code ignored;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
            if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) giveOwnerAllRights(entry->path());
        }
    }

    std::string path_;
};

}  // namespace testsupport
}  // namespace kelo

#endif
