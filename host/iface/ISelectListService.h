#ifndef KELO_HOST_IFACE_ISELECTLISTSERVICE_H
#define KELO_HOST_IFACE_ISELECTLISTSERVICE_H

#include <string>

#include "host/iface/IServiceContext.h"

namespace kelo {
namespace plugin2 {
namespace iface {

// The proposed values of fields with an open list of values, as an XML
// document. Owned by the host once made; deleting it deletes its context.
class ISelectListService {
public:
    virtual ~ISelectListService() {}
    // fieldId empty: all fields. The document is appended to out.
    virtual int getSelectList(const std::string& fieldId, std::string& out) = 0;
    virtual IServiceContext* getHostHandle() const = 0;
    virtual IServiceContext* getHostHandle2() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
