#ifndef KELO_UST_PRINT_USTDRUCK_H
#define KELO_UST_PRINT_USTDRUCK_H

// The print operation of the VAT return's data-processing service: the page description,
// the fifteen print classes registered by name with a host object factory, and the PDF run
// over the request's data blocks. Everything lives for one call; host thread only.

#include <cstdint>

#include "comp/keloqvt2/print/PrintUtils.h"
#include "host/printsdk/BaseObject.h"

namespace kelo {
namespace ust {

// Registers the print classes under the names the template asks for them by.
void registerPrintClasses(kelo::print2::ObjectFactory& factory);

// Prints the request's data blocks with the carried template (stream, its byte count and
// record) or a configured one; 0, the engine's code, or 610001001.
std::int32_t printDeclaration(kelo::plugin2::iface::IServiceContext* handle, kelo::plugin2::iface::IHostData* request,
                              kelo::plugin2::iface::IHostLookup* printArgument,
                              kelo::plugin2::iface::IPrintEngine* engine, const unsigned char* stream,
                              std::uint32_t streamSize, const kelo::qvt2::DruckvorlageInfo& info,
                              tarvekrules_35_0::ITRValidator* validator);

}  // namespace ust
}  // namespace kelo

#endif
