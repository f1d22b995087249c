/*
 * Assembles the tree of checks and enrichments for one request and forwards process and isStep to
 * it. Checks on the whole request come first, then a loop over the data blocks, then the transfer
 * recipient. Inside a block, the rule validator stands after the header checks and before the
 * enrichments of the declaration. The tree owns its steps through shared pointers, but the
 * validator and its metadata are only borrowed and must outlive it.
 */
#include "ust/UStProcessingSteps.h"

#include <boost/make_shared.hpp>

#include "comp/keloqvt2/Anreicherungen.h"
#include "comp/keloqvt2/BlockChecks.h"
#include "comp/keloqvt2/DokumentChecks.h"
#include "comp/keloqvt2/QVTIdentifier.h"
#include "comp/keloqvt2/QvtValidator.h"
#include "comp/keloqvt2/VorsatzChecks.h"
#include "ust/UStOrdnungsmerkmal.h"

namespace kelo {
namespace ust {

namespace iface = kelo::plugin2::iface;
namespace qvt2 = kelo::qvt2;

UStProcessingSteps::UStProcessingSteps(tarvekrules_35_0::ITRValidator* validator, const std::string& datenart)
    : steps_(datenart + "-Verarbeitung") {
    const tarvekrules_35_0::IMetaDatenartVZApp* meta = validator->getMeta();
    // Both field paths are resolved before any step is added, so a missing field fails at
    // construction and not in the middle of a request.
    const qvt2::QVTIdentifier authentifizierung(qvt2::getPfadName("3000013", *meta));
    const qvt2::QVTIdentifier bundesfinanzamtsnummer(qvt2::getPfadName("Bundesfinanzamtsnummer", *meta));

    steps_.add(boost::make_shared<qvt2::NoSammeldatenAllowed>());
    steps_.add(boost::make_shared<qvt2::CheckNutzdatenTickets>());
    steps_.add(boost::make_shared<qvt2::CheckPrintWriteAccess>());

    auto vorsatz = boost::make_shared<qvt2::ErklProcessingSteps>("Spezielle Vorsatz-Checks für die USt");
    vorsatz->add(boost::make_shared<qvt2::CheckErklEmpfaenger>());

    auto anreicherungen = boost::make_shared<qvt2::ErklProcessingSteps>("Anreicherungen für die USt");
    // Must stay ahead of the order characteristic, whose text ends with the Telenummer.
    anreicherungen->add(boost::make_shared<qvt2::AnreichernTeleNummer>(false));
    anreicherungen->add(
        boost::make_shared<qvt2::AnreichernOrdnungsbegriff>(boost::make_shared<UStOrdnungsmerkmal>(meta), false));
    anreicherungen->add(boost::make_shared<qvt2::AnreichernESt1A>(meta));

    auto block = boost::make_shared<qvt2::NutzdatenProcessingSteps>();
    block->add(boost::make_shared<qvt2::CheckAuthentification>(authentifizierung));
    block->add(boost::make_shared<qvt2::CheckVorsatz>(meta));
    block->add(boost::make_shared<qvt2::CheckNotParsableUntersachbereiche>());
    // The adapter lets a group of declaration steps stand as a single step of the block.
    block->add(boost::make_shared<qvt2::ErklProcessingStepAdapter>(vorsatz));
    block->add(boost::make_shared<qvt2::CheckEingefuegtKennzeichen>(meta));
    // Placed before the validator so that the rules see the field filled from the recipient.
    block->add(boost::make_shared<qvt2::AnreichernContent>(&qvt2::QVTDaten::getEmpfaenger, bundesfinanzamtsnummer));
    block->add(boost::make_shared<qvt2::QvtValidator>(validator));
    block->add(boost::make_shared<qvt2::ErklProcessingStepAdapter>(anreicherungen));
    steps_.add(boost::make_shared<qvt2::LoopNutzdaten>(block));

    // The comparison is exact and case-sensitive: "USt" takes the else branch, and so would
    // "ustduewrx".
    if (datenart == "UStDueWRX") {
        steps_.add(boost::make_shared<qvt2::AnreichernControlData>(&iface::IControlData::setEmpfaengerTyp, "L"));
        steps_.add(boost::make_shared<qvt2::AnreichernControlData>(&iface::IControlData::setEmpfaengerId, "OP"));
    } else {
        steps_.add(boost::make_shared<qvt2::AnreichernEmpfaenger>());
    }
}

int UStProcessingSteps::process(iface::IHostData* hostData, qvt2::ProcessingEnvironment* environment,
                                qvt2::ProcessingResult* result) {
    // The tree's result code goes back to the caller unchanged.
    return steps_.process(hostData, environment, result);
}

int UStProcessingSteps::isStep(const std::string& className) {
    return steps_.isStep(className);
}

}  // namespace ust
}  // namespace kelo
