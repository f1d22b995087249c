#ifndef KELO_HOST_IFACE_IPLUGINHOST_H
#define KELO_HOST_IFACE_IPLUGINHOST_H

#include <map>
#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// The registration object handed to the plug-in's initialisation.
class IPluginHost {
public:
    typedef std::map<std::string, std::string> InfoMap;

    virtual ~IPluginHost() {}
    virtual int announceVersions(const std::string& productVersion, const std::string& fileVersion,
                                 const std::string& apiVersion) = 0;
    // type: 1 select list, 2 data processing, 4 processing information,
    // 7 schema resolver. The names stay valid until the plug-in is unloaded;
    // the host copies the map.
    virtual int registerService(int type, const std::string* exportName,
                                const std::string* pluginName, const InfoMap* info) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
