/*
 * Builds the context of one format check by copying the value and keeping the other arguments as
 * given, so setWert never alters the caller's string.
 */
#include "rules/FormatPruefungsKontext.h"

namespace tarvekrules_35_0 {

// Pointers are neither checked nor dereferenced here, so a null passes through to the getters.
FormatPruefungsKontext::FormatPruefungsKontext(
    const std::string& w, const IIdentifier* id, IErgebnis* erg, bool ohne,
    const KonvertierungsInformation* ki, const IDefdatenSteuernummer* defdaten,
    ValidationLogger* log, const IDaten* d, bool moxa, bool utf8)
    : wert(w),
      identifier(id),
      ergebnis(erg),
      ohneMeldung(ohne),
      konvertierungsInformation(ki),
      defdatenSteuernummer(defdaten),
      logger(log),
      daten(d),
      moxaFehlerLookup(moxa),
      utf8Meldung(utf8) {}

}  // namespace tarvekrules_35_0
