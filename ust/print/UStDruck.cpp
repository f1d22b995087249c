/*
 * Runs one print of the return. The page description is obtained first, then an object factory
 * local to the call is filled with the print classes, and both go to PrintUtils::createPdf, whose
 * result is handed back unchanged. The factory ties each name to an allocator for one class, so
 * the link between template and class is a plain string.
 */
#include "ust/print/UStDruck.h"

#include <string>

#include "comp/keloqvt2/print/Attendants.h"
#include "comp/keloqvt2/print/ObjectAllocator.h"
#include "comp/keloqvt2/print/expressions/Bedingungen.h"
#include "ust/print/UStGenericIteratorAttendant.h"
#include "ust/print/UStVorbereitung.h"
#include "ust/print/XMLHaruDruckUStBearbeitungshinweis.h"

namespace kelo {
namespace ust {

using namespace kelo::print2;

namespace {

template <class T>
void add(ObjectFactory& factory, const char* name) {
    // The name is the lookup key and T the class made for it. The compiler does not compare the
    // two, so a misspelt name still builds.
    factory.registerAllocator(std::string(name), new ObjectAllocator<T>());
}

}  // namespace

void registerPrintClasses(ObjectFactory& factory) {
    add<PropertyPublisherAttendant>(factory, "PropertyPublisherAttendant");
    // The template gives this name as the klassenname of its "MainIteratorAttendant" component, so
    // the two strings have to change together.
    add<UStGenericIteratorAttendant>(factory, "UStGenericIteratorAttendant");
    add<UStVorbereitung>(factory, "UStVorbereitung");
    add<XMLHaruDruckUStBearbeitungshinweis>(factory, "XMLHaruDruckUStBearbeitungshinweis");
    add<Bedingung_nichtFuerFABestimmt>(factory, "Bedingung_nichtFuerFABestimmt");
    add<Bedingung_hatKennzahl_istErstesFeld>(factory, "Bedingung_hatKennzahl_istErstesFeld");
    add<Bedingung_hatKennzahl_istSachbereichswechsel>(factory, "Bedingung_hatKennzahl_istSachbereichswechsel");
    add<Bedingung_hatKennzahl_keinSachbereichswechsel>(factory, "Bedingung_hatKennzahl_keinSachbereichswechsel");
    add<Bedingung_hatMZI_1>(factory, "Bedingung_hatMZI_1");
    add<Bedingung_hatMZI_1_istSachbereichswechsel>(factory, "Bedingung_hatMZI_1_istSachbereichswechsel");
    add<Bedingung_hatUSB>(factory, "Bedingung_hatUSB");
    add<Bedingung_hatUSB_hatKennzahl>(factory, "Bedingung_hatUSB_hatKennzahl");
    add<Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel>(factory, "Bedingung_hatUSB_hatMZI_1_istSachbereichswechsel");
    add<Bedingung_mitSendAuthVersendet>(factory, "Bedingung_mitSendAuthVersendet");
    add<Bedingung_istFZDoderKEeU>(factory, "Bedingung_istFZDoderKEeU");
}

std::int32_t printDeclaration(kelo::plugin2::iface::IServiceContext* handle, kelo::plugin2::iface::IHostData* request,
                              kelo::plugin2::iface::IHostLookup* printArgument,
                              kelo::plugin2::iface::IPrintEngine* engine, const unsigned char* stream,
                              std::uint32_t streamSize, const kelo::qvt2::DruckvorlageInfo& info,
                              tarvekrules_35_0::ITRValidator* validator) {
    std::string pageDescription;
    kelo::qvt2::PrintUtils::getPageDescription(handle, stream, streamSize, info, pageDescription);
    // Lives on the stack and is passed on by address, so it has to be filled before createPdf and
    // must not be used once this call has returned.
    ObjectFactory factory;
    registerPrintClasses(factory);
    return kelo::qvt2::PrintUtils::createPdf(handle, request, engine, &factory, printArgument, pageDescription, validator);
}

}  // namespace ust
}  // namespace kelo
