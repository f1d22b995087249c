#ifndef KELO_COMP_KELOQVT2_PROCESSINGINFOSERVICE_H
#define KELO_COMP_KELOQVT2_PROCESSINGINFOSERVICE_H

#include <map>
#include <string>

#include "comp/keloqvt2/BasePluginService.h"
#include "host/iface/IProcessingInfoService.h"

namespace kelo {
namespace qvt2 {

// The text properties of one data kind. The factory export fills them before
// the host receives the service; "isBetaVersion" is fixed at "false" and a
// property keeps the first value it was given. Not safe for concurrent use.
class ProcessingInfoService : public BasePluginService<kelo::plugin2::iface::IProcessingInfoService> {
public:
    explicit ProcessingInfoService(kelo::plugin2::iface::IServiceContext* hostHandle);

    bool getProperty(const std::string& key, std::string& value) const override;
    void setProperty(const std::string& key, const std::string& value) override;

private:
    std::map<std::string, std::string> properties_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
