#ifndef KELO_HOST_PRINTSDK_IPRINTENGINE_H
#define KELO_HOST_PRINTSDK_IPRINTENGINE_H

#include <string>

#include "host/iface/IHostData.h"
#include "host/iface/IPrintDaten.h"

namespace kelo {
namespace print2 {
class ObjectFactory;
}
namespace plugin2 {
namespace iface {

// The host's PDF print engine as the plug-in's print operation calls it.
class IPrintEngine {
public:
    IPrintEngine();
    virtual ~IPrintEngine();
    // Lays out one data block by the page description and writes its PDF to
    // printDaten->getPdfFilePath(). The engine creates the plug-in's classes
    // by name from factory. 0 on success; a malformed page description or a
    // failed write gives a non-zero code and no file. Exceptions of the
    // plug-in's classes pass out unchanged. several: the request has more
    // than one block; reserved: always 0.
    virtual int run(IHostData* request, IPrintDaten* printDaten, kelo::print2::ObjectFactory* factory,
                    const std::string& pageDescription, bool several, int reserved) = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
