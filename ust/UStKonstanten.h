#ifndef KELO_UST_USTKONSTANTEN_H
#define KELO_UST_USTKONSTANTEN_H

#include <cstdint>
#include <string>

#include "comp/keloqvt2/BaseResolverService.h"
#include "ust/Druckvorlage.h"
#include "rules/engine/ITRValidator.h"

// The plug-in's constants, built at load time and constant from then on:
// plug-in and export names, print-template records, the carried template,
// the schema table and the version texts. Safe for concurrent reading.
namespace kelo {
namespace ust {

extern const std::string PLUGIN_NAME_UST;
extern const std::string PLUGIN_NAME_USTDUEWRX;

extern const std::string EXPORT_DATAPROCESSING_UST;
extern const std::string EXPORT_DATAPROCESSING_USTDUEWRX;
extern const std::string EXPORT_PROCESSINGINFORMATION_UST;
extern const std::string EXPORT_PROCESSINGINFORMATION_USTDUEWRX;
extern const std::string EXPORT_SCHEMA_RESOLVER;
extern const std::string EXPORT_SELECTLIST;

extern const std::string DATENART_UST;
extern const std::string DATENART_USTDUEWRX;

// "2.5", "50", "2018", "2018_50.xml" and the size of the carried page description.
extern const kelo::qvt2::DruckvorlageInfo DRUCKVORLAGE_UST;
// Four empty texts and size 0.
extern const kelo::qvt2::DruckvorlageInfo DRUCKVORLAGE_LEER;

// The carried print template: its zlib stream followed by the trailer.
const unsigned char* druckvorlageDaten();
// The bytes of stream and trailer.
std::uint32_t druckvorlageLaenge();

// The two carried schemas.
const kelo::qvt2::SchemaEntry* schemaTabelle();
std::size_t schemaAnzahl();

extern const std::string PRODUKT_VERSION;
extern const std::string DATEI_VERSION;
extern const std::string PLUGIN_API_VERSION;

// The rule set's validator: one object for the process, made on the first
// call, never deleted by its users.
tarvekrules_35_0::ITRValidator* getRuleSetValidator();

}  // namespace ust
}  // namespace kelo

#endif
