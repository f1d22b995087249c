#ifndef KELO_RULES_ENGINE_VALIDIERUNGSMODUS_H
#define KELO_RULES_ENGINE_VALIDIERUNGSMODUS_H

// The run mode a caller hands to one validation call: how much is tested, which rules run,
// the date the rules take as today, the display settings and the tax-number definitions.
// A plain value: copied by the command, not shared; the definitions object is not owned.

#include "rules/DarstellungsInformation.h"
#include "rules/Regelcodes.h"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cstdint>
#include <ostream>

namespace tarvekrules_35_0 {

class IDefdatenSteuernummer;

// Values of pruefungsart.
const std::int32_t PRUEFUNGSART_NUR_FORMAL = 0;             // "nurFormalOhnePflichtFeldPruefung"
const std::int32_t PRUEFUNGSART_ABBRUCH_BEI_FORMAL = 1;     // "gesamtPruefungMitAbbruchBeiFormalenFehlern"
const std::int32_t PRUEFUNGSART_GESAMT = 2;                 // "gesamtPruefung"
// Values of regelart: REGELART_FEHLER, REGELART_HINWEIS, REGELART_ALLE (rules/Regelcodes.h).

class ValidierungsModus {
public:
    // No definitions, empty display settings, pruefungsart 2, regelart 2, today's local date.
    ValidierungsModus();
    ValidierungsModus(const ValidierungsModus& other) = default;
    ValidierungsModus& operator=(const ValidierungsModus& other) = default;
    virtual ~ValidierungsModus();

    const IDefdatenSteuernummer* getDefdatenSteuernummer() const { return defdatenSteuernummer_; }
    void setDefdatenSteuernummer(const IDefdatenSteuernummer* defdaten) { defdatenSteuernummer_ = defdaten; }
    const DarstellungsInformation& getDarstellungsInformation() const { return darstellungsInformation_; }
    DarstellungsInformation& getDarstellungsInformation() { return darstellungsInformation_; }
    void setDarstellungsInformation(const DarstellungsInformation& info) { darstellungsInformation_ = info; }
    std::int32_t getPruefungsart() const { return pruefungsart_; }
    void setPruefungsart(std::int32_t art) { pruefungsart_ = art; }
    std::int32_t getRegelart() const { return regelart_; }
    void setRegelart(std::int32_t art) { regelart_ = art; }
    const boost::gregorian::date& getAktuellesDatumFuerTest() const { return aktuellesDatumFuerTest_; }
    void setAktuellesDatumFuerTest(const boost::gregorian::date& datum) { aktuellesDatumFuerTest_ = datum; }

private:
    const IDefdatenSteuernummer* defdatenSteuernummer_;
    DarstellungsInformation darstellungsInformation_;
    std::int32_t pruefungsart_;
    std::int32_t regelart_;
    boost::gregorian::date aktuellesDatumFuerTest_;
};

// One empty "Modus" element with pruefungsart, regelart and aktuellesDatumFuerTest (dd.MM.yyyy);
// unknown kinds give empty values.
void schreibeModusXml(const ValidierungsModus& modus, std::ostream& out);

}  // namespace tarvekrules_35_0

#endif
