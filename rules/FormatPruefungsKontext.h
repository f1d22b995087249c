#ifndef KELO_RULES_FORMATPRUEFUNGSKONTEXT_H
#define KELO_RULES_FORMATPRUEFUNGSKONTEXT_H

#include <string>

namespace tarvekrules_35_0 {

class IDaten;
class IDefdatenSteuernummer;
class IErgebnis;
class IIdentifier;
class KonvertierungsInformation;
class ValidationLogger;

// Everything one format check needs. Points to objects it does not own,
// which outlive the check; copies share them.
class FormatPruefungsKontext {
public:
    FormatPruefungsKontext(const std::string& wert, const IIdentifier* identifier,
                           IErgebnis* ergebnis, bool ohneMeldung,
                           const KonvertierungsInformation* konvertierungsInformation,
                           const IDefdatenSteuernummer* defdatenSteuernummer,
                           ValidationLogger* logger, const IDaten* daten, bool moxaFehlerLookup,
                           bool utf8Meldung);

    const std::string& getWert() const { return wert; }
    void setWert(const std::string& neuerWert) { wert = neuerWert; }
    const IIdentifier* getIdentifier() const { return identifier; }
    IErgebnis* getErgebnis() const { return ergebnis; }
    // Errors are computed but not handed to the result sink.
    bool isOhneMeldung() const { return ohneMeldung; }
    // Every format check reads them; the callers always supply them.
    const KonvertierungsInformation* getKonvertierungsInformation() const {
        return konvertierungsInformation;
    }
    // May be null.
    const IDefdatenSteuernummer* getDefdatenSteuernummer() const { return defdatenSteuernummer; }
    ValidationLogger* getLogger() const { return logger; }
    const IDaten* getDaten() const { return daten; }
    bool isMoxaFehlerLookup() const { return moxaFehlerLookup; }
    // Messages stay UTF-8 (else ISO-8859-15); also the UTF-8 mode of patterns
    // and of length counting.
    bool isUtf8Meldung() const { return utf8Meldung; }

private:
    std::string wert;
    const IIdentifier* identifier;
    IErgebnis* ergebnis;
    bool ohneMeldung;
    const KonvertierungsInformation* konvertierungsInformation;
    const IDefdatenSteuernummer* defdatenSteuernummer;
    ValidationLogger* logger;
    const IDaten* daten;
    bool moxaFehlerLookup;
    bool utf8Meldung;
};

}  // namespace tarvekrules_35_0

#endif
