/*
 * Lets a test run one format check on one string without a real validation run. Pruefung owns
 * fakes for run metadata, data access, logging and results, builds a context from their addresses
 * and hands it to the format. The format reports back through SammelErgebnis, whose list the test
 * then reads. That list is emptied at the start of each check, so a finding has to be read before
 * the next pruefe call on the same object.
 */
#ifndef KELO_RULES_FORMATS_TESTS_FORMATTESTHILFEN_H
#define KELO_RULES_FORMATS_TESTS_FORMATTESTHILFEN_H

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/DarstellungsInformation.h"
#include "rules/FormatPruefungsKontext.h"
#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/IFormatDefinition.h"
#include "rules/ILogger.h"
#include "rules/IMetaDataValidierung.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/ValidationLogger.h"
#include "rules/formats/KonvertierungsInformation.h"

namespace formats_test {

using namespace tarvekrules_35_0;

// Run metadata with a decimal separator and a tax year; nothing else is asked.
class FakeMetaDataValidierung : public IMetaDataValidierung {
public:
    char dezimaltrenner = ',';
    // Also drives getDatumErgaenzung. Changing it later on the meta member of a Pruefung does not
    // reach ki, because the default constructor gives ki the literal 2018.
    std::int32_t vzJahr = 2018;

    const LegalCharSet& getLegalChars() const override { return legal; }
    const std::vector<std::string>& getUsbIndexFeldNamen() const override { return namen; }
    // First of January after the tax year, worked out at each call: vzJahr 2018 gives 2019-01-01,
    // and a test that sets 2019 gets 2020-01-01.
    boost::gregorian::date getDatumErgaenzung() const override {
        return boost::gregorian::date(vzJahr + 1, 1, 1);
    }
    // The interface returns these texts by reference, so they refer to the member leer; a
    // temporary string would dangle once the call returned.
    const std::string& getAnwendung() const override { return leer; }
    const std::string& getDatenart() const override { return leer; }
    bool istVZbasiert() const override { return true; }
    bool istEncodingUTF8() const override { return true; }
    const std::string& getVZ() const override { return leer; }
    const std::string& getAppVersion() const override { return leer; }
    const std::string& getVersion() const override { return leer; }
    char getDezimaltrenner() const override { return dezimaltrenner; }
    std::int32_t getVZJahr() const override { return vzJahr; }
    std::string getPfadName(const std::string& name) const override { return name; }
    std::string getUniqueName(const std::string& name) const override { return name; }
    bool istFeldDefiniert(const std::string&) const override { return false; }
    bool istContainerDefiniert(const std::string&) const override { return false; }
    // The three index getters share one empty vector, so no name has index limits here.
    const std::vector<std::int32_t>& getMaxIndices(const std::string&) const override {
        return indices;
    }
    const std::vector<std::int32_t>& getMaxIndicesFeld(const std::string&) const override {
        return indices;
    }
    const std::vector<std::int32_t>& getMaxIndicesContainer(const std::string&) const override {
        return indices;
    }
    std::int32_t getInterneFeldnummer(const std::string&) const override { return 0; }
    bool istQuelldatenart() const override { return false; }
    bool istFeldEindeutigDefiniert(const std::string&) const override { return false; }
    bool istFeldnamenEindeutig() const override { return true; }
    const std::vector<IMetaFeld*>& getIndexFields(const std::string&) const override {
        return indexFelder;
    }
    bool istIndexFeld(const std::string&) const override { return false; }
    bool hatIndexFields() const override { return false; }
    const RtInternalIdentifierPtrSet& getReferenzierteFeldIdentifier(
        const std::string&) const override {
        return referenziert;
    }
    bool istExplicitlyMandatory(const std::string&) const override { return false; }
    std::set<std::string> getElemente(const std::string&) const override { return {}; }
    std::set<std::string> getUnterContainer(const std::string&) const override { return {}; }
    std::set<std::string> getFelder(const std::string&) const override { return {}; }
    std::int32_t getMaxUsb(const std::string&) const override { return -2; }
    // Null for any name: a format that looks up another one through this metadata finds none.
    // Checks that depend on such a lookup need the constructor that takes real metadata.
    const IFormatDefinition* getFormatDefinition(const std::string&) const override {
        return nullptr;
    }
    std::int32_t getMaxZeile(const std::string&) const override { return 0; }
    const SortInfo& getSortInfo() const override { return sortInfo; }

private:
    LegalCharSet legal;
    std::vector<std::string> namen;
    std::string leer;
    std::vector<std::int32_t> indices;
    std::vector<IMetaFeld*> indexFelder;
    RtInternalIdentifierPtrSet referenziert;
    SortInfo sortInfo;
};

// The part of a reported error that tests compare. addFehler fills it by position, and the first
// three members are all strings, so reordering them would compile and silently swap their
// contents.
struct Befund {
    std::string regelName;
    std::string fehlerId;
    std::string text;
    int kategorie;
};

class SammelErgebnis : public IErgebnis {
public:
    std::vector<Befund> befunde;

    void addHinweis(const std::string&, const std::string&, const IIdentifier&, const std::string&,
                    int, const IdentifierSet&, const IdentifierSet&,
                    const IdentifierSet&) override {
        // Throwing makes an unexpected hint fail the test at once instead of being dropped
        // unnoticed.
        throw std::logic_error("formal checks report no hints");
    }
    void addFehler(const std::string& regel, const std::string& id, const IIdentifier&,
                   const std::string& text, int kategorie, const IdentifierSet&,
                   const IdentifierSet&, const IdentifierSet&) override {
        befunde.push_back({regel, id, text, kategorie});
    }
    // Ignores the category passed in and counts all collected findings.
    int getAnzahl(int) override { return static_cast<int>(befunde.size()); }
};

// Renders every field as "Feld".
class PfadDaten : public IDaten {
public:
    std::string getValue(const IIdentifier&) const override { return std::string(); }
    std::string getPath(const IIdentifier&) const override { return "Feld"; }
    IDatenIterator* createIterator() const override { return nullptr; }
};

// Reports only the debug level as enabled and keeps those lines; messages of the other levels are
// dropped.
class StillerLogger : public ILogger {
public:
    // Grows across checks: pruefe clears the findings but not these lines.
    std::vector<std::string> debugZeilen;
    void debug(const std::string& t) override { debugZeilen.push_back(t); }
    void info(const std::string&) override {}
    void trace(const std::string&) override {}
    void warn(const std::string&) override {}
    void error(const std::string&) override {}
    void fatal(const std::string&) override {}
    bool isDebugEnabled() override { return true; }
    bool isInfoEnabled() override { return false; }
    bool isTraceEnabled() override { return false; }
    bool isWarnEnabled() override { return false; }
    bool isErrorEnabled() override { return false; }
    bool isFatalEnabled() override { return false; }
};

// Display information from (key, value) pairs of global entries.
inline DarstellungsInformation darstellung(
    const std::vector<std::pair<std::string, std::string> >& eintraege) {
    DarstellungsInformation info;
    for (const auto& eintrag : eintraege) {
        info.setDisplayInformation(eintrag.first, "", eintrag.second);
    }
    return info;
}

// One check of a value against a format, with everything the check reads: the run
// metadata is the fake below, or a data kind's real one.
class Pruefung {
public:
    // laufMeta and logger receive addresses of members of this same object, so a Pruefung has to
    // stay where it was constructed; a copy would go on using the metadata of its source.
    explicit Pruefung(const DarstellungsInformation& info = DarstellungsInformation(),
                      char standardTrenner = ',')
        : ki(standardTrenner, info, 2018), logger(&stillerLogger), laufMeta(&meta) {}
    // The metadata is dereferenced here and kept as a bare pointer, so it must not be null and
    // must outlive this object. Separator and tax year are taken from it so that ki agrees with
    // what the format reads from the metadata.
    explicit Pruefung(const IMetaDataValidierung* echteMeta)
        : ki(echteMeta->getDezimaltrenner(), DarstellungsInformation(), echteMeta->getVZJahr()),
          logger(&stillerLogger),
          laufMeta(echteMeta) {}

    // Result of the check; the finding, if any, in befund().
    int pruefe(const IFormatDefinition& format, const std::string& wert, bool utf8 = true,
               bool ohneMeldung = false) {
        // Without this, a check that passes would still show the finding of the one before it.
        ergebnis.befunde.clear();
        // The context is built anew for each call and receives addresses of members, so changes a
        // test makes to meta or daten between calls take effect in the next check.
        const FormatPruefungsKontext kontext(wert, &feld, &ergebnis, ohneMeldung, &ki, nullptr,
                                             &logger, &daten, false, utf8);
        return format.pruefe(kontext, laufMeta);
    }

    bool hatBefund() const { return !ergebnis.befunde.empty(); }
    // Gives the first finding only. With none, at() throws std::out_of_range, which is why
    // fehlerId and text ask hatBefund first and return an empty string instead.
    const Befund& befund() const { return ergebnis.befunde.at(0); }
    std::string fehlerId() const { return hatBefund() ? befund().fehlerId : std::string(); }
    std::string text() const { return hatBefund() ? befund().text : std::string(); }

    FakeMetaDataValidierung meta;
    KonvertierungsInformation ki;
    SammelErgebnis ergebnis;
    // Must stay declared before logger: members are constructed in declaration order, and logger
    // is given the address of this one.
    StillerLogger stillerLogger;
    ValidationLogger logger;
    PfadDaten daten;
    RtExternalIdentifier feld{"Feld", {1, 1}, -2};
    // Not owned: points either to meta above or to the metadata of the caller.
    const IMetaDataValidierung* laufMeta;
};

}  // namespace formats_test

#endif
