/*
 * Keeps a log of what a plug-in announces and registers, in call order, and answers 0 each time.
 * Repeated registrations are appended, not merged.
 */
#include "host/fakes/FakePluginHost.h"

namespace kelo {
namespace host {

int FakePluginHost::announceVersions(const std::string& productVersion,
                                     const std::string& fileVersion,
                                     const std::string& apiVersion) {
    announcements.push_back(Versions{productVersion, fileVersion, apiVersion});
    return 0;
}

int FakePluginHost::registerService(int type, const std::string* exportName,
                                    const std::string* pluginName, const InfoMap* info) {
    Registration entry;
    entry.type = type;
    // Kept beside the copies so that pointer identity and null can still be checked; the strings
    // themselves may be gone later.
    entry.exportNamePointer = exportName;
    entry.pluginNamePointer = pluginName;
    if (exportName != nullptr) {
        entry.exportName = *exportName;
    }
    if (pluginName != nullptr) {
        entry.pluginName = *pluginName;
    }
    // Tells a null map from an empty one, which info alone cannot.
    entry.hasInfo = info != nullptr;
    if (info != nullptr) {
        entry.info = *info;
    }
    registrations.push_back(entry);
    return 0;
}

}  // namespace host
}  // namespace kelo
