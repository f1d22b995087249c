#include "util/AtomicFile.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace kelo {
namespace util {

namespace {

// Pieces of this size keep each write call bounded.
const std::size_t writePiece = 64 * 1024;
// As the kernel's own limit on a chain of symbolic links.
const int maxLinks = 40;
const int maxTempAttempts = 100;

std::atomic<AtomicWriteHook> writeHook{nullptr};

std::string systemReason(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path that a chain of symbolic links ends at (the path itself when it is none); the
// end need not exist. A relative link is taken from the folder of the link.
bool followLinks(const std::string& path, std::string& target, std::string& error) {
    target = path;
    for (int links = 0;; ++links) {
        struct stat info;
        if (lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
        if (links == maxLinks) {
            error = "zu viele symbolische Verweise ab " + path;
            return false;
        }
        char buffer[PATH_MAX];
        const ssize_t length = readlink(target.c_str(), buffer, sizeof buffer);
        if (length < 0 || static_cast<std::size_t>(length) >= sizeof buffer) {
            error = "Verweis " + target + " nicht lesbar: " + systemReason(length < 0 ? errno : ENAMETOOLONG);
            return false;
        }
        const std::string next(buffer, static_cast<std::size_t>(length));
        const bool fromRoot = !next.empty() && next[0] == '/';
        target = fromRoot || target.find('/') == std::string::npos ? next : folderOf(target) + "/" + next;
    }
}

bool writeAll(int fd, const std::string& content, std::string& error) {
    std::size_t written = 0;
    while (written < content.size()) {
        const std::size_t piece = std::min(writePiece, content.size() - written);
        const ssize_t n = write(fd, content.data() + written, piece);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "Schreiben fehlgeschlagen: " + systemReason(n < 0 ? errno : EIO);
            return false;
        }
        written += static_cast<std::size_t>(n);
        if (const AtomicWriteHook hook = writeHook.load()) hook(written);
    }
    return true;
}

// Permission as the process's effective ids and capabilities give it, as the open would.
bool mayAccess(const std::string& path, int mode) { return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0; }

// The folder that gets the temporary file of the (link-resolved) target.
bool checkFolder(const std::string& folder, std::string& error) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) {
        error =
            "Ordner " + folder + (errno == ENOENT ? " nicht gefunden" : " nicht erreichbar: " + systemReason(errno));
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        error = folder + " ist kein Ordner";
        return false;
    }
    if (!mayAccess(folder, W_OK | X_OK)) {
        error = "Ordner " + folder + " nicht beschreibbar: " + systemReason(errno);
        return false;
    }
    return true;
}

// A device or FIFO: nothing on disk to keep.
bool writeInPlace(const std::string& path, const std::string& content, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = "nicht zu oeffnen: " + systemReason(errno);
        return false;
    }
    const bool ok = writeAll(fd, content, error);
    if (close(fd) != 0 && ok) {
        error = "Schreiben fehlgeschlagen: " + systemReason(errno);
        return false;
    }
    return ok;
}

// A new file beside the target, made with O_EXCL so that nothing of anyone else's is
// opened; -1 with error set when none can be made.
int createTemporary(const std::string& folder, const std::string& name, std::string& temporary, std::string& error) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < maxTempAttempts; ++attempt) {
        const unsigned long long tag =
            static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            (static_cast<unsigned long long>(getpid()) << 20) ^ counter.fetch_add(1);
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%06llx", tag & 0xffffffULL);
        temporary = folder + "/." + name + "." + suffix;
        const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) {
            error = "keine temporaere Datei in " + folder + " anlegbar: " + systemReason(errno);
            return -1;
        }
    }
    error = "keine temporaere Datei in " + folder + " anlegbar: " + systemReason(EEXIST);
    return -1;
}

}  // namespace

void setAtomicWriteHook(AtomicWriteHook hook) { writeHook.store(hook); }

int ownDescriptor(const std::string& path) {
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::size_t length = std::strlen(prefix);
        if (path.compare(0, length, prefix) != 0 || path.size() == length || path.size() > length + 9) continue;
        int fd = 0;
        for (std::size_t i = length; i < path.size(); ++i) {
            if (path[i] < '0' || path[i] > '9') return -1;
            fd = 10 * fd + (path[i] - '0');
        }
        return fd;
    }
    return -1;
}

namespace {

// What writing a path comes to, as far as can be told without writing.
struct WritePlan {
    // One of the process's own descriptors, or -1.
    int descriptor = -1;
    bool exists = false;
    struct stat info {};
    // Where a regular file goes: the end of the path's links. Empty for a descriptor and for a
    // target written in place.
    std::string target;
};

bool planWrite(const std::string& path, WritePlan& plan, std::string& error) {
    if (path.empty()) {
        error = "kein Dateiname";
        return false;
    }
    plan.descriptor = ownDescriptor(path);
    if (plan.descriptor >= 0) {
        const int flags = fcntl(plan.descriptor, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            error = "Deskriptor " + std::to_string(plan.descriptor) +
                    (flags < 0 ? " ist nicht offen" : " ist nur zum Lesen offen");
            return false;
        }
        return true;
    }
    plan.exists = stat(path.c_str(), &plan.info) == 0;
    if (plan.exists && S_ISDIR(plan.info.st_mode)) {
        error = "ist ein Verzeichnis";
        return false;
    }
    if (plan.exists && !mayAccess(path, W_OK)) {
        error = std::string(S_ISREG(plan.info.st_mode) ? "schreibgeschuetzt: " : "nicht beschreibbar: ") +
                systemReason(errno);
        return false;
    }
    if (plan.exists && !S_ISREG(plan.info.st_mode)) return true;
    return followLinks(path, plan.target, error) && checkFolder(folderOf(plan.target), error);
}

}  // namespace

bool checkWritable(const std::string& path, std::string& error) {
    WritePlan plan;
    return planWrite(path, plan, error);
}

std::string writeTarget(const std::string& path) {
    std::string target;
    std::string ignored;
    if (ownDescriptor(path) >= 0 || !followLinks(path, target, ignored)) return path;
    char folder[PATH_MAX];
    if (realpath(folderOf(target).c_str(), folder) == nullptr) return path;
    return std::string(folder) + "/" + nameOf(target);
}

bool writeFileAtomically(const std::string& path, const std::string& content, std::string& error) {
    WritePlan plan;
    if (!planWrite(path, plan, error)) return false;
    if (plan.descriptor >= 0) return writeAll(plan.descriptor, content, error);
    if (plan.target.empty()) return writeInPlace(path, content, error);

    const std::string& target = plan.target;
    const std::string folder = folderOf(target);
    std::string temporary;
    const int temporaryFd = createTemporary(folder, nameOf(target), temporary, error);
    if (temporaryFd < 0) return false;

    bool ok = writeAll(temporaryFd, content, error);
    if (ok && plan.exists && fchmod(temporaryFd, plan.info.st_mode & 07777) != 0) {
        error = "Dateirechte nicht uebertragbar: " + systemReason(errno);
        ok = false;
    }
    if (ok && fsync(temporaryFd) != 0) {
        error = "Schreiben fehlgeschlagen: " + systemReason(errno);
        ok = false;
    }
    if (close(temporaryFd) != 0 && ok) {
        error = "Schreiben fehlgeschlagen: " + systemReason(errno);
        ok = false;
    }
    if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
        error = "Ersetzen fehlgeschlagen: " + systemReason(errno);
        ok = false;
    }
    if (!ok) {
        unlink(temporary.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder; the file is complete either way.
    const int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        fsync(folderFd);
        close(folderFd);
    }
    return true;
}

}  // namespace util
}  // namespace kelo
