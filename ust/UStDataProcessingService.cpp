/*
 * Carries out the host's requests to read, process, write and print a declaration. Each operation
 * runs inside a guard that turns an exception into a return code, and builds its helpers anew, so
 * that no state passes from one call to the next. The metadata for reading and writing comes from
 * the validator, which also goes to the pipeline and to printing.
 */
#include "ust/UStDataProcessingService.h"

#include <map>

#include "comp/keloqvt2/ErklSteuerWriter.h"
#include "comp/keloqvt2/ErklaerungssteuerReader.h"
#include "comp/keloqvt2/ProcessingEnvironment.h"
#include "comp/keloqvt2/ProcessingResult.h"
#include "comp/keloqvt2/QVTNutzdatenListe.h"
#include "comp/keloqvt2/ResultCode.h"
#include "comp/keloqvt2/ResultXml.h"
#include "comp/keloqvt2/AusnahmeSchutz.h"
#include "ust/UStProcessingSteps.h"
#include "ust/print/UStDruck.h"

namespace kelo {
namespace ust {

namespace iface = kelo::plugin2::iface;

// Only stores the pointers and takes no ownership. The validator and the template record must not
// be null, as the operations dereference them; the template itself may be null with length 0.
UStDataProcessingService::UStDataProcessingService(tarvekrules_35_0::ITRValidator* validator,
                                                   const unsigned char* druckvorlage, std::uint32_t druckvorlageLaenge,
                                                   const kelo::qvt2::DruckvorlageInfo* druckvorlageInfo,
                                                   iface::IServiceContext* hostHandle)
    : BasePluginService(hostHandle),
      validator_(validator),
      druckvorlage_(druckvorlage),
      druckvorlageLaenge_(druckvorlageLaenge),
      druckvorlageInfo_(druckvorlageInfo) {}

int UStDataProcessingService::readTds(iface::IHostData* hostData, int) {
    return kelo::qvt2::mitAusnahmeSchutz("UStDataProcessingService::readTds", [&] {
        kelo::qvt2::ErklaerungssteuerReader reader(getHostHandle());
        return reader.readTds(hostData, validator_->getMeta());
    });
}

int UStDataProcessingService::readNds(iface::IHostData* hostData, int) {
    return kelo::qvt2::mitAusnahmeSchutz("UStDataProcessingService::readNds", [&] {
        kelo::qvt2::ErklaerungssteuerReader reader(getHostHandle());
        return reader.readNds(hostData, validator_->getMeta());
    });
}

int UStDataProcessingService::writeNds(iface::IHostData* hostData, int, int) {
    return kelo::qvt2::mitAusnahmeSchutz("UStDataProcessingService::writeNds", [&] {
        const kelo::qvt2::ErklSteuerWriter::Options optionen{{"Vorsatzdat", ""}};
        return kelo::qvt2::ErklSteuerWriter::write(getHostHandle(), hostData, validator_->getMeta(), optionen);
    });
}

int UStDataProcessingService::process(iface::IHostData* hostData, iface::IHostLookup* lookup,
                                      iface::IMessageCatalogue* catalogue, std::string& result) {
    // The guard sits here, so the function below may simply throw.
    return kelo::qvt2::mitAusnahmeSchutz("UStDataProcessingService::process",
                                         [&] { return processUnguarded(hostData, lookup, catalogue, result); });
}

int UStDataProcessingService::processUnguarded(iface::IHostData* hostData, iface::IHostLookup* lookup,
                                               iface::IMessageCatalogue* catalogue, std::string& result) {
    // The data kind is taken from the request, not from the constructor, so it is the request that
    // selects the pipeline's data kind.
    const std::string datenart = hostData->getControlData()->getDatenart();
    UStProcessingSteps pipeline(validator_, datenart);
    kelo::qvt2::ProcessingEnvironment umgebung(getHostHandle(), lookup, catalogue);
    // Read before the pipeline runs, so that the entries the host passed in are kept and the new
    // ones join them. An exception here leaves result untouched.
    kelo::qvt2::ProcessingResult ergebnis = kelo::qvt2::readResultXml(result);

    const int code = pipeline.process(hostData, &umgebung, &ergebnis);
    // With any other code nothing is written, and the host gets its string back as it was.
    if (kelo::qvt2::isContinuable(code)) {
        if (result.empty()) {
            // Written into the host's string, reusing its room; a failure leaves it empty again.
            try {
                kelo::qvt2::writeResultXml(getHostHandle(), hostData->getControlData(), &ergebnis, result);
            } catch (...) {
                result.clear();
                // Passed on so that the guard in process still logs the failure and returns its
                // code.
                throw;
            }
        } else {
            // Built completely before result is touched, so a failure leaves it as it was.
            std::string dokument =
                kelo::qvt2::writeResultXml(getHostHandle(), hostData->getControlData(), &ergebnis);
            // Swapping strings does not throw, so the host sees either the old document or the
            // complete new one.
            result.swap(dokument);
        }
    }
    return code;
}

int UStDataProcessingService::print(iface::IHostData* hostData, iface::IHostLookup* printArgument,
                                    iface::IPrintEngine* engine) {
    return kelo::qvt2::mitAusnahmeSchutz("UStDataProcessingService::print", [&] {
        // The record is passed by reference and therefore has to exist even for a service without
        // a template.
        return printDeclaration(getHostHandle(), hostData, printArgument, engine, druckvorlage_, druckvorlageLaenge_,
                                *druckvorlageInfo_, validator_);
    });
}

}  // namespace ust
}  // namespace kelo
