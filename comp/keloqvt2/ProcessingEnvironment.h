#ifndef KELO_COMP_KELOQVT2_PROCESSINGENVIRONMENT_H
#define KELO_COMP_KELOQVT2_PROCESSINGENVIRONMENT_H

#include "host/iface/IHostLookup.h"
#include "host/iface/IMessageCatalogue.h"
#include "host/iface/IServiceContext.h"

namespace kelo {
namespace qvt2 {

// The host objects of one processing call, handed to every step. It owns
// none of them. Host objects are looked up per call; the only host lookups
// kept for the whole process are in HostFactories.h.
class ProcessingEnvironment {
public:
    ProcessingEnvironment(kelo::plugin2::iface::IServiceContext* serviceContext,
                          kelo::plugin2::iface::IHostLookup* lookup,
                          kelo::plugin2::iface::IMessageCatalogue* messageCatalogue)
        : serviceContext_(serviceContext), lookup_(lookup), messageCatalogue_(messageCatalogue) {}

    kelo::plugin2::iface::IServiceContext* getServiceContext() const { return serviceContext_; }
    kelo::plugin2::iface::IHostLookup* getLookup() const { return lookup_; }
    kelo::plugin2::iface::IMessageCatalogue* getMessageCatalogue() const { return messageCatalogue_; }

private:
    kelo::plugin2::iface::IServiceContext* serviceContext_;
    kelo::plugin2::iface::IHostLookup* lookup_;
    kelo::plugin2::iface::IMessageCatalogue* messageCatalogue_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
