#ifndef KELO_HOST_FAKES_FAKEFILES_H
#define KELO_HOST_FAKES_FAKEFILES_H

#include <set>
#include <string>
#include <vector>

#include "host/iface/IFilePath.h"
#include "host/iface/IFileSystemObject.h"

namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

// Shared by all file-system objects made from it: the calls they received,
// and paths whose answers differ from the disk's (the tests run as root,
// for whom the disk grants every access).
struct FileSystemJournal {
    // One entry per call, e.g. "setPath /tmp/a.pdf", "checkAccess 2",
    // "create", "remove 0", "getStatus", "readContent".
    std::vector<std::string> calls;
    int created = 0;
    int destroyed = 0;

    // checkAccess(2) answers false and create fails for these paths.
    std::set<std::string> readOnly;
    // readContent fails for these paths.
    std::set<std::string> unreadable;
};

// A file-system object over the real disk.
class FakeFileSystemObject : public iface::IFileSystemObject {
public:
    explicit FakeFileSystemObject(FileSystemJournal& journal);
    ~FakeFileSystemObject() override;

    void setPath(const std::string& path) override;
    const std::string& getPath() const override { return path_; }
    bool checkAccess(int mode) override;
    bool create() override;
    bool remove(int flags) override;
    int getStatus() override;
    bool readContent(std::string& content) override;

private:
    FileSystemJournal& journal_;
    std::string path_;
};

struct FilePathJournal {
    int created = 0;
    int destroyed = 0;
};

// A file path with '/' as separator. The extension is given without its dot;
// a leading or trailing dot of the file name starts no extension.
class FakeFilePath : public iface::IFilePath {
public:
    explicit FakeFilePath(FilePathJournal* journal = nullptr);
    ~FakeFilePath() override;

    void setPath(const std::string& path) override { path_ = path; }
    std::string getPath() const override { return path_; }
    void splitPath(std::string& directory, std::string& fileName,
                   std::string& extension) const override;
    void setFileName(const std::string& fileName, const std::string& extension) override;

private:
    FilePathJournal* journal_;
    std::string path_;
};

}  // namespace host
}  // namespace kelo

#endif
