#ifndef KELO_HOST_IFACE_ITARVEKDATAPROCESSINGSERVICE_H
#define KELO_HOST_IFACE_ITARVEKDATAPROCESSINGSERVICE_H

#include <string>

#include "host/iface/IHostData.h"
#include "host/iface/IHostLookup.h"
#include "host/iface/IMessageCatalogue.h"
#include "host/iface/IServiceContext.h"

namespace kelo {
namespace plugin2 {
namespace iface {

// The host's print engine; defined by the print engine of the host.
class IPrintEngine;

// The service through which the host reads, processes, writes back and prints
// one declaration. Made by a factory export of the plug-in; the host owns it
// and deletes it through the virtual destructor, which also deletes the
// context it was made with. Each operation returns a result code. One object
// serves one thread at a time.
class ITarvekDataProcessingService {
public:
    virtual ~ITarvekDataProcessingService() {}
    // The declaration of getXml in TDS or NDS form; the list of data blocks
    // goes to setNutzdaten. The second argument is the host's and unused.
    virtual int readTds(IHostData* hostData, int reserved) = 0;
    virtual int readNds(IHostData* hostData, int reserved) = 0;
    // The read declaration in NDS form, handed back through setNdsXml.
    virtual int writeNds(IHostData* hostData, int reserved1, int reserved2) = 0;
    // Checks and enriches the read blocks. result holds an earlier result
    // document on entry (or nothing) and the new one on return.
    virtual int process(IHostData* hostData, IHostLookup* lookup, IMessageCatalogue* catalogue,
                        std::string& result) = 0;
    virtual int print(IHostData* hostData, IHostLookup* printArgument, IPrintEngine* engine) = 0;
    virtual IServiceContext* getHostHandle() const = 0;
    virtual IServiceContext* getHostHandle2() const = 0;
};

}  // namespace iface
}  // namespace plugin2
}  // namespace kelo

#endif
