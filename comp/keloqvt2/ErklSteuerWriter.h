#ifndef KELO_COMP_KELOQVT2_ERKLSTEUERWRITER_H
#define KELO_COMP_KELOQVT2_ERKLSTEUERWRITER_H

#include <map>
#include <string>

#include "host/iface/IHostData.h"
#include "host/iface/IServiceContext.h"
#include "rules/IMetaDatenartVZApp.h"

namespace kelo {
namespace qvt2 {

// Writes the data block of a request back as a declaration in the NDS form:
// its NutzdatenHeader, the Vorsatz and one Vordruck per form copy, each Feld
// grouped by the form its metadata path names.
class ErklSteuerWriter {
public:
    // Form (container) name -> replacement: an empty text leaves the form's
    // fields out, any other text replaces the form's name in the output.
    typedef std::map<std::string, std::string> Options;

    // Hands the text to the host with setNdsXml and returns 0; on a failure
    // returns 610001001 (no single block of the plug-in's list) or 610301001
    // (the declaration cannot be written) and hands nothing over.
    static int write(kelo::plugin2::iface::IServiceContext* handle,
                     kelo::plugin2::iface::IHostData* request,
                     const tarvekrules_35_0::IMetaDatenartVZApp* meta, const Options& options);
};

}  // namespace qvt2
}  // namespace kelo

#endif
