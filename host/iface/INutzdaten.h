#ifndef KELO_HOST_IFACE_INUTZDATEN_H
#define KELO_HOST_IFACE_INUTZDATEN_H

#include <string>

namespace kelo {
namespace plugin2 {
namespace iface {

// The list of data blocks that the plug-in's reader hands to the request
// object. Implemented by the plug-in; the request object owns it from then
// on and deletes it through this destructor.
class INutzdaten {
public:
    virtual ~INutzdaten() {}
    // Writes the list and its blocks to the host log.
    virtual void dump() = 0;
};

// One data block as the host sees it. Implemented by the plug-in.
class INutzdatenblock {
public:
    virtual ~INutzdatenblock() {}
    // The block's NutzdatenTicket.
    virtual const std::string& getTicket() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
