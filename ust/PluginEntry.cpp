// The functions that the host finds by name after loading the library. They
// are the plug-in's whole interface (the shared library exports nothing
// else); none of them lets an exception out.
#include <cstring>
#include <list>
#include <map>
#include <string>

#include "comp/keloqvt2/AusnahmeSchutz.h"
#include "comp/keloqvt2/ProcessingInfoService.h"
#include "comp/keloqvt2/SelectListService.h"
#include "host/iface/PluginExports.h"
#include "ruleset_50_2018/RegelwerkInfo_kelo_50_2018.h"
#include "ust/SchemaResolverService.h"
#include "ust/UStDataProcessingService.h"
#include "ust/UStKonstanten.h"
#include "util/StringUtil.h"

namespace iface = kelo::plugin2::iface;

namespace {

using kelo::util::toString;

// Makes a service; a failure is logged and answered with null.
template <typename Make>
auto erzeuge(const char* funktion, Make make) -> decltype(make()) {
    // The cast gives the fallback the same pointer type that make returns. That is why the lambdas
    // below that create a service directly name the interface as their return type: the exported
    // functions then pass on an interface pointer, not one to the concrete class.
    return kelo::qvt2::mitAusnahmeSchutz(funktion, make, static_cast<decltype(make())>(nullptr));
}

// The properties in which the two data kinds differ. datenArt is a reference, so its string must
// outlive the struct; the callers below build the struct only for the duration of one call.
struct Eigenschaften {
    const char* verfahren;
    const std::string& datenArt;
    bool allowPrinting;
    bool forcePrintForSendNoSig;
};

// Sets four properties from e and five that are the same for both data kinds. The flags are turned
// into text by toString first. The service comes from new and is not kept here.
iface::IProcessingInfoService* processingInfo(iface::IServiceContext* context, const Eigenschaften& e) {
    kelo::qvt2::ProcessingInfoService* service = new kelo::qvt2::ProcessingInfoService(context);
    service->setProperty("verfahren", e.verfahren);
    service->setProperty("datenArt", e.datenArt);
    service->setProperty("allowNonAuthenticatedTransmission", toString(false));
    service->setProperty("allowAuthenticatedTransmission", toString(true));
    service->setProperty("allowPrinting", toString(e.allowPrinting));
    service->setProperty("allowFirstPagePrinting", toString(false));
    service->setProperty("forcePrintForSendNoSig", toString(e.forcePrintForSendNoSig));
    service->setProperty("transformNutzdaten", toString(true));
    service->setProperty("allowTransportSchluessel", toString(false));
    return service;
}

// Registers three services for each data kind first, then the two data-processing services. The
// host receives the names of exported functions, so each EXPORT constant must match a function in
// the extern "C" block. Both maps are locals, and their addresses are valid only until this
// function returns.
void registriere(iface::IPluginHost* host) {
    using namespace kelo::ust;
    host->announceVersions(PRODUKT_VERSION, DATEI_VERSION, PLUGIN_API_VERSION);

    tarvekrules_35_0::ITRValidator* validator = getRuleSetValidator();
    std::map<std::string, std::string> ust = kelo_50_2018::getRuleSetInfo(*validator);
    std::map<std::string, std::string> duewrx = kelo_50_2018::getRuleSetInfo(*validator);
    // Both data kinds share one rule set, so the second map differs from the first only in this
    // entry.
    duewrx["Datenart"] = DATENART_USTDUEWRX;

    // Select list and schema resolver use the same export for both data kinds; processing
    // information and data processing have an export for each.
    host->registerService(iface::SERVICE_SELECT_LIST, &EXPORT_SELECTLIST, &PLUGIN_NAME_UST, &ust);
    host->registerService(iface::SERVICE_PROCESSING_INFO, &EXPORT_PROCESSINGINFORMATION_UST, &PLUGIN_NAME_UST, &ust);
    host->registerService(iface::SERVICE_SCHEMA_RESOLVER, &EXPORT_SCHEMA_RESOLVER, &PLUGIN_NAME_UST, &ust);
    host->registerService(iface::SERVICE_SELECT_LIST, &EXPORT_SELECTLIST, &PLUGIN_NAME_USTDUEWRX, &duewrx);
    host->registerService(iface::SERVICE_PROCESSING_INFO, &EXPORT_PROCESSINGINFORMATION_USTDUEWRX,
                          &PLUGIN_NAME_USTDUEWRX, &duewrx);
    host->registerService(iface::SERVICE_SCHEMA_RESOLVER, &EXPORT_SCHEMA_RESOLVER, &PLUGIN_NAME_USTDUEWRX, &duewrx);
    host->registerService(iface::SERVICE_DATA_PROCESSING, &EXPORT_DATAPROCESSING_USTDUEWRX, &PLUGIN_NAME_USTDUEWRX,
                          &duewrx);
    // Added only now, because the map is shared by the registrations: the three earlier ones for
    // this plug-in name are made without the entry, and only the data-processing service is
    // registered with it.
    ust["Druckvorlage-Information"] = druckvorlageInformation(DRUCKVORLAGE_UST);
    host->registerService(iface::SERVICE_DATA_PROCESSING, &EXPORT_DATAPROCESSING_UST, &PLUGIN_NAME_UST, &ust);
}

}  // namespace

extern "C" {

// Announces the versions and registers the services of both data kinds.
// false (and a level-4 log line) only when the rule set could not be read.
bool kelo_plugin2_initialize(iface::IPluginHost* host) {
    // The last argument is the answer after an exception. true is reached only when every
    // registration has returned.
    return kelo::qvt2::mitAusnahmeSchutz("kelo_plugin2_initialize", [host] {
        registriere(host);
        return true;
    }, false);
}

iface::ITarvekDataProcessingService* kelo_plugin_get_dataprocessing_service_ust(iface::IServiceContext* context) {
    return erzeuge("kelo_plugin_get_dataprocessing_service_ust", [context]() -> iface::ITarvekDataProcessingService* {
        using namespace kelo::ust;
        // This data kind carries a print template, so the service gets its bytes, their length and
        // the matching record.
        return new UStDataProcessingService(getRuleSetValidator(), druckvorlageDaten(), druckvorlageLaenge(),
                                            &DRUCKVORLAGE_UST, context);
    });
}

iface::ITarvekDataProcessingService* kelo_plugin_get_dataprocessing_service_ustduewrx(
    iface::IServiceContext* context) {
    return erzeuge("kelo_plugin_get_dataprocessing_service_ustduewrx",
                   [context]() -> iface::ITarvekDataProcessingService* {
                       using namespace kelo::ust;
                       // No template for this data kind, in line with allowPrinting being false
                       // below. The record must still be a real object, since the service's print
                       // dereferences the pointer even when the template is null.
                       return new UStDataProcessingService(getRuleSetValidator(), nullptr, 0, &DRUCKVORLAGE_LEER,
                                                           context);
                   });
}

iface::IProcessingInfoService* kelo_plugin_get_processinginformation_service_ust(iface::IServiceContext* context) {
    return erzeuge("kelo_plugin_get_processinginformation_service_ust", [context] {
        // Printing is allowed, and forced for sending without a signature; the other data kind
        // turns both off.
        return processingInfo(context, Eigenschaften{"TarvekErklaerung", kelo::ust::DATENART_UST, true, true});
    });
}

iface::IProcessingInfoService* kelo_plugin_get_processinginformation_service_ustduewrx(
    iface::IServiceContext* context) {
    return erzeuge("kelo_plugin_get_processinginformation_service_ustduewrx", [context] {
        return processingInfo(context,
                              Eigenschaften{"TarvekDatenuebernahmeWRX", kelo::ust::DATENART_USTDUEWRX, false, false});
    });
}

iface::ISchemaResolverService* kelo_plugin_get_schema_resolver_service_ust(iface::IServiceContext* context) {
    return erzeuge("kelo_plugin_get_schema_resolver_service_ust", [context]() -> iface::ISchemaResolverService* {
        // Does not depend on the data kind, so one function serves both registrations.
        return new kelo::ust::SchemaResolverService(context);
    });
}

iface::ISelectListService* kelo_plugin_get_selectlistservice_ust(iface::IServiceContext* context) {
    return erzeuge("kelo_plugin_get_selectlistservice_ust", [context]() -> iface::ISelectListService* {
        // Uses the same validator accessor as the data-processing services, so the lists come from
        // the same rule set.
        return new kelo::qvt2::SelectListService(kelo::ust::getRuleSetValidator(), context);
    });
}

void kelo_plugin_get_types(std::list<int>* types) {
    // The returned 0 is not used; it only gives the guard a value to pass through. Only the
    // data-processing type is added, and entries already in the list stay.
    kelo::qvt2::mitAusnahmeSchutz("kelo_plugin_get_types", [types] {
        types->push_back(iface::SERVICE_DATA_PROCESSING);
        return 0;
    });
}

// The buffer must hold 15 bytes.
void getKeloSharedLibFileversion(char* buffer) {
    // Copies the terminating null as well, hence size() + 1. 15 bytes hold a version of up to 14
    // characters; a longer one needs the stated buffer size raised, and every caller's buffer with
    // it.
    std::memcpy(buffer, kelo::ust::DATEI_VERSION.c_str(), kelo::ust::DATEI_VERSION.size() + 1);
}

// The buffer must hold 12 bytes.
void getKeloSharedLibProductversion(char* buffer) {
    // Likewise with the null: 12 bytes hold up to 11 characters.
    std::memcpy(buffer, kelo::ust::PRODUKT_VERSION.c_str(), kelo::ust::PRODUKT_VERSION.size() + 1);
}

}  // extern "C"
