#ifndef KELO_COMP_KELOQVT2_PRINT_PRINTUTILS_H
#define KELO_COMP_KELOQVT2_PRINT_PRINTUTILS_H

// The print run over the data blocks of a request and the provision of its page description:
// a template configured in the host's settings (inline XML or a file path) or the one the
// library carries, zlib-compressed. Stateless; everything lives on the caller's stack for one
// call. Host thread only (the host's engine and factories are not meant for concurrent use).

#include <cstdint>
#include <string>

#include "comp/keloqvt2/PrintUtils.h"
#include "host/iface/IHostData.h"
#include "host/iface/IHostLookup.h"
#include "host/iface/IServiceContext.h"
#include "host/printsdk/BaseObject.h"
#include "host/printsdk/IPrintEngine.h"
#include "rules/engine/ITRValidator.h"

namespace kelo {
namespace qvt2 {

// The record of a carried print template: label, data kind, year, file name and the size of
// the inflated template. A data kind without template has empty texts and size 0.
struct DruckvorlageInfo {
    std::string label;
    std::string datenart;
    std::string jahr;
    std::string dateiname;
    std::uint32_t groesse;
};

namespace PrintUtils {

// The hard print error.
const std::int32_t DRUCK_FEHLER = 610001001;

// Fills pageDescription with the template to print with, by preference: a configured inline
// template (any text holding "<?xml"), a configured file that can be read, the carried
// template inflated. true when the text holds a template. A configured text that is neither
// XML nor a readable file is dropped (level 4) for the carried template; a failed inflation
// leaves the text empty.
bool getPageDescription(kelo::plugin2::iface::IServiceContext* handle, const unsigned char* stream,
                        std::uint32_t streamSize, const DruckvorlageInfo& info, std::string& pageDescription);

// The registration's template information: file name, "*" and label.
std::string getDruckvorlageInformation(const DruckvorlageInfo& info);

// Runs the engine once per data block of the request, each with the block's print-data view
// and PDF path; the first non-zero engine code ends the run and is returned. 610001001 when the
// request holds no data blocks of the plug-in, the page description is empty, a block has no
// output path, or anything raises an exception while a block is printed.
std::int32_t createPdf(kelo::plugin2::iface::IServiceContext* handle, kelo::plugin2::iface::IHostData* request,
                       kelo::plugin2::iface::IPrintEngine* engine, kelo::print2::ObjectFactory* factory,
                       kelo::plugin2::iface::IHostLookup* printArgument, const std::string& pageDescription,
                       tarvekrules_35_0::ITRValidator* validator);

}  // namespace PrintUtils

}  // namespace qvt2
}  // namespace kelo

#endif
