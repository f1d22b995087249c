#ifndef KELO_RULES_ENGINE_TESTFALL_H
#define KELO_RULES_ENGINE_TESTFALL_H

// The test-case record of a validation call: the result-sink decorator that keeps every
// finding it passes on (ErgebnisWrapper), the scope guard that writes the record when the
// call ends (TestfallRecorder), and the record's text. The record holds identifiers, the
// mode, the display settings and the findings, never field values. Everything lives on the
// stack of one validator call; the static entity table is constant.

#include "rules/IErgebnis.h"
#include "rules/IIdentifier.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/engine/IApplikationsBed.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvekrules_35_0 {

class IDaten;
class ILogger;
class IMetaDataValidierung;
class ValidierungsModus;

extern const std::string TESTFALL_DATEN_ANFANG;      // "<Daten>"
extern const std::string TESTFALL_DATEN_ENDE;        // "</Daten>"
extern const std::string TESTFALL_ERGEBNIS_ANFANG;   // "<Ergebnis>"
extern const std::string TESTFALL_ERGEBNIS_ENDE;     // "</Ergebnis>"
extern const std::string TESTFALL_ENDE;              // "</Testfall>"
extern const std::string TESTFALL_FEHLER_BEIM_ERSTELLEN;  // "Beim Erstellen der Debug-Ausgabe fliegt folgende Exception: "

struct ResultRecord {
    std::string regelName;
    std::string fehlerId;
    RtExternalIdentifier identifier;
    std::string text;
    std::uint32_t kategorie;
    bool istFehler;
};

class ErgebnisWrapper : public IErgebnis {
public:
    explicit ErgebnisWrapper(IErgebnis* ergebnis);
    ~ErgebnisWrapper() override;

    void addHinweis(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                    const std::string& text, int kategorie, const IdentifierSet& referenzierteFelder,
                    const IdentifierSet& weitereFelder, const IdentifierSet& unbestimmteFelder) override;
    void addFehler(const std::string& regelName, const std::string& fehlerId, const IIdentifier& feld,
                   const std::string& text, int kategorie, const IdentifierSet& referenzierteFelder,
                   const IdentifierSet& weitereFelder, const IdentifierSet& unbestimmteFelder) override;
    int getAnzahl(int kategorie) override;

    const std::vector<ResultRecord>& getRecords() const { return records_; }

private:
    IErgebnis* ergebnis_;
    std::vector<ResultRecord> records_;
};

class TestfallRecorder {
public:
    TestfallRecorder(const IDaten* daten, const ErgebnisWrapper* wrapper, const IdentifierSet* auswahl,
                     const ApplikationsBedingungen* applikationsBedingungen, const ValidierungsModus* modus,
                     ILogger* logger, const IMetaDataValidierung* metaData, bool checkAll);
    TestfallRecorder(const TestfallRecorder&) = delete;
    TestfallRecorder& operator=(const TestfallRecorder&) = delete;
    // Writes the record (also while an exception unwinds); never throws.
    ~TestfallRecorder();

private:
    const ErgebnisWrapper* wrapper_;
    const IDaten* daten_;
    const IdentifierSet* auswahl_;
    const ApplikationsBedingungen* applikationsBedingungen_;
    const ValidierungsModus* modus_;
    ILogger* logger_;
    const IMetaDataValidierung* metaData_;
    bool checkAll_;
};

// Writes "Validierungsergebnis (...): " and the record with ILogger::debug when the debug level
// is on; a failure while building writes the prefix and TESTFALL_FEHLER_BEIM_ERSTELLEN instead.
void schreibeTestfall(const IDaten* daten, const IdentifierSet& auswahl,
                      const ApplikationsBedingungen& applikationsBedingungen, const ErgebnisWrapper& wrapper,
                      const ValidierungsModus& modus, ILogger* logger, bool checkAll,
                      const IMetaDataValidierung* metaData) noexcept;
std::string erzeugeTestfallXml(const IDaten* daten, const IdentifierSet& auswahl,
                               const ApplikationsBedingungen& applikationsBedingungen,
                               const ErgebnisWrapper& wrapper, const ValidierungsModus& modus, ILogger* logger,
                               bool checkAll, const IMetaDataValidierung* metaData);
std::string testfallPraefix(const IMetaDataValidierung* metaData);
std::string identifierAlsText(const IIdentifier& id);
std::string xmlMaskieren(const std::string& text);

}  // namespace tarvekrules_35_0

#endif
