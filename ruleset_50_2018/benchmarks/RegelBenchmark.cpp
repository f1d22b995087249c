// The rule set on a complete declaration (a value in each of the 211 fields): the full
// validation, the partial validation of one changed field, and, for scale, a plain SAX parse of
// the same declaration as TDS text. Prints the partial-to-full ratio after the table.

#include "ruleset_50_2018/Tabellen_kelo_50_2018.h"
#include "ruleset_50_2018/TRValidator_kelo_50_2018.h"

#include "rules/IDaten.h"
#include "rules/IErgebnis.h"
#include "rules/ILogger.h"
#include "rules/RtExternalIdentifier.h"
#include "rules/engine/ErgebnisFacade.h"
#include "rules/engine/IApplikationsBed.h"
#include "rules/engine/ValidierungsModus.h"
#include "util/testsupport/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using namespace tarvekrules_35_0;

// Result sink that counts hints and errors together in one number and discards their contents, so
// that little time goes into storing findings.
class ZaehlendesErgebnis : public IErgebnis {
public:
    int anzahl = 0;
    void addHinweis(const std::string&, const std::string&, const IIdentifier&, const std::string&, int,
                    const IdentifierSet&, const IdentifierSet&, const IdentifierSet&) override {
        ++anzahl;
    }
    void addFehler(const std::string&, const std::string&, const IIdentifier&, const std::string&, int,
                   const IdentifierSet&, const IdentifierSet&, const IdentifierSet&) override {
        ++anzahl;
    }
    int getAnzahl(int) override { return 0; }
};

// In-memory declaration that answers lookups from a map of identifiers to texts.
class Daten : public IDaten {
public:
    std::map<RtExternalIdentifier, std::string> werte;
    std::string getValue(const IIdentifier& id) const override {
        // The identifier is converted to the map's key type first, so any IIdentifier can be
        // looked up. A field without an entry reads as an empty string.
        const auto it = werte.find(RtExternalIdentifier(id));
        return it == werte.end() ? std::string() : it->second;
    }
    std::string getPath(const IIdentifier& id) const override { return id.getName(); }
    // Daten keeps no pointer to the new iterator, so releasing it falls to the caller.
    IDatenIterator* createIterator() const override { return new Iterator(werte); }

private:
    // Stands on the first entry from the start, so next() is called after reading an entry, not
    // before. getIdentifier() and getValue() need hasNext() to be true, and the map must outlive
    // the iterator.
    class Iterator : public IDatenIterator {
    public:
        explicit Iterator(const std::map<RtExternalIdentifier, std::string>& w) : it_(w.begin()), ende_(w.end()) {}
        bool hasNext() override { return it_ != ende_; }
        void next() override { ++it_; }
        const IIdentifier& getIdentifier() override { return it_->first; }
        std::string getValue() override { return it_->second; }

    private:
        std::map<RtExternalIdentifier, std::string>::const_iterator it_, ende_;
    };
};

// A value that fits each format parameter set of the field table.
std::string wertFuer(const std::string& format) {
    static const std::map<std::string, std::string> werte = {
        {"Z1", "190,00"}, {"Z2", "1000"}, {"Z3", "10,00"}, {"Z4", "100"}, {"Z5", "5"}, {"Z6", "1,00"},
        {"S4", "1234567"}, {"S5", "S"}, {"S6", "50"}, {"S7", "20190301"}, {"S8", "120000"}, {"S9", "2018"},
        {"S12", "12345"}, {"E1", "01"}, {"J1", "X"}, {"J2", "1"}, {"JN1", "1"}, {"D1", "01.01."},
        {"D2", "01.01.2018"}, {"DB1", "01.01-31.12"}, {"V1", "65929970489"}, {"V2", "DE89370400440532013000"},
        {"V3", "COBADEFFXXX"}, {"V4", "2181508150"}, {"V5", "2181"}};
    // Labels missing from the table fall back to "Text", so a new format that restricts its values
    // needs an entry above.
    const auto it = werte.find(format);
    return it != werte.end() ? it->second : std::string("Text");
}

// Field id to format label, from the field table.
std::map<std::string, std::string> formate() {
    // The path comes from a macro set by the build and names the tab-separated field table.
    std::ifstream ein(KELO_FELDTABELLE);
    if (!ein) {
        throw std::runtime_error("Feldtabelle fehlt");
    }
    std::map<std::string, std::string> m;
    std::string zeile;
    while (std::getline(ein, zeile)) {
        // Skips blank lines, comments and the heading. The empty() test comes first because the
        // next one reads the first character.
        if (zeile.empty() || zeile[0] == '#' || zeile.compare(0, 3, "Nr\t") == 0) {
            continue;
        }
        std::stringstream s(zeile);
        std::string nr, container, kennung, format;
        // Only the first four columns are read, the third as key and the fourth as value. A line
        // starting with the columns 7, A, 3006001, Z1 gives m["3006001"] = "Z1".
        std::getline(s, nr, '\t');
        std::getline(s, container, '\t');
        std::getline(s, kennung, '\t');
        std::getline(s, format, '\t');
        m[kennung] = format;
    }
    return m;
}

// Builds the same declaration twice from the field table, as a map for the validator and as XML
// text for the parser, so both benchmarks work on equal content.
struct Vollstaendig {
    Daten daten;
    std::string tds;
    Vollstaendig() {
        const auto f = formate();
        std::ostringstream xml;
        xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Erklaerung><Vorsatz/>";
        // The table has no length here; the end record with its null path stops the loop.
        for (const FeldSatz* feld = kelo_50_2018::FELDTABELLE_kelo_50_2018; feld->pfadName != nullptr; ++feld) {
            // at() throws std::out_of_range if a compiled field is absent from the file, so both
            // have to come from the same table.
            const std::string wert = wertFuer(f.at(feld->uniqueName));
            // Indices {1, 1} and -2 are those of the one occurrence the rules address; values
            // stored under others would not be found there.
            daten.werte[RtExternalIdentifier(feld->pfadName, std::vector<int>{1, 1}, -2)] = wert;
            // The value is written without escaping, so the texts in wertFuer() must stay free of
            // characters such as & and <.
            xml << "<Feld Nr=\"" << feld->uniqueName << "\" lfdNr=\"1\" Zeile=\"1\">" << wert << "</Feld>";
        }
        xml << "</Erklaerung>";
        tds = xml.str();
    }
};

// Built on the first call. The benchmarks call it before their loops, which keeps reading the
// table and building the text out of the measured time.
const Vollstaendig& vollstaendig() {
    static const Vollstaendig v;
    return v;
}

// Both validation benchmarks share this object, so the metadata and rules are set up once, by
// whichever validation runs first.
kelo_50_2018::TRValidator_kelo_50_2018& validator() {
    static kelo_50_2018::TRValidator_kelo_50_2018 v;
    return v;
}

void vollePruefung(benchmark::State& state) {
    const Vollstaendig& v = vollstaendig();
    LoggerImpl logger;
    ValidierungsModus modus;
    int befunde = 0;
    for (auto _ : state) {
        // A new sink per iteration keeps the count to one run; a shared one would report 3
        // findings as 300 after 100 iterations.
        ZaehlendesErgebnis ergebnis;
        // The interface takes a non-const IDaten, while the shared declaration is const; the cast
        // relies on the validation only reading it.
        validator().checkAll(const_cast<Daten*>(&v.daten), ApplikationsBedingungen(), &ergebnis, modus, &logger);
        befunde = ergebnis.anzahl;
    }
    state.counters["Befunde"] = befunde;
}
BENCHMARK(vollePruefung)->Unit(benchmark::kMicrosecond);

void teilpruefungEinFeld(benchmark::State& state) {
    const Vollstaendig& v = vollstaendig();
    LoggerImpl logger;
    ValidierungsModus modus;
    // Has the same indices and -2 as the keys in Vollstaendig. It is declared before the selection
    // that receives its address, and so is destroyed after it.
    const RtExternalIdentifier geaendert("/USt2A/Steuerpflichtige_Lieferungen_etc/3006001", std::vector<int>{1, 1}, -2);
    IdentifierSet auswahl;
    auswahl.insert(&geaendert);
    for (auto _ : state) {
        ZaehlendesErgebnis ergebnis;
        validator().check(const_cast<Daten*>(&v.daten), auswahl, ApplikationsBedingungen(), &ergebnis, modus,
                          &logger);
        // Keeps the compiler from discarding the count as unused.
        benchmark::DoNotOptimize(ergebnis.anzahl);
    }
}
BENCHMARK(teilpruefungEinFeld)->Unit(benchmark::kMicrosecond);

// For scale: only parsing the same declaration, with a handler that does nothing.
void xmlLesen(benchmark::State& state) {
    // Xerces must be initialized before any of its objects is made. The inner block destroys the
    // reader and handler before Terminate(), after which releasing them would be invalid.
    xercesc::XMLPlatformUtils::Initialize();
    {
        const std::string& text = vollstaendig().tds;
        std::unique_ptr<xercesc::SAX2XMLReader> leser(xercesc::XMLReaderFactory::createXMLReader());
        xercesc::DefaultHandler handler;
        leser->setContentHandler(&handler);
        leser->setErrorHandler(&handler);
        for (auto _ : state) {
            // Each parse gets a new source over the same bytes. The buffer is not copied, so the
            // text has to outlive the source, which the static declaration ensures.
            xercesc::MemBufInputSource quelle(reinterpret_cast<const XMLByte*>(text.data()), text.size(),
                                              "erklaerung");
            leser->parse(quelle);
        }
    }
    xercesc::XMLPlatformUtils::Terminate();
}
BENCHMARK(xmlLesen)->Unit(benchmark::kMicrosecond);

// A host checks one changed field instead of the whole declaration to save time: the
// partial validation must stay a small part of the full one.
class Verhaeltnisse : public kelo::testsupport::RatioReporter {
protected:
    void printRatios() override {
        // The two names must equal the registered benchmark functions. The goal stands only in the
        // label: with a full validation of 100 microseconds it allows 20 for the partial one.
        ratio("partial validation of one changed field / full validation (goal <= 0.2)", "teilpruefungEinFeld",
              "vollePruefung");
    }
};

}  // namespace

int main(int argc, char** argv) {
    Verhaeltnisse reporter;
    return kelo::testsupport::runBenchmarks(argc, argv, reporter);
}
