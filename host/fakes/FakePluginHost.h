#ifndef KELO_HOST_FAKES_FAKEPLUGINHOST_H
#define KELO_HOST_FAKES_FAKEPLUGINHOST_H

#include <string>
#include <vector>

#include "host/iface/IPluginHost.h"

namespace kelo {
namespace host {

namespace iface = kelo::plugin2::iface;

// Records the announced versions and every registration, with copies of its
// texts and map (the plug-in's map is gone once the call returns).
class FakePluginHost : public iface::IPluginHost {
public:
    struct Versions {
        std::string product;
        std::string file;
        std::string api;
    };

    struct Registration {
        int type;
        // The pointers as passed, and copies of what they named (empty for
        // null).
        const std::string* exportNamePointer;
        const std::string* pluginNamePointer;
        std::string exportName;
        std::string pluginName;
        bool hasInfo;
        InfoMap info;
    };

    std::vector<Versions> announcements;
    std::vector<Registration> registrations;

    int announceVersions(const std::string& productVersion, const std::string& fileVersion,
                         const std::string& apiVersion) override;
    int registerService(int type, const std::string* exportName, const std::string* pluginName,
                        const InfoMap* info) override;
};

}  // namespace host
}  // namespace kelo

#endif
