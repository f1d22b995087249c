#ifndef KELO_HOST_IFACE_IPROCESSINGINFOSERVICE_H
#define KELO_HOST_IFACE_IPROCESSINGINFOSERVICE_H

#include <string>

#include "host/iface/IServiceContext.h"

namespace kelo {
namespace plugin2 {
namespace iface {

// Text properties of one data kind (procedure, what the plug-in permits).
// Owned by the host once made; deleting it deletes its context.
class IProcessingInfoService {
public:
    virtual ~IProcessingInfoService() {}
    // true and the value when the property exists; else false, value as it was.
    virtual bool getProperty(const std::string& key, std::string& value) const = 0;
    virtual void setProperty(const std::string& key, const std::string& value) = 0;
    virtual IServiceContext* getHostHandle() const = 0;
    virtual IServiceContext* getHostHandle2() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
