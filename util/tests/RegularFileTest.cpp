#include "util/RegularFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "util/testsupport/TempFolder.h"

namespace kelo {
namespace util {
namespace {

// The size check before the read says nothing of what the file holds by the time it is
// read (it may grow): the read itself stops one byte after the limit.
TEST(RegularFileTest, ReadingStopsOneByteAfterTheLimit) {
    const int endless = open("/dev/zero", O_RDONLY);
    ASSERT_GE(endless, 0);
    std::string content;
    bool tooLarge = false;
    EXPECT_TRUE(readAtMost(endless, 200000, content, tooLarge));
    close(endless);
    EXPECT_TRUE(tooLarge);
    EXPECT_EQ(200001u, content.size());
}

TEST(RegularFileTest, TellsWhatCannotBeRead) {
    const testsupport::TempFolder temp("kelo_regularfile");
    const std::string& folder = temp.path();
    const std::string file = folder + "/datei";
    std::ofstream(file) << "12345";
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));

    struct Case {
        std::string path;
        std::size_t maxBytes;
        FileReadOutcome expected;
        std::string content;
    };
    const Case cases[] = {
        {file, 5, FileReadOutcome::kRead, "12345"},
        {file, 4, FileReadOutcome::kTooLarge, ""},
        {file, SIZE_MAX, FileReadOutcome::kRead, "12345"},
        {folder + "/fehlt", 5, FileReadOutcome::kNotFound, ""},
        {file + "/darunter", 5, FileReadOutcome::kNotFound, ""},
        {folder, 5, FileReadOutcome::kDirectory, ""},
        {fifo, 5, FileReadOutcome::kNotRegular, ""},  // never opened: the test would block
        {"/dev/zero", 5, FileReadOutcome::kNotRegular, ""},
    };
    for (const Case& c : cases) {
        std::string content = "vorher";
        int systemError = -1;
        EXPECT_EQ(c.expected, readRegularFile(c.path, c.maxBytes, content, systemError)) << c.path;
        EXPECT_EQ(c.content, content) << c.path;
        EXPECT_EQ(0, systemError) << c.path;
    }
}

}  // namespace
}  // namespace util
}  // namespace kelo
