/*
 * Carries out file operations on the real disk and does path arithmetic on plain strings, while
 * journals count the objects made and destroyed. File-system objects also log each operation
 * before trying it, so refused and failed calls appear too. The journal's path sets can turn a
 * request down before the disk is asked. The journals are held by reference or pointer and must
 * outlive the objects.
 */
#include "host/fakes/FakeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "host/fakes/FakeServices.h"

namespace kelo {
namespace host {

FakeFileSystemObject::FakeFileSystemObject(FileSystemJournal& journal) : journal_(journal) {
    const JournalLock lock;
    ++journal_.created;
}

FakeFileSystemObject::~FakeFileSystemObject() {
    const JournalLock lock;
    ++journal_.destroyed;
}

void FakeFileSystemObject::setPath(const std::string& path) {
    const JournalLock lock;
    journal_.calls.push_back("setPath " + path);
    path_ = path;
}

bool FakeFileSystemObject::checkAccess(int mode) {
    const JournalLock lock;
    journal_.calls.push_back("checkAccess " + std::to_string(mode));
    // Only the write bit is overruled, and the path must match the set's entry exactly. For a
    // listed path a pure read check still goes to the disk.
    if ((mode & ACCESS_WRITE) != 0 && journal_.readOnly.count(path_) != 0) {
        return false;
    }
    return ::access(path_.c_str(), mode) == 0;
}

bool FakeFileSystemObject::create() {
    const JournalLock lock;
    journal_.calls.push_back("create");
    if (journal_.readOnly.count(path_) != 0) {
        return false;
    }
    // O_EXCL makes an existing file a failure, so create never opens or truncates one. Success
    // leaves an empty file behind.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool FakeFileSystemObject::remove(int flags) {
    const JournalLock lock;
    journal_.calls.push_back("remove " + std::to_string(flags));
    // The flags are only logged; they do not change what is removed.
    return ::unlink(path_.c_str()) == 0;
}

int FakeFileSystemObject::getStatus() {
    const JournalLock lock;
    journal_.calls.push_back("getStatus");
    struct stat info;
    // stat follows symbolic links, so a link reports its target's kind. Any failure counts as
    // missing, a dangling link included.
    if (::stat(path_.c_str(), &info) != 0) {
        return STATUS_MISSING;
    }
    if (S_ISREG(info.st_mode)) {
        return STATUS_FILE;
    }
    return S_ISDIR(info.st_mode) ? STATUS_DIRECTORY : STATUS_OTHER;
}

bool FakeFileSystemObject::readContent(std::string& content) {
    const JournalLock lock;
    journal_.calls.push_back("readContent");
    if (journal_.unreadable.count(path_) != 0) {
        return false;
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream read;
    // Inserting an empty buffer sets the fail bit on read, not on in, so an empty file still
    // succeeds with empty text.
    read << in.rdbuf();
    if (in.bad()) {
        return false;
    }
    content = read.str();
    return true;
}

FakeFilePath::FakeFilePath(FilePathJournal* journal) : journal_(journal) {
    const JournalLock lock;
    if (journal_ != nullptr) {
        ++journal_->created;
    }
}

FakeFilePath::~FakeFilePath() {
    const JournalLock lock;
    if (journal_ != nullptr) {
        ++journal_->destroyed;
    }
}

// "/tmp/a.b.pdf" gives "/tmp", "a.b" and "pdf"; "a.pdf" gives an empty directory. ".profile" has
// its only dot at position 0 and stays whole.
void FakeFilePath::splitPath(std::string& directory, std::string& fileName,
                             std::string& extension) const {
    std::string::size_type slash = path_.rfind('/');
    std::string name;
    if (slash == std::string::npos) {
        directory.clear();
        name = path_;
    } else {
        // The root keeps its slash, so that joining gives "/name".
        directory = path_.substr(0, slash == 0 ? 1 : slash);
        name = path_.substr(slash + 1);
    }
    std::string::size_type dot = name.rfind('.');
    // A trailing dot stays in the name, so that joining gives the path back.
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) {
        fileName = name;
        extension.clear();
    } else {
        fileName = name.substr(0, dot);
        extension = name.substr(dot + 1);
    }
}

// Appends to the current path and replaces nothing: "/tmp" with "a" and "pdf" becomes
// "/tmp/a.pdf". An empty path gets no slash, so the result stays relative.
void FakeFilePath::setFileName(const std::string& fileName, const std::string& extension) {
    if (!path_.empty() && path_.back() != '/') {
        path_ += '/';
    }
    path_ += fileName;
    if (!extension.empty()) {
        path_ += '.';
        path_ += extension;
    }
}

}  // namespace host
}  // namespace kelo
