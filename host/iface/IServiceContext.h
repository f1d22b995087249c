#ifndef KELO_HOST_IFACE_ISERVICECONTEXT_H
#define KELO_HOST_IFACE_ISERVICECONTEXT_H

namespace kelo {
namespace plugin2 {
namespace iface {

// The host's handle of one service object. The service that receives it owns
// it and deletes it through this destructor; the plug-in passes it on to the
// host's factory functions and never looks inside.
class IServiceContext {
public:
    virtual ~IServiceContext() {}
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
