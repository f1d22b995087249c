#ifndef KELO_HOST_IFACE_IFILEPATH_H
#define KELO_HOST_IFACE_IFILEPATH_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// A file path that the host splits and joins in its platform's way. Made by
// the host's factory 2; the plug-in deletes it.
class IFilePath {
public:
    virtual ~IFilePath() {}
    virtual void setPath(const std::string& path) = 0;
    virtual std::string getPath() const = 0;
    // Splits the path into its directory, the file name without extension and
    // the extension.
    virtual void splitPath(std::string& directory, std::string& fileName,
                           std::string& extension) const = 0;
    // Takes the current path as a directory and appends the file name with the
    // extension, in the form that splitPath gives them.
    virtual void setFileName(const std::string& fileName, const std::string& extension) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
