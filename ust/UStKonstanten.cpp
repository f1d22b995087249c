/*
 * Defines the plug-in's names, print-template records and version texts, and gives access to the
 * embedded template, the schemas and the rule set's validator. The accessors return pointers to
 * static data, so callers must not free them. A schema's bytes and sizes are fetched through the
 * function stored in its table row.
 */
#include "ust/UStKonstanten.h"

#include "ruleset_50_2018/TRValidator_kelo_50_2018.h"
#include "ust/EingebetteteDaten.h"
#include "util/Version.h"

namespace kelo {
namespace ust {

const std::string PLUGIN_NAME_UST = "USt_2018";
const std::string PLUGIN_NAME_USTDUEWRX = "UStDueWRX_2018";

const std::string EXPORT_DATAPROCESSING_UST = "kelo_plugin_get_dataprocessing_service_ust";
const std::string EXPORT_DATAPROCESSING_USTDUEWRX = "kelo_plugin_get_dataprocessing_service_ustduewrx";
const std::string EXPORT_PROCESSINGINFORMATION_UST = "kelo_plugin_get_processinginformation_service_ust";
const std::string EXPORT_PROCESSINGINFORMATION_USTDUEWRX = "kelo_plugin_get_processinginformation_service_ustduewrx";
const std::string EXPORT_SCHEMA_RESOLVER = "kelo_plugin_get_schema_resolver_service_ust";
const std::string EXPORT_SELECTLIST = "kelo_plugin_get_selectlistservice_ust";

const std::string DATENART_UST = "USt";
const std::string DATENART_USTDUEWRX = "UStDueWRX";

const kelo::qvt2::DruckvorlageInfo DRUCKVORLAGE_UST = {
    "2.5", "50", "2018", "2018_50.xml", eingebettet::DRUCKVORLAGE_UNKOMPRIMIERT};
const kelo::qvt2::DruckvorlageInfo DRUCKVORLAGE_LEER = {"", "", "", "", 0};

const unsigned char* druckvorlageDaten() {
    return eingebettet::DRUCKVORLAGE_DATEN;
}

std::uint32_t druckvorlageLaenge() {
    // Length of the carried block, not the unpacked size that DRUCKVORLAGE_UST records.
    return eingebettet::DRUCKVORLAGE_BLOCK;
}

namespace {

// Writes both sizes without a null check, so callers must pass two valid pointers.
const unsigned char* schemaExtern(std::uint32_t* plainSize, std::uint32_t* compressedSize) {
    *plainSize = eingebettet::SCHEMA_EXTERN_UNKOMPRIMIERT;
    *compressedSize = eingebettet::SCHEMA_EXTERN_KOMPRIMIERT;
    return eingebettet::SCHEMA_EXTERN_DATEN;
}

const unsigned char* schemaTds(std::uint32_t* plainSize, std::uint32_t* compressedSize) {
    *plainSize = eingebettet::SCHEMA_TDS_UNKOMPRIMIERT;
    *compressedSize = eingebettet::SCHEMA_TDS_KOMPRIMIERT;
    return eingebettet::SCHEMA_TDS_DATEN;
}

const kelo::qvt2::SchemaEntry SCHEMAS[] = {
    {"tarvek11_tds_000002_extern.xsd", &schemaExtern},
    {"tds_000002_11.xsd", &schemaTds},
};

}  // namespace

const kelo::qvt2::SchemaEntry* schemaTabelle() {
    return SCHEMAS;
}

std::size_t schemaAnzahl() {
    // Follows the array: a third row in SCHEMAS makes this 3 with no other edit.
    return sizeof(SCHEMAS) / sizeof(SCHEMAS[0]);
}

const std::string PRODUKT_VERSION = "30, 2, 6, 0";
const std::string DATEI_VERSION = "2019, 7, 17, 0";
const std::string PLUGIN_API_VERSION = kelo::util::pluginApiVersion();

tarvekrules_35_0::ITRValidator* getRuleSetValidator() {
    // A local static is built under the language's own lock, so concurrent first calls get the
    // same finished object. If the constructor throws, the next call tries again.
    static kelo_50_2018::TRValidator_kelo_50_2018 validator;
    return &validator;
}

}  // namespace ust
}  // namespace kelo
