#ifndef KELO_COMP_KELOQVT2_ERKLAERUNGSSTEUERREADER_H
#define KELO_COMP_KELOQVT2_ERKLAERUNGSSTEUERREADER_H

#include <cstdint>
#include <string>

#include "comp/keloqvt2/QVTErklDaten.h"
#include "host/iface/IHostData.h"
#include "host/iface/IServiceContext.h"
#include "rules/IMetaDatenartVZApp.h"

namespace kelo {
namespace qvt2 {

// Reads the declaration text of a request, in the TDS or the NDS form, into
// one data block and hands the host a list holding it, together with the
// byte range of the declaration's data part. One reader serves one call.
class ErklaerungssteuerReader {
public:
    // The handle is passed to the host's factories; not owned.
    explicit ErklaerungssteuerReader(kelo::plugin2::iface::IServiceContext* handle);

    // 0, a code of the reader range or 610301006; on an error the host
    // receives neither list nor range. meta resolves field numbers; the block's keys refer
    // to its path names, so it must outlive the block (the rule set's metadata live as long
    // as the plug-in).
    int readTds(kelo::plugin2::iface::IHostData* request,
                const tarvekrules_35_0::IMetaDatenartVZApp* meta);
    int readNds(kelo::plugin2::iface::IHostData* request,
                const tarvekrules_35_0::IMetaDatenartVZApp* meta);
    // form 0 is TDS, any other NDS.
    int readErklXmlDaten(QVTErklDaten* block, int form, const std::string& xml,
                         const tarvekrules_35_0::IMetaDatenartVZApp* meta);

    // The text of the last reading error.
    const std::string& getFehlerText() const { return fehlerText_; }
    std::uint64_t getDatenBereichBegin() const { return datenBereichBegin_; }
    std::uint64_t getDatenBereichEnde() const { return datenBereichEnde_; }

private:
    int read(kelo::plugin2::iface::IHostData* request, int form,
             const tarvekrules_35_0::IMetaDatenartVZApp* meta);

    kelo::plugin2::iface::IServiceContext* handle_;
    std::uint64_t datenBereichBegin_ = 0;
    std::uint64_t datenBereichEnde_ = 0;
    std::string fehlerText_;
};

}  // namespace qvt2
}  // namespace kelo

#endif
