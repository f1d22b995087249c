#ifndef KELO_UST_USTDATAPROCESSINGSERVICE_H
#define KELO_UST_USTDATAPROCESSINGSERVICE_H

#include <cstdint>
#include <string>

#include "comp/keloqvt2/BasePluginService.h"
#include "rules/engine/ITRValidator.h"
#include "host/iface/ITarvekDataProcessingService.h"
#include "ust/Druckvorlage.h"

namespace kelo {
namespace ust {

// The data-processing service of both data kinds: reads a declaration, runs
// the pipeline of the request's data kind, writes the result document and
// the declaration back. It keeps nothing between calls; the validator and the
// template data are the library's and outlive it. One call at a time.
//
// No exception leaves an operation: an unexpected failure is logged at level
// 4 and answered with 610001032 (the host is not ours to unwind).
class UStDataProcessingService
    : public kelo::qvt2::BasePluginService<kelo::plugin2::iface::ITarvekDataProcessingService> {
public:
    UStDataProcessingService(tarvekrules_35_0::ITRValidator* validator, const unsigned char* druckvorlage,
                             std::uint32_t druckvorlageLaenge, const kelo::qvt2::DruckvorlageInfo* druckvorlageInfo,
                             kelo::plugin2::iface::IServiceContext* hostHandle);

    int readTds(kelo::plugin2::iface::IHostData* hostData, int reserved) override;
    int readNds(kelo::plugin2::iface::IHostData* hostData, int reserved) override;
    // Writes the declaration with the single option "Vorsatzdat" -> "".
    int writeNds(kelo::plugin2::iface::IHostData* hostData, int reserved1, int reserved2) override;
    // 0, 610001002 or 610001003 with the new result document in result
    // (the earlier entries first); any other code leaves result unchanged.
    int process(kelo::plugin2::iface::IHostData* hostData, kelo::plugin2::iface::IHostLookup* lookup,
                kelo::plugin2::iface::IMessageCatalogue* catalogue, std::string& result) override;
    // Printing is not available yet: 610001001.
    int print(kelo::plugin2::iface::IHostData* hostData, kelo::plugin2::iface::IHostLookup* printArgument,
              kelo::plugin2::iface::IPrintEngine* engine) override;

    const unsigned char* getDruckvorlage() const { return druckvorlage_; }
    std::uint32_t getDruckvorlageLaenge() const { return druckvorlageLaenge_; }
    const kelo::qvt2::DruckvorlageInfo* getDruckvorlageInfo() const { return druckvorlageInfo_; }
    tarvekrules_35_0::ITRValidator* getValidator() const { return validator_; }

private:
    int processUnguarded(kelo::plugin2::iface::IHostData* hostData, kelo::plugin2::iface::IHostLookup* lookup,
                         kelo::plugin2::iface::IMessageCatalogue* catalogue, std::string& result);

    tarvekrules_35_0::ITRValidator* validator_;
    const unsigned char* druckvorlage_;
    std::uint32_t druckvorlageLaenge_;
    const kelo::qvt2::DruckvorlageInfo* druckvorlageInfo_;
};

}  // namespace ust
}  // namespace kelo

#endif
