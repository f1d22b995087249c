#ifndef KELO_COMP_KELOQVT2_PRINT_PRINTVARIABLEN_H
#define KELO_COMP_KELOQVT2_PRINT_PRINTVARIABLEN_H

// Names of the print variables and parameters that the fixations set or read and that the
// conditions and attendants compare against, with the value words they use. Constant objects
// built when the library is loaded; safe for concurrent reading.

#include <string>

namespace kelo {
namespace print2 {
namespace variablen {

extern const std::string KELO_PRINT_DEBUG_VARIABLE;      // "KeloPrintDebugVariable"
extern const std::string IST_ERSTE_SEITE_DRUCK;          // "export.ist_erste_seite_druck"
extern const std::string KELOPRINT_BETRIEBSMODUS;        // "export.keloprint.betriebsmodus"
extern const std::string STEUERFALL_IST_SIGNIERT;        // "export.steuerfall.istSigniert"
extern const std::string STEUERFALL_IST_TESTFALL;        // "export.steuerfall.istTestfall"
extern const std::string DATENSATZ_TESTMERKER;           // "datensatz.testmerker"
extern const std::string DRUCKMODUS_HINWEIS;             // "export.druckmodus.hinweis"
extern const std::string HASHCODE;                       // "export.hashcode"
extern const std::string DATENUEBERMITTLUNG_DATUM;       // "export.meta.datenuebermittlung.datum"
extern const std::string DATENUEBERMITTLUNG_ZEIT;        // "export.meta.datenuebermittlung.zeit"
extern const std::string FUSSTEXT;                       // "export.meta.fusstext"
extern const std::string PROGRAMMVERSION;                // "export.meta.programmversion"
extern const std::string UNTERFALLART;                   // "export.meta.unterfallart"
extern const std::string VERANLAGUNGSZEITRAUM;           // "export.meta.veranlagungszeitraum"
extern const std::string KELO_BETRIEBSMODUS;             // "kelo.betriebsmodus"
extern const std::string STPFL_NAME_OPTIONAL;            // "stpfl.name.optional"
extern const std::string FELDID_STPFL1_NACHNAME;         // "feldid.stpfl1.nachname"
extern const std::string FELDID_STPFL1_VORNAME;          // "feldid.stpfl1.vorname"
extern const std::string FELDID_STPFL2_NACHNAME;         // "feldid.stpfl2.nachname"
extern const std::string FELDID_STPFL2_VORNAME;          // "feldid.stpfl2.vorname"
extern const std::string PREFIX_STEUERNUMMER;            // "prefix.steuernummer"
extern const std::string STEUERFALL_ANMELDETYP;          // "export.steuerfall.anmeldetyp"
extern const std::string ANMELDUNGSZEITRAUM;             // "export.anmeldungszeitraum"
extern const std::string STEUERNUMMER;                   // "export.steuernummer"
extern const std::string ORDNUNGSBEGRIFF_TEXT_ERSTE_SEITE;  // "ordnungsbegriff.text.stb_erste_seite_druck"
extern const std::string PREFIX_ORDNUNGSBEGRIFF;         // "prefix.ordnungsbegriff"
extern const std::string DOKUMENT_TYP;                   // "export.dokument.typ"

extern const std::string WERT_CLIENT;     // "client"
extern const std::string WERT_SERVER;     // "server"
extern const std::string WERT_UNBEKANNT;  // "unbekannt"
extern const std::string WERT_JA;         // "ja"
extern const std::string WERT_NEIN;       // "nein"
extern const std::string WERT_56;         // "56"
extern const std::string WERT_57;         // "57"
extern const std::string WERT_58;         // "58"
extern const std::string WERT_64;         // "64"

}  // namespace variablen
}  // namespace print2
}  // namespace kelo

#endif
