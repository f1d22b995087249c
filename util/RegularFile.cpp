/*
 * Reads a regular file into a string under a byte limit and reports each other case as an outcome.
 * The path is first judged with stat, so a directory, a FIFO or an oversized file is turned away
 * unopened; the descriptor is then judged again with fstat, and readAtMost does the reading. The
 * size in stat serves as an early refusal and a reserve hint, while the count of bytes really read
 * decides.
 */
#include "util/RegularFile.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace kelo {
namespace util {

namespace {

FileReadOutcome kindOf(const struct stat& info) {
    if (S_ISDIR(info.st_mode)) return FileReadOutcome::kDirectory;
    if (!S_ISREG(info.st_mode)) return FileReadOutcome::kNotRegular;
    return FileReadOutcome::kRead;
}

}  // namespace

const char* notRegularFileText(FileReadOutcome outcome) {
    switch (outcome) {
        case FileReadOutcome::kNotFound:
            return "nicht gefunden";
        case FileReadOutcome::kDirectory:
            return "ist ein Verzeichnis";
        case FileReadOutcome::kNotRegular:
            return "keine regulaere Datei";
        default:
            return "";
    }
}

bool readAtMost(int fd, std::size_t limit, std::string& content, bool& tooLarge) {
    content.clear();
    tooLarge = false;
    char buffer[64 * 1024];
    // With limit 10 the first read asks for 11 bytes. If 11 arrive, the loop ends and tooLarge is
    // set; if 10 arrive, one more byte is asked for, and a read of 0 proves the end of the file.
    while (content.size() <= limit) {
        // limit + 1 would wrap for SIZE_MAX.
        const std::size_t wanted = std::min(sizeof buffer - 1, limit - content.size()) + 1;
        const ssize_t n = ::read(fd, buffer, wanted);
        // A signal that interrupts the read before data arrived is no failure, so the read is
        // repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    tooLarge = true;
    return true;
}

FileReadOutcome readRegularFile(const std::string& path, std::size_t maxBytes, std::string& content, int& systemError) {
    systemError = 0;
    content.clear();
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        // ENOTDIR arises when a component before the last is not a directory.
        if (errno == ENOENT || errno == ENOTDIR) return FileReadOutcome::kNotFound;
        systemError = errno;
        return FileReadOutcome::kFailed;
    }
    FileReadOutcome kind = kindOf(info);
    if (kind != FileReadOutcome::kRead) return kind;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return FileReadOutcome::kTooLarge;

    // Not blocking even if a FIFO has taken the file's place since.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        systemError = errno;
        return FileReadOutcome::kFailed;
    }
    bool tooLarge = false;
    if (::fstat(fd, &info) != 0) {
        systemError = errno;
        kind = FileReadOutcome::kFailed;
    } else if ((kind = kindOf(info)) == FileReadOutcome::kRead) {
        content.reserve(static_cast<std::size_t>(std::min<unsigned long long>(info.st_size, maxBytes)));
        if (!readAtMost(fd, maxBytes, content, tooLarge)) {
            // errno is saved before close, which may overwrite it.
            systemError = errno;
            kind = FileReadOutcome::kFailed;
        } else if (tooLarge) {
            kind = FileReadOutcome::kTooLarge;
        }
    }
    ::close(fd);
    // Drops bytes of a failed or oversized read.
    if (kind != FileReadOutcome::kRead) content.clear();
    return kind;
}

}  // namespace util
}  // namespace kelo
