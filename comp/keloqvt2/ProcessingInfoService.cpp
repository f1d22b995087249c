/*
 * Keeps text properties in a map in which the first value for a key wins.
 */
#include "comp/keloqvt2/ProcessingInfoService.h"

namespace kelo {
namespace qvt2 {
namespace {

const std::string IS_BETA_VERSION = "isBetaVersion";

}  // namespace

ProcessingInfoService::ProcessingInfoService(kelo::plugin2::iface::IServiceContext* hostHandle)
    : BasePluginService(hostHandle) {
    properties_.emplace(IS_BETA_VERSION, "false");
}

bool ProcessingInfoService::getProperty(const std::string& key, std::string& value) const {
    const auto found = properties_.find(key);
    // An unknown key leaves value untouched, so callers must look at the return value.
    if (found == properties_.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void ProcessingInfoService::setProperty(const std::string& key, const std::string& value) {
    if (key == IS_BETA_VERSION) {
        return;
    }
    // emplace does nothing when the key exists, so a second call cannot change a property.
    properties_.emplace(key, value);
}

}  // namespace qvt2
}  // namespace kelo
