/*
 * Defines the string objects that the header declares, so that source files using them share one
 * object per name. The include is essential: a const object at namespace scope is local to its
 * file unless an extern declaration came first, and without it other files would not link. The
 * objects are built during static initialisation, so static objects in other files must not read
 * them while being constructed themselves.
 */
#include "comp/keloqvt2/print/PrintVariablen.h"

namespace kelo {
namespace print2 {
namespace variablen {

// The one name here without dots. The compiler cannot spot a mistyped name in these texts, and the
// header repeats each value in a comment that has to change with it.
const std::string KELO_PRINT_DEBUG_VARIABLE = "KeloPrintDebugVariable";
const std::string IST_ERSTE_SEITE_DRUCK = "export.ist_erste_seite_druck";
// Distinct from KELO_BETRIEBSMODUS below, although both names end in "betriebsmodus".
const std::string KELOPRINT_BETRIEBSMODUS = "export.keloprint.betriebsmodus";
const std::string STEUERFALL_IST_SIGNIERT = "export.steuerfall.istSigniert";
const std::string STEUERFALL_IST_TESTFALL = "export.steuerfall.istTestfall";
const std::string DATENSATZ_TESTMERKER = "datensatz.testmerker";
const std::string DRUCKMODUS_HINWEIS = "export.druckmodus.hinweis";
const std::string HASHCODE = "export.hashcode";
const std::string DATENUEBERMITTLUNG_DATUM = "export.meta.datenuebermittlung.datum";
const std::string DATENUEBERMITTLUNG_ZEIT = "export.meta.datenuebermittlung.zeit";
const std::string FUSSTEXT = "export.meta.fusstext";
const std::string PROGRAMMVERSION = "export.meta.programmversion";
const std::string UNTERFALLART = "export.meta.unterfallart";
const std::string VERANLAGUNGSZEITRAUM = "export.meta.veranlagungszeitraum";
const std::string KELO_BETRIEBSMODUS = "kelo.betriebsmodus";
const std::string STPFL_NAME_OPTIONAL = "stpfl.name.optional";
const std::string FELDID_STPFL1_NACHNAME = "feldid.stpfl1.nachname";
const std::string FELDID_STPFL1_VORNAME = "feldid.stpfl1.vorname";
const std::string FELDID_STPFL2_NACHNAME = "feldid.stpfl2.nachname";
const std::string FELDID_STPFL2_VORNAME = "feldid.stpfl2.vorname";
const std::string PREFIX_STEUERNUMMER = "prefix.steuernummer";
const std::string STEUERFALL_ANMELDETYP = "export.steuerfall.anmeldetyp";
const std::string ANMELDUNGSZEITRAUM = "export.anmeldungszeitraum";
const std::string STEUERNUMMER = "export.steuernummer";
const std::string ORDNUNGSBEGRIFF_TEXT_ERSTE_SEITE = "ordnungsbegriff.text.stb_erste_seite_druck";
const std::string PREFIX_ORDNUNGSBEGRIFF = "prefix.ordnungsbegriff";
const std::string DOKUMENT_TYP = "export.dokument.typ";

const std::string WERT_CLIENT = "client";
const std::string WERT_SERVER = "server";
const std::string WERT_UNBEKANNT = "unbekannt";
const std::string WERT_JA = "ja";
const std::string WERT_NEIN = "nein";
// Numbers kept as text: string comparison is exact, so "056" would not equal "56".
const std::string WERT_56 = "56";
const std::string WERT_57 = "57";
const std::string WERT_58 = "58";
const std::string WERT_64 = "64";

}  // namespace variablen
}  // namespace print2
}  // namespace kelo
