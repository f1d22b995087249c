#ifndef KELO_UTIL_REGULARFILE_H
#define KELO_UTIL_REGULARFILE_H

// Reading a file that a user names: only a regular file is read, nothing is opened that
// could block (a FIFO, a device), and never more than a limit, whatever the file's size
// said before the read (it may grow meanwhile; /proc files state none). The caller words
// the outcome in its own messages; a path that names no regular file the host's tools word
// alike (notRegularFileText).
//
// Free functions without state; safe for concurrent use.

#include <cstddef>
#include <string>

namespace kelo {
namespace util {

enum class FileReadOutcome {
    kRead,
    kNotFound,  // no such file, or a folder on the path is missing
    kDirectory,
    kNotRegular,  // a FIFO, a device, a socket
    kTooLarge,    // more than maxBytes
    kFailed,      // the system refused to open or read it (systemError says why)
};

// The file's bytes in content when kRead, else content is empty. The kind is checked before the file is opened
// and again on the opened file, which may have been replaced in between.
FileReadOutcome readRegularFile(const std::string& path, std::size_t maxBytes, std::string& content, int& systemError);

// The host's words for kNotFound, kDirectory and kNotRegular; empty for the other outcomes.
const char* notRegularFileText(FileReadOutcome outcome);

// Reads fd to its end, but at most limit + 1 bytes: false when reading fails (errno set);
// tooLarge when there are more than limit bytes (content then holds limit + 1).
bool readAtMost(int fd, std::size_t limit, std::string& content, bool& tooLarge);

}  // namespace util
}  // namespace kelo

#endif
