#ifndef KELO_RULES_ENGINE_CHECKCOMMAND_H
#define KELO_RULES_ENGINE_CHECKCOMMAND_H

// Everything one validation call needs, bundled on the caller's stack: the run mode, the
// logging adapter, the conversion settings, the rule object, the metadata, the run state, the
// legal-character tester and the counters of the formal check. Built for one call and
// destroyed with it; the run state points into the command, so it is neither copied nor
// moved. The rule object and the metadata are shared read-only with other calls.

#include "rules/IIdentifier.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/RtInternalIdentifier.h"
#include "rules/ValidationLogger.h"
#include "rules/engine/MetaDataValidierungIntern.h"
#include "rules/engine/ValidierungsModus.h"
#include "rules/engine/ValidierungsZustand.h"
#include "rules/formats/KonvertierungsInformation.h"

#include <bitset>
#include <cstdint>
#include <set>
#include <string>

namespace tarvekrules_35_0 {

class IDaten;
class IDatenIterator;
class IErgebnis;
class ILogger;
class IValidatorIntern;

// Tests a value against the data kind's permitted characters (bytes, or code points when
// the data kind is UTF-8). Reads the metadata's set, which it does not own.
class LegalCharTester {
public:
    LegalCharTester(const LegalCharSet* zeichensatz, bool utf8);
    virtual ~LegalCharTester();
    bool test(const std::string& wert) const;

private:
    const LegalCharSet* zeichensatz_;
    bool utf8_;
    // The set's answer for each ASCII character, taken once: nearly every value is ASCII.
    std::bitset<128> ascii_;
};

// Walks the (identifier, value) pairs of a data block and traces its steps. Owns the iterator.
class FeldWerteIteratorWrapper {
public:
    FeldWerteIteratorWrapper(ILogger* logger, IDatenIterator* iterator);
    FeldWerteIteratorWrapper(const FeldWerteIteratorWrapper&) = delete;
    FeldWerteIteratorWrapper& operator=(const FeldWerteIteratorWrapper&) = delete;
    virtual ~FeldWerteIteratorWrapper();
    bool hasNext();
    // std::runtime_error when the iterator stands on no entry.
    const IIdentifier* current();
    // The value of the current entry, as the data's getValue(*current()) gives it but without
    // looking the identifier up again.
    std::string currentValue() { return iterator_->getValue(); }
    void next();

private:
    ILogger* logger_;
    IDatenIterator* iterator_;
    // Asked of the logger once, not at every step.
    bool trace_;
};

// The metadata is the registry's validation facade: the formal check reads its record of each
// field, built once with the registry, instead of asking the facade five times per value.
class CheckCommand {
public:
    CheckCommand(IValidatorIntern* validatorIntern, const ValidierungsModus& modus,
                 const MetaDataValidierungIntern* metaData, ILogger* logger);
    // The formal check alone over one data set, with the default mode.
    CheckCommand(IValidatorIntern* validatorIntern, const MetaDataValidierungIntern* metaData, ILogger* logger,
                 const IDaten* daten);
    CheckCommand(const CheckCommand&) = delete;
    CheckCommand& operator=(const CheckCommand&) = delete;
    virtual ~CheckCommand();

    // Checks every field value (auswahl null or empty) or the selected ones formally, reports
    // each failure under "formalePruefung" and stores the values that pass in the run state.
    void pruefeFormal(const std::set<RtInternalIdentifier>* auswahl, IErgebnis* ergebnis);
    // Whether the rules run after the formal check, by the mode's pruefungsart.
    bool pruefeFortsetzung(IErgebnis* ergebnis);

    ValidationLogger& getLogger() { return logger_; }
    const ValidierungsModus& getModus() const { return modus_; }
    const KonvertierungsInformation& getKonvertierungsInformation() const { return konvertierungsInformation_; }
    IValidatorIntern* getValidatorIntern() const { return validatorIntern_; }
    const MetaDataValidierungIntern* getMetaData() const { return metaData_; }
    ValidierungsZustand& getZustand() { return zustand_; }
    bool getMeldeFormaleFehler() const { return meldeFormaleFehler_; }
    std::int32_t getAnzahlTestIdTreffer() const { return anzahlTestIdTreffer_; }
    std::int32_t getGroessteMaxUsb() const { return groessteMaxUsb_; }
    // Formal errors other than "testIDNummer" that the last formal check found, whether or not
    // the sink was told.
    std::int32_t getAnzahlFormaleFehler() const { return anzahlFormaleFehler_; }

protected:
    ValidationLogger logger_;
    ValidierungsModus modus_;
    KonvertierungsInformation konvertierungsInformation_;
    IValidatorIntern* validatorIntern_;
    const MetaDataValidierungIntern* metaData_;
    ValidierungsZustand zustand_;
    LegalCharTester legalCharTester_;
    bool meldeFormaleFehler_;
    std::int32_t anzahlTestIdTreffer_;
    std::int32_t groessteMaxUsb_;
    const IDefdatenSteuernummer* defdatenSteuernummer_;
    std::int32_t anzahlFormaleFehler_;

private:
    class FormalePruefung;
    friend class FormalePruefung;
};

}  // namespace tarvekrules_35_0

#endif
