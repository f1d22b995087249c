#ifndef KELO_HOST_IFACE_IFILESYSTEMOBJECT_H
#define KELO_HOST_IFACE_IFILESYSTEMOBJECT_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// One path of the file system and the operations on it. Made by the host's
// factory 3; the plug-in deletes it.
class IFileSystemObject {
public:
    // Answers of getStatus.
    enum Status { STATUS_MISSING = 0, STATUS_FILE = 1, STATUS_DIRECTORY = 2, STATUS_OTHER = 3 };
    // Modes of checkAccess.
    enum Access { ACCESS_EXISTS = 0, ACCESS_WRITE = 2, ACCESS_READ = 4 };

    virtual ~IFileSystemObject() {}
    virtual void setPath(const std::string& path) = 0;
    virtual const std::string& getPath() const = 0;
    // Whether the path permits the access of that mode.
    virtual bool checkAccess(int mode) = 0;
    // Creates the path as an empty file; false when that fails or the path
    // already exists.
    virtual bool create() = 0;
    // Removes the path; flags are the host's, 0 for none.
    virtual bool remove(int flags) = 0;
    // What the path names, one of Status.
    virtual int getStatus() = 0;
    // Reads the whole file; false when it cannot be read.
    virtual bool readContent(std::string& content) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
