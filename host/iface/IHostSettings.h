#ifndef KELO_HOST_IFACE_IHOSTSETTINGS_H
#define KELO_HOST_IFACE_IHOSTSETTINGS_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// The host's configuration. The object belongs to the host: the plug-in reads
// it and never deletes it. Each getter answers 0 when the key was found and
// written into the out value; any other answer leaves the meaning of the out
// value to the host.
class IHostSettings {
public:
    virtual ~IHostSettings() {}
    virtual int getInt(const std::string& key, int& value) = 0;
    virtual int getBool(const std::string& key, bool& value) = 0;
    virtual int getString(const std::string& key, std::string& value) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
